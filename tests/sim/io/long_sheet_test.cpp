// Sheets long enough that their parts are read and written a piece at a time: cells reach the store in several
// batches (shared formulas and array blocks spanning them, rows listed out of order late in the part, a damaged cell
// far down the sheet), markup kept verbatim across pieces, and a big sheet saved and read back. Each story runs
// twice: opening the file directly, and opening it after it was read ahead on a worker thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "minimal_package.h"
#include "sim/io/xlsx_file_service.h"
#include "sim/io/xlsx_reader.h"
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
        if (r == 12000)
            xml += "<c r=\"B12000\"><f t=\"array\" ref=\"B12000:B12400\">A12000:A12400*10</f><v>120000</v></c>";
        else if (r > 12000 && r <= 12400)
            xml += "<c r=\"B" + n + "\"><v>" + std::to_string(r * 10) + "</v></c>";
        xml += "<c r=\"C" + n + "\"><f t=\"shared\" si=\"0\"" + (r == 1 ? " ref=\"C1:C20000\">A1*2" : ">") + "</f><v>" +
               std::to_string(r * 2) + "</v></c></row>";
    }
    return xml + tail + "</sheetData>";
}

class LongSheetOpen : public test::SimTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        files = sim::io::InstallXlsxFiles(host.services());
        dir = fs::temp_directory_path() / ("quorlex-long-sheet-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    host::Ref<host::Workbook> Open(const std::string& path) {
        if (GetParam()) files->ReadAhead(path);
        return app->Workbooks()->Open(path);
    }

    std::string Write(const std::string& sheet_data) {
        std::string path = (dir / "long.xlsx").string();
        std::ofstream(path, std::ios::binary) << io_test::MinimalWorkbook(sheet_data);
        return path;
    }

    std::shared_ptr<sim::io::XlsxFileService> files;
    fs::path dir;
};

TEST_P(LongSheetOpen, FormulasAndArrayBlocksSpanningTheWholeSheetOpenIntact) {
    auto sheet = Open(Write(LongSheetData()))->Sheets()->Item("S");
    EXPECT_EQ(sheet->UsedRange()->Address(), "$A$1:$C$20000");
    EXPECT_EQ(sheet->Range("A20000")->Value(), host::Value(20000.0));
    EXPECT_EQ(sheet->Range("C1")->Formula(), "=A1*2");
    EXPECT_EQ(sheet->Range("C19999")->Formula(), "=A19999*2");
    EXPECT_EQ(sheet->Range("C19999")->Value(), host::Value(39998.0));
    for (const char* cell : {"B12000", "B12300", "B12400"}) {
        EXPECT_EQ(sheet->Range(cell)->Formula(), "=A12000:A12400*10") << cell;
        EXPECT_EQ(::test::Raised([&] { sheet->Range(cell)->SetValue(1); }).description,
                  "You can't change part of an array.")
            << cell;
    }
    EXPECT_EQ(sheet->Range("B12300")->Value(), host::Value(123000.0));
    EXPECT_TRUE(sheet->Range("B12401")->Value().IsEmpty());
}

// Other writers may list rows out of order; the cells open sorted, and a cell listed twice shows the later one.
TEST_P(LongSheetOpen, RowsListedOutOfOrderAtTheEndOpenSortedAndTheLaterCellWins) {
    std::string tail = R"(<row r="3"><c r="A3" t="inlineStr"><is><t>後から</t></is></c></row>)"
                       R"(<row r="5"><c r="C5"><v>9</v></c></row>)"
                       R"(<row r="20001"><c r="A20001"><v>1</v></c></row>)"
                       R"(<row r="12100"><c r="D12100"><v>7</v></c></row>)";
    auto sheet = Open(Write(LongSheetData(tail)))->Sheets()->Item("S");
    EXPECT_EQ(sheet->Range("A3")->Value(), host::Value("後から"));
    EXPECT_EQ(sheet->Range("C3")->Formula(), "=A3*2");
    EXPECT_EQ(sheet->Range("A4")->Value(), host::Value(4.0));
    EXPECT_EQ(sheet->Range("C5")->Formula(), "9");
    EXPECT_EQ(sheet->Range("A20001")->Value(), host::Value(1.0));
    EXPECT_EQ(sheet->Range("D12100")->Value(), host::Value(7.0));
    EXPECT_EQ(sheet->Range("B12200")->Formula(), "=A12000:A12400*10");
    EXPECT_EQ(sheet->Range("A1:D20001")->SpecialCells(host::xlCellTypeConstants)->Count(), 20003);
}

// Markup the host does not model is written back as the file had it, wherever the pieces of the part were cut.
TEST_P(LongSheetOpen, MarkupKeptFromAllOverALongSheetIsSavedAsItWas) {
    const std::string sheet_pr = R"(<sheetPr><tabColor rgb="FFFF0000"/></sheetPr>)";
    const std::string phonetic = R"(<rPh sb="0" eb="2"><t>トウキョウ</t></rPh><phoneticPr fontId="1"/>)";
    const std::string margins =
        R"(<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>)";
    // Longer than a piece, so that it cannot lie within one.
    const std::string ext = R"(<extLst><ext uri="{0E7A1F4B}" xmlns:x14="urn:x14"><x14:note>)" +
                            std::string(1500000, 'x') + "</x14:note></ext></extLst>";
    std::string data = LongSheetData();
    data.insert(data.rfind("</sheetData>"),
                R"(<row r="20002"><c r="D20002" t="inlineStr"><is><t>東京</t>)" + phonetic + "</is></c></row>");
    std::string path = (dir / "kept.xlsx").string();
    std::ofstream(path, std::ios::binary)
        << io_test::MinimalWorkbook("", "",
                                    std::string(R"(<?xml version="1.0"?><worksheet xmlns=")") + io_test::kMain +
                                        R"(">)" + sheet_pr + data + margins + ext + "</worksheet>");

    auto book = Open(path);
    EXPECT_EQ(book->Sheets()->Item("S")->Range("D20002")->Value(), host::Value("東京"));
    std::string saved = (dir / "saved.xlsx").string();
    book->SaveCopyAs(saved);

    auto doc = sim::io::ReadWorkbookFile(saved);
    const auto& sheet = doc.sheets.at(0);
    EXPECT_EQ(sheet.sheet_pr_xml, sheet_pr);
    std::vector<std::string> kept;
    for (const auto& k : sheet.kept) kept.push_back(k.xml);
    EXPECT_EQ(kept, (std::vector<std::string>{margins, ext}));
    ASSERT_FALSE(sheet.cells.empty());
    const auto& tokyo = sheet.cells.back();
    ASSERT_GE(tokyo.rich_text, 0);
    EXPECT_EQ(sheet.rich_texts.at(tokyo.rich_text).phonetic, phonetic);
}

// A sheet part of several megabytes is compressed as it is written; the file reads back whole and checks out.
TEST_P(LongSheetOpen, ABigSheetSavedInPiecesReadsBackWhole) {
    auto book = app->Workbooks()->Add();
    auto sheet = book->Sheets()->Item(1);
    host::Matrix block(30000, 10);
    for (long r = 1; r <= 30000; ++r)
        for (long c = 1; c <= 10; ++c)
            block.At(r, c) = c % 3 ? host::Value(r * 100.0 + c) : host::Value("行" + std::to_string(r) + "'s text");
    sheet->Range("A1:J30000")->SetValues(block);
    std::string path = (dir / "big.xlsx").string();
    book->SaveAs(path);
    book->Close();

    auto again = Open(path)->Sheets()->Item(1);
    EXPECT_EQ(again->UsedRange()->Address(), "$A$1:$J$30000");
    EXPECT_EQ(again->Range("B29999")->Value(), host::Value(2999902.0));
    EXPECT_EQ(again->Range("I30000")->Value(), host::Value("行30000's text"));
    EXPECT_EQ(again->UsedRange()->SpecialCells(host::xlCellTypeConstants)->Count(), 300000);
}

TEST_P(LongSheetOpen, ACellDamagedFarDownTheSheetOpensNoBook) {
    std::string path = Write(LongSheetData("", 19000));
    auto error = ::test::Raised([&] { Open(path); });
    EXPECT_EQ(error.number, 1004);
    EXPECT_EQ(error.description, "'" + path +
                                     "' cannot be opened. The part '/xl/worksheets/sheet1.xml' is damaged: the cell "
                                     "A19000 holds the number 'abc'.");
    EXPECT_EQ(app->Workbooks()->Count(), 0);
}

// A sheet part whose bytes do not match the archive's checksum is found out only at its end, after everything
// before was unzipped (on a worker thread, ahead of the parser) and parsed.
TEST_P(LongSheetOpen, ASheetPartFailingItsChecksumOpensNoBook) {
    std::string bytes = io_test::MinimalWorkbook(LongSheetData());
    // The checksum in the entry's local header and in the central directory alike (each is 4 bytes long).
    const std::string name = "xl/worksheets/sheet1.xml";
    int changed = 0;
    for (auto at = bytes.find(name); at != std::string::npos; at = bytes.find(name, at + 1)) {
        if (at >= 30 && bytes.compare(at - 30, 4, "PK\x03\x04") == 0) bytes[at - 30 + 14] ^= 0x5a, ++changed;
        if (at >= 46 && bytes.compare(at - 46, 4, "PK\x01\x02") == 0) bytes[at - 46 + 16] ^= 0x5a, ++changed;
    }
    ASSERT_EQ(changed, 2);
    std::string path = (dir / "checksum.xlsx").string();
    std::ofstream(path, std::ios::binary) << bytes;
    auto error = ::test::Raised([&] { Open(path); });
    EXPECT_EQ(error.number, 1004);
    EXPECT_EQ(error.description, "'" + path + "' cannot be opened. The part '" + name + "' is damaged.");
    EXPECT_EQ(app->Workbooks()->Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, LongSheetOpen, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ReadAhead" : "Directly"; });

}  // namespace
