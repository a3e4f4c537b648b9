// Operators and functions evaluated over a small sheet, as the host computes them.
#include <gtest/gtest.h>

#include <cmath>

#include "test_workspace.h"

using namespace sim::formula;
using host::ErrorValue;
using host::Value;
using sim::formula::testing::TestWorkspace;

namespace {

class Evaluate : public ::testing::Test {
public:
    void SetUp() override {
        s1 = ws.AddSheet("Book1.xlsx", "Sheet1");
        s2 = ws.AddSheet("Book1.xlsx", "データ 2");
        other = ws.AddSheet("他のブック.xlsx", "Sheet1");
        // A1:A6 numbers, texts and an error; B1:B3 texts; C1 an empty-text formula; D holds lookups.
        ws.Set(s1, "A1", 1);
        ws.Set(s1, "A2", 2.5);
        ws.Set(s1, "A3", "abc");
        ws.Set(s1, "A4", true);
        ws.Set(s1, "A5", ErrorValue::NA);
        ws.Set(s1, "A6", "7");
        ws.Set(s1, "B1", "ABC");
        ws.Set(s1, "B2", "  two  words ");
        ws.Set(s1, "B3", "日本語テキスト");
        ws.SetFormula(s1, "C1", "=\"\"");
        ws.Set(s1, "D1", "apple");
        ws.Set(s1, "E1", 10);
        ws.Set(s1, "D2", "banana");
        ws.Set(s1, "E2", 20);
        ws.Set(s1, "D3", "cherry");
        ws.Set(s1, "E3", 30);
        ws.Set(s2, "A1", "on sheet 2");
        ws.Set(other, "B2", 42);
        ws.DefineName(s1, "Fruits", "=Sheet1!$D$1:$E$3");
        ws.DefineName(s1, "zvk⇔1", "='データ 2'!$1:$1048576");
    }

public:
    Value Eval(const std::string& text) {
        FormulaPtr f = ParseFormula(text, ParseOptions{RefStyle::A1, 10, 2, ws.grid});
        return engine.EvaluateValue(*f, Place{s1, 10, 2});
    }

    TestWorkspace ws;
    Engine engine{ws};
    SheetId s1, s2, other;
};

struct Case {
    const char* formula;
    Value expected;
};

void Check(Evaluate* t, const Case* begin, const Case* end);

TEST_F(Evaluate, Operators) {
    const Case cases[] = {
        // Comparison: text without regard to case; an empty cell equals 0 and ""; a number never equals a text;
        // a logical never equals a number; number < text < logical.
        {"=B1=A3", true},
        {"=\"a\"<\"B\"", true},
        {"=Z99=0", true},
        {"=Z99=\"\"", true},
        {"=Z99=FALSE", true},
        {"=Z99<>C1", false},
        {"=A6=7", false},
        {"=TRUE=1", false},
        {"=TRUE<>1", true},
        {"=1<\"0\"", true},
        {"=\"z\"<FALSE", true},
        {"=0.1+0.2=0.3", true},
        {"=1.0000000000001>1", true},
        {"=FALSE<TRUE", true},
        {"=A4=TRUE", true},
        {"=\"ab\"<\"ABC\"", true},
        {"=B1>=A3", true},
        {"=A5=1", ErrorValue::NA},
        {"=1=A5", ErrorValue::NA},
        // Arithmetic coerces texts that read as numbers and logicals; other texts give #VALUE!.
        {"=A6+1", 8},
        {"=A4+1", 2},
        {"=\"1,000\"*2", 2000},
        {"=\"10%\"*1", 0.1},
        {"=A3+1", ErrorValue::Value},
        {"=1/0", ErrorValue::Div0},
        {"=A5+\"x\"", ErrorValue::NA},
        {"=\"x\"+A5", ErrorValue::Value},  // operands are read left to right
        {"=\"x\"&A5", ErrorValue::NA},
        {"=-2^2", 4},
        {"=2+3*4^2", 50},
        {"=50%", 0.5},
        {"=1&2.5&TRUE&Z99", "12.5TRUE"},
        {"=-A3", ErrorValue::Value},
        {"=Z99+0", 0},
        // References: implicit intersection, ranges, intersection and union.
        {"=A1:A6", ErrorValue::Value},
        {"=B1:B20", Value()},
        {"=SUM(A1:A2 A2:B2)", 2.5},
        {"=SUM(A1:A2 C5:C6)", ErrorValue::Null},
        {"=SUM((A1,A2,E1:E3))", 63.5},
        {"=SUM(A1:INDEX(A1:A6,2))", 3.5},
        {"='データ 2'!A1", "on sheet 2"},
        {"=[他のブック.xlsx]Sheet1!B2", 42},
        {"=[Closed.xlsx]Sheet1!B2", ErrorValue::Ref},
        {"=NoSuchName", ErrorValue::Name},
        {"=NOSUCH(1)", ErrorValue::Name},
    };
    Check(this, std::begin(cases), std::end(cases));
}

TEST_F(Evaluate, Functions) {
    const Case cases[] = {
        {"=IF(A1,\"yes\",\"no\")", "yes"},
        {"=IF(0,1)", false},
        {"=IF(1,,2)", 0},
        {"=IF(A3,1,2)", ErrorValue::Value},
        {"=IF(TRUE,1,1/0)", 1},
        {"=OR(A3,FALSE)", false},
        {"=OR(A3:A4)", true},
        {"=AND(A1:A4,1)", true},
        {"=AND(A1:A6)", ErrorValue::NA},
        {"=OR(\"x\")", ErrorValue::Value},
        {"=NOT(0)", true},
        {"=ISERR(A5)", false},
        {"=ISERR(1/0)", true},
        {"=ISERROR(A5)", true},
        {"=ISNA(A5)", true},
        {"=IFERROR(1/0,\"e\")", "e"},
        {"=IFERROR(5,1/0)", 5},
        {"=ISBLANK(Z99)", true},
        {"=ISBLANK(C1)", false},
        {"=ISNUMBER(A6)", false},
        {"=ISTEXT(A6)", true},
        {"=COUNTA(A1:C6)", 10},
        {"=COUNTA(Z1:Z9)", 0},
        {"=COUNTA(C1)", 1},
        {"=COUNTA(1,\"\")", 2},
        {"=COUNT(A1:A6)", 2},
        {"=COUNT(1,\"2\",\"x\",TRUE)", 3},
        {"=SUM(A1:A4)", 3.5},
        {"=SUM(A1:A5)", ErrorValue::NA},
        {"=SUM(\"3\",TRUE)", 4},
        {"=SUM(\"x\")", ErrorValue::Value},
        {"=AVERAGE(A1:A3)", 1.75},
        {"=AVERAGE(Z1:Z3)", ErrorValue::Div0},
        {"=MAX(A1:A4,-1)", 2.5},
        {"=MAX(Z1:Z3)", 0},
        {"=MIN(E1:E3,15)", 10},
        {"=COUNTIF(E1:E3,\">15\")", 2},
        {"=COUNTIF(D1:D3,\"B*\")", 1},
        {"=COUNTIF(A1:A10,\"\")", 4},
        {"=COUNTIF(A1:A6,\"<>abc\")", 5},
        {"=COUNTIF(C1:C2,\"<>\")", 1},  // a formula giving "" is not an empty cell
        {"=COUNTIF(C1:C2,\"\")", 2},
        {"=SUMIF(D1:D3,\"<>banana\",E1:E3)", 40},
        {"=SUMIF(E1:E3,\">=20\")", 50},
        {"=SUMPRODUCT(E1:E3,E1:E3)", 1400},
        {"=SUMPRODUCT(E1:E3,A1:A2)", ErrorValue::Value},
        {"=ROUND(2.675,2)", 2.68},
        {"=ROUND(-2.5,0)", -3},
        {"=ROUND(1234,-2)", 1200},
        {"=ABS(-3)", 3},
        {"=INDEX(E1:E3,2)", 20},
        {"=INDEX(D1:E3,3,2)", 30},
        {"=INDEX(D1:E1,2)", 10},
        {"=INDEX(D1:E3,4,1)", ErrorValue::Ref},
        {"=SUM(INDEX(D1:E3,0,2))", 60},
        {"=INDEX(Fruits,2,1)", "banana"},
        {"=INDEX(zvk⇔1,1,1)", "on sheet 2"},
        {"=INDEX({1,2;3,4},2,1)", 3},
        {"=CHOOSE(2,\"a\",\"b\",1/0)", "b"},
        {"=CHOOSE(4,\"a\",\"b\")", ErrorValue::Value},
        {"=VLOOKUP(\"BANANA\",D1:E3,2,FALSE)", 20},
        {"=VLOOKUP(\"c*\",Fruits,2,FALSE)", 30},
        {"=VLOOKUP(\"kiwi\",D1:E3,2,FALSE)", ErrorValue::NA},
        {"=VLOOKUP(\"blueberry\",D1:E3,2)", 20},
        {"=VLOOKUP(\"apple\",D1:E3,3,FALSE)", ErrorValue::Ref},
        {"=HLOOKUP(\"cherry\",{\"apple\",\"cherry\";1,2},2,FALSE)", 2},
        {"=MATCH(20,E1:E3,0)", 2},
        {"=MATCH(25,E1:E3)", 2},
        {"=MATCH(5,E1:E3)", ErrorValue::NA},
        {"=LEFT(B3,3)", "日本語"},
        {"=RIGHT(B1)", "C"},
        {"=MID(B3,4,10)", "テキスト"},
        {"=MID(B1,0,1)", ErrorValue::Value},
        {"=LEN(B3)", 7},
        {"=LEN(\"𠮷\")", 2},
        {"=LEN(A2)", 3},
        {"=TRIM(B2)", "two words"},
        {"=UPPER(\"abcｘ\")", "ABCＸ"},
        {"=LOWER(B1)", "abc"},
        {"=CONCATENATE(A1,\"-\",A4)", "1-TRUE"},
        {"=SUBSTITUTE(\"O'Brien's\",\"'\",\"''\")", "O''Brien''s"},
        {"=SUBSTITUTE(\"a-b-c\",\"-\",\"+\",2)", "a-b+c"},
        {"=SUBSTITUTE(\"abc\",\"B\",\"x\")", "abc"},
        {"=SUBSTITUTE(\"abc\",\"\",\"x\")", "abc"},
        {"=SUBSTITUTE(\"abc\",\"b\",\"x\",0)", ErrorValue::Value},
        {"=TEXT(1234.5,\"#,##0.00\")", "1,234.50"},
        {"=TEXT(0.256,\"0.0%\")", "25.6%"},
        {"=TEXT(7,\"000\")", "007"},
        {"=TEXT(-3.14159,\"0.00\")", "-3.14"},
        {"=TEXT(DATE(2024,3,5),\"yyyy/mm/dd\")", "2024/03/05"},
        {"=TEXT(45356.5,\"yyyy-m-d h:mm\")", "2024-3-5 12:00"},
        {"=TEXT(\"abc\",\"0.00\")", "abc"},
        {"=VALUE(\"1.5E2\")", 150},
        {"=VALUE(\"x\")", ErrorValue::Value},
        {"=DATE(1900,3,1)", 61},
        {"=DATE(2024,13,1)", 45658},
        {"=DATE(2024,3,0)", 45351},
        {"=TODAY()<=NOW()", true},
        {"=ROW()", 10},
        {"=COLUMN(C5:D9)", 3},
        {"=ROW(A3:A9)", 3},
        {"=ADDRESS(3,28)", "$AB$3"},
        {"=ADDRESS(3,2,4)", "B3"},
        {"=ADDRESS(3,2,2,FALSE,\"My Sheet\")", "'My Sheet'!R3C[2]"},
        {"=CELL(\"row\",C7)", 7},
        {"=CELL(\"col\",C7)", 3},
        {"=CELL(\"ADDRESS\",C7)", "$C$7"},
        {"=CELL(\"address\",'データ 2'!A1)", "'[Book1.xlsx]データ 2'!$A$1"},
        {"=CELL(\"contents\",A3)", "abc"},
        {"=CELL(\"type\",Z9)&CELL(\"type\",A3)&CELL(\"type\",A1)", "blv"},
        {"=CELL(\"bogus\",A1)", ErrorValue::Value},
        {"=INFO(\"osversion\")", "Windows (32-bit) NT 10.00"},
        {"=NA()", ErrorValue::NA},
    };
    Check(this, std::begin(cases), std::end(cases));
}

TEST_F(Evaluate, AggregatesReadOneCellAsTheyReadARange) {
    // Formula cells that nothing has computed yet: the first read computes them, later reads take the result.
    ws.SetFormula(s1, "G1", "=A1>0");
    ws.SetFormula(s1, "G2", "=A5");
    const Case cases[] = {
        {"=OR(G1)", true},   {"=AND(G1,A1)", true},
        {"=COUNTA(G1)", 1},  {"=AND(G2)", ErrorValue::NA},
        {"=COUNTA(Z99)", 0}, {"=OR(A3)", ErrorValue::Value},  // a text in a cell is skipped: nothing left to read
        {"=SUM(A6)", 0},     {"=COUNT(A6)", 0},
        {"=MAX(A2)", 2.5},   {"=OR(G1:G1)", true},
    };
    Check(this, std::begin(cases), std::end(cases));
}

TEST_F(Evaluate, IndirectReadsA1R1C1NamesAndOpenBooks) {
    const Case cases[] = {
        {"=INDIRECT(\"A3\")", "abc"},
        {"=INDIRECT(\"$a$3\")", "abc"},
        {"=SUM(INDIRECT(\"A1:A2\"))", 3.5},
        {"=INDIRECT(\"R1C1\",FALSE)", 1},
        {"=INDIRECT(\"R[-9]C[-1]\",FALSE)", 1},
        {"=INDIRECT(\"'データ 2'!A1\")", "on sheet 2"},
        {"=INDIRECT(\"'[他のブック.xlsx]Sheet1'!B2\")", 42},
        {"=INDIRECT(\"[他のブック.xlsx]Sheet1!$B$2\")", 42},
        {"=INDIRECT(\"'[Closed.xlsx]Sheet1'!B2\")", ErrorValue::Ref},
        {"=INDIRECT(\"'[他のブック.xlsx]'!B2\")", ErrorValue::Ref},
        {"=INDEX(INDIRECT(\"Fruits\"),3,2)", 30},
        {"=INDEX(INDIRECT(\"'[Book1.xlsx]データ 2'!zvk⇔1\"),1,1)", "on sheet 2"},
        {"=INDIRECT(\"no such\")", ErrorValue::Ref},
        {"=INDIRECT(\"\")", ErrorValue::Ref},
        {"=INDIRECT(\"=A1\")", ErrorValue::Ref},
        {"=INDIRECT(A5)", ErrorValue::NA},
        // Texts of one cell are read on a short path; anything else about them goes the long way.
        {"=INDIRECT(\"A0003\")", "abc"},
        {"=INDIRECT(\"'データ 2'!a1\")", "on sheet 2"},
        {"=INDIRECT(\"'No such sheet'!A1\")", ErrorValue::Ref},
        {"=INDIRECT(\"A3 \")", ErrorValue::Ref},
        {"=INDIRECT(\"A0\")", ErrorValue::Ref},
        {"=INDIRECT(\"XFE1\")", ErrorValue::Ref},
        {"=INDIRECT(\"A1048577\")", ErrorValue::Ref},
        {"=INDIRECT(\"$A$3\",FALSE)", ErrorValue::Ref},
    };
    Check(this, std::begin(cases), std::end(cases));
}

TEST_F(Evaluate, IndirectOfARepeatedTextFollowsItsTarget) {
    // The same texts, read again after the cells they name changed.
    ws.SetFormula(s1, "F1", "=INDIRECT(\"'データ 2'!A1\")&INDIRECT(\"A3\")&COUNTA(INDIRECT(\"A3\"))");
    EXPECT_EQ(engine.CellValue(s1, 1, 6), Value("on sheet 2abc1"));
    ws.Set(s2, "A1", "changed");
    ws.Clear(s1, "A3");
    EXPECT_EQ(engine.CellValue(s1, 1, 6), Value("changed0"));
}

TEST_F(Evaluate, IndirectOfARepeatedNameFollowsItsDefinitionAndScope) {
    // A range name read through the same text again: after the name moved, and from a sheet with a namesake
    // of its own.
    EXPECT_EQ(Eval("=INDEX(INDIRECT(\"Fruits\"),2,1)"), Value("banana"));
    ws.DefineName(s1, "Fruits", "=Sheet1!$E$1:$E$3");
    EXPECT_EQ(Eval("=INDEX(INDIRECT(\"Fruits\"),2,1)"), Value(20));
    ws.DefineName(s2, "Fruits", "='データ 2'!$A$1", true);
    EXPECT_EQ(engine.EvaluateValue(*ParseFormula("=INDIRECT(\"Fruits\")", ParseOptions{RefStyle::A1, 1, 1, ws.grid}),
                                   Place{s2, 1, 1}),
              Value("on sheet 2"));
    EXPECT_EQ(Eval("=INDEX(INDIRECT(\"Fruits\"),2,1)"), Value(20));
    // A name whose cells count from the cell that uses it is worked out for each cell.
    ws.DefineName(s1, "Here", "=Sheet1!A1");
    EXPECT_EQ(engine.EvaluateValue(*ParseFormula("=INDIRECT(\"Here\")", ParseOptions{RefStyle::A1, 1, 2, ws.grid}),
                                   Place{s1, 1, 2}),
              Value("ABC"));
    EXPECT_EQ(engine.EvaluateValue(*ParseFormula("=INDIRECT(\"Here\")", ParseOptions{RefStyle::A1, 2, 2, ws.grid}),
                                   Place{s1, 2, 2}),
              Value("  two  words "));
}

TEST_F(Evaluate, IndirectOfAPrefixAndACellsAddressNamesWhatTheJoinedTextNames) {
    // INDIRECT(prefix & CELL("address", reference)) is read without joining the text; each case is also written
    // with the text joined to "" first, which INDIRECT reads as text, and both must give the same.
    SheetId quoted = ws.AddSheet("Book1.xlsx", "O'Brien 売上");
    ws.Set(quoted, "C4", "quoted");
    ws.Set(s1, "H3", "'O''Brien 売上'!");
    struct Shortcut {
        const char* prefix;
        const char* reference;
        Value expected;
    };
    const Shortcut cases[] = {
        {"\"\"", "A3", "abc"},
        {"\"'データ 2'!\"", "A1", "on sheet 2"},
        {"\"'データ 2'\"&\"!\"", "A1:B2", "on sheet 2"},
        {"$H$3", "C4", "quoted"},
        {"\"'[他のブック.xlsx]Sheet1'!\"", "B2", 42},
        {"\"[他のブック.xlsx]Sheet1!\"", "B2:C3", 42},
        {"\"'No such sheet'!\"", "A1", ErrorValue::Ref},
        {"\"'[Closed.xlsx]Sheet1'!\"", "A1", ErrorValue::Ref},
        {"\"データ 2\"", "A1", ErrorValue::Ref},  // no '!': "データ 2$A$1"
        {"\"Sheet1!A\"", "A1", ErrorValue::Ref},
        {"\"a!b!\"", "A1", ErrorValue::Ref},
        {"1", "A1", ErrorValue::Ref},                       // "1$A$1"
        {"A5", "A1", ErrorValue::NA},                       // the prefix's error
        {"\"Sheet1!\"", "Z99/0", ErrorValue::Div0},         // CELL's error
        {"\"Sheet1!\"", "7", ErrorValue::Value},            // CELL of a value
        {"\"Sheet1!\"", "'データ 2'!A1", ErrorValue::Ref},  // the address then carries its sheet too
        {"\"\"", "'データ 2'!A1", "on sheet 2"},
    };
    for (const Shortcut& c : cases) {
        for (const char* info : {"address", "Address"}) {
            std::string call = std::string(c.prefix) + "&CELL(\"" + info + "\"," + c.reference + ")";
            SCOPED_TRACE(call);
            EXPECT_EQ(Eval("=INDIRECT(" + call + ")"), c.expected);
            EXPECT_EQ(Eval("=INDIRECT(" + call + "&\"\")"), c.expected);
        }
    }
    // In an array formula the prefix may be an array: one INDIRECT per element.
    FormulaPtr f = ParseFormula("=INDIRECT({\"\",\"'データ 2'!\"}&CELL(\"address\",A1))",
                                ParseOptions{RefStyle::A1, 10, 2, ws.grid});
    Operand both = engine.Evaluate(*f, Place{s1, 10, 2}, true);
    ASSERT_TRUE(IsArray(both));
    EXPECT_EQ(ArrayIn(both)->At(0, 0), Value(1));
    EXPECT_EQ(ArrayIn(both)->At(0, 1), Value("on sheet 2"));
}

void Check(Evaluate* t, const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->formula);
        Value got = t->Eval(c->formula);
        if (c->expected.IsNumber() && got.IsNumber())
            EXPECT_NEAR(got.Number(), c->expected.Number(), 1e-9);
        else
            EXPECT_EQ(got, c->expected) << got.ToDisplayText();
    }
}

}  // namespace
