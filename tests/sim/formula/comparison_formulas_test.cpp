// The formulas the add-in writes to find differences, evaluated over the pairs of values that matter:
// equal and unequal numbers, letter case, empty against 0 and "", errors on either side, numbers against texts.
#include <gtest/gtest.h>

#include "host/reference_text.h"
#include "sim/formula/coercion.h"
#include "test_workspace.h"

using namespace sim::formula;
using host::ErrorValue;
using host::Value;
using sim::formula::testing::TestWorkspace;

namespace {

// A side's cell: a constant, nothing, or the formula ="" (an empty text that is not an empty cell).
struct Side {
    enum Kind { Constant, Nothing, EmptyText } kind = Constant;
    Value value;
    Side(Value v) : value(std::move(v)) {}
    Side(Kind k) : kind(k) {}
};

struct Pair {
    const char* what;
    Side start, partner;
    Value grid;   // the report grid and range block formulas: 1, "" or an error
    bool marked;  // the live comparison formats mark the start cell
};

const Pair kPairs[] = {
    {"equal numbers", Value(1), Value(1), "", false},
    {"unequal numbers", Value(1), Value(2), 1, true},
    {"letter case only", Value("abc"), Value("ABC"), "", false},
    {"empty against 0", Side::Nothing, Value(0), 1, true},
    {"empty against empty text", Side::Nothing, Side::EmptyText, 1, true},
    {"both empty", Side::Nothing, Side::Nothing, "", false},
    {"error on the start side", Value(ErrorValue::Div0), Value(1), 1, true},
    {"error on the partner side", Value(1), Value(ErrorValue::Ref), 1, true},
    {"#N/A on the start side", Value(ErrorValue::NA), Value(1), ErrorValue::NA, false},
    {"#N/A on the partner side", Value(1), Value(ErrorValue::NA), ErrorValue::NA, false},
    {"number against text", Value(1), Value("1"), 1, true},
    {"logical against number", Value(true), Value(1), 1, true},
    {"Japanese texts", Value("日本"), Value("日本"), "", false},
};

class ComparisonFormulas : public ::testing::Test {
protected:
    void SetUp() override {
        start = ws.AddSheet("Book1.xlsx", "Sheet1");
        partner = ws.AddSheet("Book1.xlsx", "相手 シート");
        other = ws.AddSheet("Book2.xlsx", "Sheet1");
        int row = 1;
        for (const Pair& p : kPairs) {
            Put(start, row, p.start);
            Put(partner, row, p.partner);
            Put(other, row, p.partner);
            ++row;
        }
        ws.DefineName(start, "zvk⇔", "=Sheet1!$1:$1048576");
        ws.DefineName(partner, "zvk⇔1", "='相手 シート'!$1:$1048576");
        ws.DefineName(other, "zvk⇔", "=Sheet1!$1:$1048576");
        // The marker cell of a cross-book comparison: the text of an external name reference.
        ws.Set(start, "X5", "'[Book2.xlsx]Sheet1'!zvk⇔");
    }

    void Put(SheetId sheet, int row, const Side& side) {
        std::string a1 = "A" + std::to_string(row);
        if (side.kind == Side::Constant) ws.Set(sheet, a1, side.value);
        if (side.kind == Side::EmptyText) ws.SetFormula(sheet, a1, "=\"\"");
    }

    // A conditional format's verdict on the start cell of a row: the two marking conditions of the add-in
    // (cell value not equal to formula 1, or expression formula 2 true); errors never mark.
    bool Marked(const std::string& f1, const std::string& f2, int row) {
        Place at{start, row, 1, true};
        Value self = engine.CellValue(start, row, 1);
        Value other_value = engine.EvaluateValue(*ParseFormula(f1, ParseOptions{}), at);
        Value c1 = Compare(self, other_value, Op::NotEqual);
        Value c2 = engine.EvaluateValue(*ParseFormula(f2, ParseOptions{}), at);
        return (c1.IsLogical() && c1.Logical()) || (c2.IsLogical() && c2.Logical());
    }

    TestWorkspace ws;
    Engine engine{ws};
    SheetId start, partner, other;
};

TEST_F(ComparisonFormulas, SameBookConditionsMarkWhatDiffers) {
    const std::string f1 = R"(=INDEX(zvk⇔1,CELL("row",A1),CELL("col",A1)))";
    const std::string f2 =
        R"(=OR(ISERR(A1)=TRUE,ISERR(INDEX(zvk⇔1,CELL("row",A1),CELL("col",A1)))=TRUE,COUNTA(A1)<>COUNTA(INDEX(zvk⇔1,CELL("row",A1),CELL("col",A1)))))";
    int row = 1;
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(Marked(f1, f2, row++), p.marked);
    }
}

TEST_F(ComparisonFormulas, CrossBookConditionsGoThroughTheMarkerCell) {
    const std::string f1 = R"(=INDEX(INDIRECT($X$5),CELL("row",A1),CELL("col",A1)))";
    const std::string f2 =
        R"(=OR(ISERR(A1)=TRUE,ISERR(INDEX(INDIRECT($X$5),CELL("row",A1),CELL("col",A1)))=TRUE,COUNTA(A1)<>COUNTA(INDEX(INDIRECT($X$5),CELL("row",A1),CELL("col",A1)))))";
    int row = 1;
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(Marked(f1, f2, row++), p.marked);
    }
    // With the other book closed every cell is marked.
    ws.CloseBook("Book2.xlsx");
    EXPECT_TRUE(Marked(f1, f2, 1));
}

TEST_F(ComparisonFormulas, ReportGridFindsDifferencesThroughThePrefixCells) {
    SheetId report = ws.AddSheet("Book3", "Sheet1");
    SheetId grid = ws.AddSheet("Book3", "Sheet2");
    ws.Set(report, "B3", "Book1.xlsx");
    ws.Set(report, "C3", "Book2.xlsx");
    ws.Set(report, "H1", "Sheet1");
    ws.Set(report, "I1", "Sheet1");
    ws.Set(report, "H2", "H1");
    ws.Set(report, "I2", "I1");
    const std::string prefix = R"(="'["&RC[-6]&"]"&IF(INDIRECT(R[-1]C)=0,"",INDIRECT(R[-1]C)&"'!"))";
    ws.SetFormula(report, "H3", prefix, RefStyle::R1C1);
    ws.SetFormula(report, "I3", prefix, RefStyle::R1C1);
    EXPECT_EQ(engine.CellValue(report, 3, 8), Value("'[Book1.xlsx]Sheet1'!"));
    const long rows = static_cast<long>(std::size(kPairs));
    ws.FillFormula(
        grid, 1, 1, rows, 2,
        R"(=IF(OR(ISERR(INDIRECT(Sheet1!$H$3& CELL("ADDRESS",A1)))=TRUE,ISERR(INDIRECT(Sheet1!$I$3& CELL("ADDRESS",A1)))=TRUE),1,IF(OR(INDIRECT(Sheet1!$H$3& CELL("ADDRESS",A1))<>INDIRECT(Sheet1!$I$3& CELL("ADDRESS",A1)),COUNTA(INDIRECT(Sheet1!$H$3& CELL("ADDRESS",A1)))<>COUNTA(INDIRECT(Sheet1!$I$3& CELL("ADDRESS",A1)))),1,"")))");
    int row = 1;
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(engine.CellValue(grid, row, 1), p.grid);
        EXPECT_EQ(engine.CellValue(grid, row, 2), Value(""));  // column B is empty on both sides
        ++row;
    }
    // A new sheet name in H1 redirects every grid formula; an empty one leaves only the book prefix, whose
    // references fail.
    ws.Set(report, "H1", "相手 シート");
    EXPECT_EQ(engine.CellValue(report, 3, 8), Value("'[Book1.xlsx]相手 シート'!"));
    EXPECT_EQ(engine.CellValue(grid, 2, 1), Value(""));
    ws.Clear(report, "H1");
    EXPECT_EQ(engine.CellValue(report, 3, 8), Value("'[Book1.xlsx]"));
    EXPECT_EQ(engine.CellValue(grid, 1, 1), Value(1));
}

TEST_F(ComparisonFormulas, RangeBlockFormulaComparesByOffset) {
    SheetId block = ws.AddSheet("Book3", "Sheet2");
    ws.FillFormula(
        block, 1, 1, static_cast<long>(std::size(kPairs)), 1,
        R"(=IF(OR(ISERR('[Book1.xlsx]Sheet1'!A1)=TRUE,ISERR('[Book2.xlsx]Sheet1'!A1)=TRUE),1,IF(OR('[Book1.xlsx]Sheet1'!A1<>'[Book2.xlsx]Sheet1'!A1,COUNTA('[Book1.xlsx]Sheet1'!A1)<>COUNTA('[Book2.xlsx]Sheet1'!A1)),1,"")))");
    int row = 1;
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(engine.CellValue(block, row++, 1), p.grid);
    }
}

TEST_F(ComparisonFormulas, ThreeRowAndThreeTableDifferences) {
    SheetId s = ws.AddSheet("Book4", "Sheet1");
    struct Case {
        Value a, b, three_row, three_table;
        bool table_marked;
    } cases[] = {
        {5, 5, "", "", false},           {7, 4, 3, 3, true},          {"abc", "abc", "", "abc", false},
        {"abc", "abd", "", "abc", true}, {Value(), 0, "", "", false},
    };
    // Three-row form: start in row 1, partner in row 2, difference in row 3. Three-table form with D = 10:
    // block A row 1, block B row 11, block C row 21.
    long col = 1;
    for (const Case& c : cases) {
        std::string letter = host::reference::ColumnLetters(col);
        if (!c.a.IsEmpty()) ws.Set(s, letter + "1", c.a);
        if (!c.b.IsEmpty()) ws.Set(s, letter + "2", c.b), ws.Set(s, letter + "11", c.b);
        ws.SetFormula(s, letter + "3", R"(=IF(iserr(R[-2]C-R[-1]C)=false,if(R[-2]C=R[-1]C,"",R[-2]C-R[-1]C),""))",
                      RefStyle::R1C1);
        ws.SetFormula(s, letter + "21",
                      R"(=IF(ISERR(R[-20]C-R[-10]C)=FALSE,IF(R[-20]C=R[-10]C,"",R[-20]C-R[-10]C),R[-20]C))",
                      RefStyle::R1C1);
        ++col;
    }
    FormulaPtr c1 = ParseFormula(R"(=IF(ISERR(A1-A11)=FALSE,IF(A1=A11,"",0),A11))", ParseOptions{RefStyle::A1, 21, 1});
    col = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(col);
        EXPECT_EQ(engine.CellValue(s, 3, col), c.three_row);
        Value shown = engine.CellValue(s, 21, col);
        EXPECT_EQ(shown, c.three_table);
        Value verdict = Compare(shown, engine.EvaluateValue(*c1, Place{s, 21, col, true}), Op::NotEqual);
        EXPECT_EQ(verdict, Value(c.table_marked));
        ++col;
    }
}

}  // namespace
