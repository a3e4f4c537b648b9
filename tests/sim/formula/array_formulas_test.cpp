// Array formulas as the host computes them, read from a file another program wrote (its blocks carry placeholder
// results, so what shows was computed here): one formula over the block, each cell taking its element, a single
// value, row or column repeated over the block, #N/A beyond the result, and the block following its inputs.
// LibreOffice gives the same values for this book (but for the circular block, its Err:522).
#include <gtest/gtest.h>

#include "sim/io/xlsx_file_service.h"
#include "support/sim_fixture.h"

namespace {

using host::ErrorValue;
using host::Value;

class ArrayFormulas : public test::SimTest {
public:
    void SetUp() override {
        sim::io::InstallXlsxFiles(host.services());
        auto book =
            app->Workbooks()->Open(std::string(QUORLEX_SOURCE_DIR) + "/tests/fixtures/formulas/array_formulas.xlsx");
        sheet = book->Worksheets()->Item("Sheet1");
    }
    host::Ref<host::Worksheet> sheet;
};

TEST_F(ArrayFormulas, EachCellOfTheBlockShowsItsElement) {
    struct Case {
        const char* cell;
        Value value;
    };
    const Case cases[] = {
        // One cell: ranges are read as arrays everywhere; a cell shows the first element of an array result.
        {"D1", 32.0},
        {"D2", 2.0},
        {"D3", 5.0},
        {"D4", -3.0},
        {"D5", 6.0},
        // A column over a column, and beyond the result's three rows.
        {"E1", 4.0},
        {"E2", 10.0},
        {"E3", 18.0},
        {"F3", 30.0},
        {"F4", ErrorValue::NA},
        // A single row repeated down the block, a single column across it, a single value over all of it.
        {"G1", 1.0},
        {"I1", 3.0},
        {"G2", 1.0},
        {"I2", 3.0},
        {"G4", 1.0},
        {"H4", 1.0},
        {"H5", 2.0},
        {"G6", ErrorValue::NA},
        {"H6", ErrorValue::NA},
        {"G8", 5.0},
        {"H9", 5.0},
        // A 2x2 result in a 2x3 block.
        {"J1", 1.0},
        {"K1", 2.0},
        {"J2", 3.0},
        {"K2", 4.0},
        {"J3", ErrorValue::NA},
        {"K3", ErrorValue::NA},
        // IF element by element, a reference as the result, texts.
        {"L1", std::string("small")},
        {"L3", std::string("big")},
        {"M2", 2.0},
        {"M3", 3.0},
        {"N1", std::string("x!")},
        {"N2", std::string("yy!")},
        // A block that reads itself: a circular reference, which the host shows as 0.
        {"O1", 0.0},
        {"O2", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        auto cell = sheet->Range(c.cell);
        EXPECT_EQ(cell->Value(), c.value);
        EXPECT_EQ(cell->Text(), c.value.ToDisplayText());
    }
    // Every cell of a block shows the block's formula.
    EXPECT_EQ(sheet->Range("E3")->Formula(), "=A1:A3*B1:B3");
}

TEST_F(ArrayFormulas, BlocksFollowTheirInputs) {
    sheet->Range("A2")->SetValue(20.0);
    EXPECT_EQ(sheet->Range("D1")->Value(), Value(4.0 + 100.0 + 18.0));
    EXPECT_EQ(sheet->Range("E2")->Value(), Value(100.0));
    EXPECT_EQ(sheet->Range("F2")->Value(), Value(200.0));
    EXPECT_EQ(sheet->Range("M2")->Value(), Value(20.0));
    // A formula of an ordinary cell reads a block's cells like any others.
    sheet->Range("P1")->SetFormula("=SUM(E1:E3)+F4");
    EXPECT_EQ(sheet->Range("P1")->Value(), Value(ErrorValue::NA));
    sheet->Range("P1")->SetFormula("=SUM(E1:E3)");
    EXPECT_EQ(sheet->Range("P1")->Value(), Value(4.0 + 100.0 + 18.0));
}

}  // namespace
