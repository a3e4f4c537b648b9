// Cell contents: how written values are read, formulas kept, and block reads and writes.
#include "support/sim_fixture.h"

namespace {

using test::SimTest;

TEST_F(SimTest, TypedTextIsReadAsTheHostReadsIt) {
    struct Case {
        host::Value written;
        host::Value value;
        std::string formula;
    };
    const Case cases[] = {
        {"123", 123.0, "123"},      {" -1.5 ", -1.5, "-1.5"},
        {"1,234", 1234.0, "1234"},  {"12,34", "12,34", "12,34"},
        {"50%", 0.5, "0.5"},        {"1e3", 1000.0, "1000"},
        {"true", true, "TRUE"},     {"#N/A", host::ErrorValue::NA, "#N/A"},
        {"'=abc", "=abc", "'=abc"}, {"'123", "123", "'123"},
        {"abc", "abc", "abc"},      {"⇔V(内_", "⇔V(内_", "⇔V(内_"},
        {"", host::Value(), ""},    {2.5, 2.5, "2.5"},
        {false, false, "FALSE"},
    };
    auto sheet = AddBook()->Sheets()->Item(1);
    for (const Case& c : cases) {
        auto cell = sheet->Range("B2");
        cell->SetValue(c.written);
        EXPECT_EQ(cell->Value(), c.value) << c.written.ToDisplayText();
        EXPECT_EQ(cell->Formula(), c.formula) << c.written.ToDisplayText();
        EXPECT_EQ(cell->HasFormula(), host::Value(false));
    }
}

TEST_F(SimTest, FormulasAreStoredAsEnteredUntilEvaluated) {
    auto sheet = AddBook()->Sheets()->Item(1);
    sheet->Range("A1")->SetValue("=B1+1");
    EXPECT_EQ(sheet->Range("A1")->Formula(), "=B1+1");
    EXPECT_EQ(sheet->Range("A1")->FormulaLocal(), "=B1+1");
    EXPECT_EQ(sheet->Range("A1")->HasFormula(), host::Value(true));
    sheet->Range("A2")->SetFormula("7");
    EXPECT_EQ(sheet->Range("A2")->Value(), host::Value(7.0));
    EXPECT_EQ(sheet->Range("A1:A2")->HasFormula(), host::Value());  // mixed: Null
    sheet->Range("A3")->SetFormula("'=B1");
    EXPECT_EQ(sheet->Range("A3")->Value(), host::Value("=B1"));
    EXPECT_EQ(sheet->Range("A3")->HasFormula(), host::Value(false));
}

TEST_F(SimTest, ValueOnAMultiCellRangeWritesEveryCellAndReadsTheFirst) {
    auto sheet = AddBook()->Sheets()->Item(1);
    sheet->Range("A1:B2,D4")->SetValue("x");
    for (const char* a : {"A1", "B1", "A2", "B2", "D4"}) EXPECT_EQ(sheet->Range(a)->Value(), host::Value("x")) << a;
    EXPECT_EQ(sheet->Range("C3")->Value(), host::Value());
    EXPECT_EQ(sheet->Range("A1:B2")->Value(), host::Value("x"));
}

TEST_F(SimTest, BlockValuesInOneCall) {
    auto sheet = AddBook()->Sheets()->Item(1);
    host::Matrix m(3, 3);
    for (long r = 1; r <= 3; ++r)
        for (long c = 1; c <= 3; ++c) m.At(r, c) = r * 10 + c;
    sheet->Range("B2:C3")->SetValues(m);  // a larger matrix fills only the range
    EXPECT_EQ(sheet->Range("C3")->Value(), host::Value(22.0));
    EXPECT_EQ(sheet->Range("D4")->Value(), host::Value());
    auto read = sheet->Range("A1:C3")->Values();
    EXPECT_EQ(read.Rows(), 3);
    EXPECT_EQ(read.At(2, 2), host::Value(11.0));
    EXPECT_EQ(read.At(1, 1), host::Value());

    host::Matrix small(1, 2);
    small.At(1, 1) = "a";
    small.At(1, 2) = "=A1";
    sheet->Range("E1:G2")->SetValues(small);  // one row repeats down; columns beyond the array get #N/A
    EXPECT_EQ(sheet->Range("E2")->Value(), host::Value("a"));
    EXPECT_EQ(sheet->Range("F2")->Formula(), "=A1");
    EXPECT_EQ(sheet->Range("G1")->Value(), host::Value(host::ErrorValue::NA));
}

TEST_F(SimTest, OneFormulaOverAnAreaMeetsTheCellsAndFormatsThere) {
    // New cells take their row's format, else their column's; a cell formatted as text keeps the formula's text;
    // cells that were there keep their formats.
    auto sheet = AddBook()->Sheets()->Item(1);
    sheet->Columns(3)->SetNumberFormat("@");
    sheet->Columns(4)->SetNumberFormat("0.00");
    sheet->Rows(2)->SetNumberFormat("0.0");
    sheet->Range("B3")->SetValue(5);
    sheet->Range("B3")->Font()->SetBold(true);
    sheet->Range("E1")->SetNumberFormat("@");
    sheet->Range("B1:E3")->SetFormula("=A1+1");
    struct Case {
        const char* cell;
        const char* formula;
        bool has_formula;
        const char* number_format;
    };
    const Case cases[] = {
        {"B1", "=A1+1", true, "General"}, {"C1", "=A1+1", false, "@"},      {"D1", "=C1+1", true, "0.00"},
        {"E1", "=A1+1", false, "@"},      {"B2", "=A2+1", true, "0.0"},     {"C2", "=B2+1", true, "0.0"},
        {"D2", "=C2+1", true, "0.0"},     {"E2", "=D2+1", true, "0.0"},     {"B3", "=A3+1", true, "General"},
        {"C3", "=A1+1", false, "@"},      {"E3", "=D3+1", true, "General"},
    };
    for (const Case& c : cases) {
        auto cell = sheet->Range(c.cell);
        EXPECT_EQ(cell->Formula(), c.formula) << c.cell;
        EXPECT_EQ(cell->HasFormula(), host::Value(c.has_formula)) << c.cell;
        EXPECT_EQ(cell->NumberFormat(), c.number_format) << c.cell;
    }
    EXPECT_EQ(sheet->Range("B3")->Font()->Bold(), host::Value(true));
    EXPECT_EQ(sheet->Range("B4:E4")->Formula(), "");
}

TEST_F(SimTest, ClearContentsKeepsOthersAndClearRemovesComments) {
    auto sheet = AddBook()->Sheets()->Item(1);
    Fill(sheet, "A1", {{1, "=A1", "x"}});
    sheet->Range("A1:B1")->ClearContents();
    EXPECT_EQ(sheet->Range("A1")->Formula(), "");
    EXPECT_EQ(sheet->Range("B1")->HasFormula(), host::Value(false));
    EXPECT_EQ(sheet->Range("C1")->Value(), host::Value("x"));
    sheet->Cells()->Clear();
    EXPECT_EQ(sheet->UsedRange()->Address(), "$A$1");
}

TEST_F(SimTest, ProtectedSheetRefusesChangesUntilUnprotected) {
    auto sheet = AddBook()->Sheets()->Item(1);
    sheet->Protect("pw");
    EXPECT_TRUE(sheet->ProtectContents());
    EXPECT_HOST_ERROR(sheet->Range("A1")->SetValue(1), host::kErrMethodFailed);
    EXPECT_HOST_ERROR(sheet->Unprotect(), host::kErrMethodFailed);
    EXPECT_HOST_ERROR(sheet->Unprotect("PW"), host::kErrMethodFailed);
    EXPECT_TRUE(sheet->ProtectContents());
    sheet->Unprotect("pw");
    EXPECT_FALSE(sheet->ProtectContents());
    sheet->Protect();
    sheet->Unprotect();  // no password: unprotects without one
    EXPECT_FALSE(sheet->ProtectContents());
    sheet->Range("A1")->SetValue(1);
}

}  // namespace
