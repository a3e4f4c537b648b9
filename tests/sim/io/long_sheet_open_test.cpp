// Workbooks.Open of a sheet long enough that its cells reach the store in several batches while the part is read:
// shared formulas and array blocks that span batches, rows listed out of order late in the part, and a damaged
// cell far down the sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "minimal_package.h"
#include "sim/io/xlsx_file_service.h"
#include "support/sim_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRows = 20000;

// Rows 1..kRows: A the row number, B an array block B12000:B12400 of A*10, C a shared formula A*2 from C1 down.
std::string LongSheetData(const std::string& tail = "", int damaged_row = 0) {
    std::string xml = "<sheetData>";
    for (int r = 1; r <= kRows; ++r) {
        std::string n = std::to_string(r);
        xml += "<row r=\"" + n + "\"><c r=\"A" + n + "\">";
        xml += r == damaged_row ? "<v>abc</v>" : "<v>" + n + "</v>";
        xml += "</c>";
        if (r == 12000) xml += "<c r=\"B12000\"><f t=\"array\" ref=\"B12000:B12400\">A12000:A12400*10</f><v>120000</v></c>";
        else if (r > 12000 && r <= 12400) xml += "<c r=\"B" + n + "\"><v>" + std::to_string(r * 10) + "</v></c>";
        xml += "<c r=\"C" + n + "\"><f t=\"shared\" si=\"0\"" + (r == 1 ? " ref=\"C1:C20000\">A1*2" : ">") +
               "</f><v>" + std::to_string(r * 2) + "</v></c></row>";
    }
    return xml + tail + "</sheetData>";
}

class LongSheetOpen : public test::SimTest {
protected:
    void SetUp() override {
        sim::io::InstallXlsxFiles(host.services());
        dir = fs::temp_directory_path() / ("quorlex-long-sheet-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& sheet_data) {
        std::string path = (dir / "long.xlsx").string();
        std::ofstream(path, std::ios::binary) << io_test::MinimalWorkbook(sheet_data);
        return path;
    }

    fs::path dir;
};

TEST_F(LongSheetOpen, FormulasAndArrayBlocksSpanningTheWholeSheetOpenIntact) {
    auto sheet = app->Workbooks()->Open(Write(LongSheetData()))->Sheets()->Item("S");
    EXPECT_EQ(sheet->UsedRange()->Address(), "$A$1:$C$20000");
    EXPECT_EQ(sheet->Range("A20000")->Value(), host::Value(20000.0));
    EXPECT_EQ(sheet->Range("C1")->Formula(), "=A1*2");
    EXPECT_EQ(sheet->Range("C19999")->Formula(), "=A19999*2");
    EXPECT_EQ(sheet->Range("C19999")->Value(), host::Value(39998.0));
    for (const char* cell : {"B12000", "B12300", "B12400"}) {
        EXPECT_EQ(sheet->Range(cell)->Formula(), "=A12000:A12400*10") << cell;
        EXPECT_EQ(::test::Raised([&] { sheet->Range(cell)->SetValue(1); }).description,
                  "You can't change part of an array.") << cell;
    }
    EXPECT_EQ(sheet->Range("B12300")->Value(), host::Value(123000.0));
    EXPECT_TRUE(sheet->Range("B12401")->Value().IsEmpty());
}

// Other writers may list rows out of order; the cells open sorted, and a cell listed twice shows the later one.
TEST_F(LongSheetOpen, RowsListedOutOfOrderAtTheEndOpenSortedAndTheLaterCellWins) {
    std::string tail = R"(<row r="3"><c r="A3" t="inlineStr"><is><t>後から</t></is></c></row>)"
                       R"(<row r="5"><c r="C5"><v>9</v></c></row>)"
                       R"(<row r="20001"><c r="A20001"><v>1</v></c></row>)"
                       R"(<row r="12100"><c r="D12100"><v>7</v></c></row>)";
    auto sheet = app->Workbooks()->Open(Write(LongSheetData(tail)))->Sheets()->Item("S");
    EXPECT_EQ(sheet->Range("A3")->Value(), host::Value("後から"));
    EXPECT_EQ(sheet->Range("C3")->Formula(), "=A3*2");
    EXPECT_EQ(sheet->Range("A4")->Value(), host::Value(4.0));
    EXPECT_EQ(sheet->Range("C5")->Formula(), "9");
    EXPECT_EQ(sheet->Range("A20001")->Value(), host::Value(1.0));
    EXPECT_EQ(sheet->Range("D12100")->Value(), host::Value(7.0));
    EXPECT_EQ(sheet->Range("B12200")->Formula(), "=A12000:A12400*10");
    EXPECT_EQ(sheet->Range("A1:D20001")->SpecialCells(host::xlCellTypeConstants)->Count(), 20003);
}

TEST_F(LongSheetOpen, ACellDamagedFarDownTheSheetOpensNoBook) {
    std::string path = Write(LongSheetData("", 19000));
    auto error = ::test::Raised([&] { app->Workbooks()->Open(path); });
    EXPECT_EQ(error.number, 1004);
    EXPECT_EQ(error.description, "'" + path +
                                     "' cannot be opened. The part '/xl/worksheets/sheet1.xml' is damaged: the cell "
                                     "A19000 holds the number 'abc'.");
    EXPECT_EQ(app->Workbooks()->Count(), 0);
}

}  // namespace
