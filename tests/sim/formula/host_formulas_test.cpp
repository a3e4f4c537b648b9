// The engine behind the embedded host: Range.Formula in its forms, values of formula cells, Evaluate and
// ConvertFormula.
#include "support/sim_fixture.h"

namespace {

using host::Value;
using test::SimTest;

TEST_F(SimTest, RangeFormulasPrintPerCellAndComputeOnDemand) {
    auto sheet = AddBook()->Sheets()->Item(1);
    Fill(sheet, "A1", {{2}, {3}});
    sheet->Range("B1:B2")->SetFormulaLocal("=a1*10+sum($A$1:$A$2)");
    EXPECT_EQ(sheet->Range("B2")->Formula(), "=A2*10+SUM($A$1:$A$2)");
    EXPECT_EQ(sheet->Range("B2")->FormulaLocal(), "=A2*10+SUM($A$1:$A$2)");
    EXPECT_EQ(sheet->Range("B2")->FormulaR1C1(), "=RC[-1]*10+SUM(R1C1:R2C1)");
    EXPECT_EQ(sheet->Range("B2")->Value(), Value(35));
    sheet->Range("A2")->SetValue(4);
    EXPECT_EQ(sheet->Range("B2")->Value(), Value(46));
    sheet->Range("C3")->SetFormulaR1C1(
        R"(=IF(iserr(R[-2]C[-1]-R[-1]C[-1])=false,if(R[-2]C[-1]=R[-1]C[-1],"",R[-2]C[-1]-R[-1]C[-1]),""))");
    EXPECT_EQ(sheet->Range("C3")->Formula(), R"(=IF(ISERR(B1-B2)=FALSE,IF(B1=B2,"",B1-B2),""))");
    EXPECT_EQ(sheet->Range("C3")->Value(), Value(-20));
    EXPECT_EQ(app->WorksheetFunction()->Max({sheet->Range("A1:C3")}), 46);
    EXPECT_EQ(app->WorksheetFunction()->CountA({sheet->Range("A1:C3")}), 5);
    EXPECT_HOST_ERROR(sheet->Range("D1")->SetFormula("=SUM(1"), host::kErrMethodFailed);
}

TEST_F(SimTest, CellsOfABlockFormulaChangeOneByOne) {
    // A block written with one formula: each cell keeps, shows and changes its formula on its own, also in a copy
    // of the sheet.
    auto book = AddBook();
    auto sheet = book->Sheets()->Item(1);
    Fill(sheet, "A1", {{1}, {2}, {3}});
    sheet->Range("B1:C3")->SetFormula("=$A1*10");
    sheet->Range("B2")->SetFormula("=$A2+1");
    sheet->Range("C3")->SetValue("x");
    sheet->Copy(nullptr, sheet);
    auto copy = book->Sheets()->Item(2);
    copy->Range("C2")->SetFormula("=$A2*100");
    copy->Range("A2")->SetValue(5);
    struct Case {
        host::Ref<host::Worksheet> sheet;
        const char* cell;
        const char* formula;
        Value value;
    };
    const Case cases[] = {
        {sheet, "B1", "=$A1*10", Value(10)}, {sheet, "B2", "=$A2+1", Value(3)},   {sheet, "B3", "=$A3*10", Value(30)},
        {sheet, "C1", "=$A1*10", Value(10)}, {sheet, "C2", "=$A2*10", Value(20)}, {sheet, "C3", "x", Value("x")},
        {copy, "B2", "=$A2+1", Value(6)},    {copy, "C1", "=$A1*10", Value(10)},  {copy, "C2", "=$A2*100", Value(500)},
        {copy, "B3", "=$A3*10", Value(30)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.sheet->Range(c.cell)->Formula(), c.formula) << c.sheet->Name() << "!" << c.cell;
        EXPECT_EQ(c.sheet->Range(c.cell)->Value(), c.value) << c.sheet->Name() << "!" << c.cell;
    }
}

TEST_F(SimTest, EvaluateAndConvertFormula) {
    auto sheet = AddBook()->Sheets()->Item(1);
    Fill(sheet, "A1", {{2}, {3}});
    EXPECT_EQ(app->Evaluate("=SUM(A1:A2)*2"), Value(10));
    EXPECT_EQ(app->Evaluate("A1&\"x\""), Value("2x"));
    EXPECT_EQ(app->Evaluate("=INFO(\"osversion\")").IsText(), true);
    EXPECT_EQ(app->Evaluate("=1+"), Value(host::ErrorValue::Name));
    EXPECT_EQ(app->ConvertFormula("=R3C3:R10C4", host::xlR1C1, host::xlA1, host::xlRelative), "=C3:D10");
    EXPECT_EQ(app->ConvertFormula("='My Sheet'!R1C1", host::xlR1C1, host::xlA1), "='My Sheet'!$A$1");
    EXPECT_EQ(app->ConvertFormula("=A1+$B$2", host::xlA1, host::xlR1C1, std::nullopt, sheet->Range("B2")),
              "=R[-1]C[-1]+R2C2");
    EXPECT_EQ(app->ConvertFormula("=C3", host::xlA1, host::xlA1, host::xlAbsolute), "=$C$3");
    EXPECT_HOST_ERROR(app->ConvertFormula("=R3C3:", host::xlR1C1, host::xlA1), host::kErrMethodFailed);
}

}  // namespace
