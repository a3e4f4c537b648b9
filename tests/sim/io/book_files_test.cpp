// Workbooks.Open, Save and SaveAs of the embedded host with the file service installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <sys/stat.h>

#include "host/constants.h"
#include "minimal_package.h"
#include "sim/io/xlsx_file_service.h"
#include "sim/io/xlsx_reader.h"
#include "sim/io/zip_archive.h"
#include "support/sim_fixture.h"

namespace fs = std::filesystem;

namespace {

class BookFiles : public test::SimTest {
protected:
    void SetUp() override {
        files = sim::io::InstallXlsxFiles(host.services());
        dir = fs::temp_directory_path() /
              ("quorlex-book-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    std::shared_ptr<sim::io::XlsxFileService> files;
    fs::path dir;
};

TEST_F(BookFiles, OpensAFileFromAnotherProgramAsTheHostShowsIt) {
    auto book = app->Workbooks()->Open(io_test::FixturePath("openpyxl_features.xlsx"));
    EXPECT_EQ(book->Name(), "openpyxl_features.xlsx");
    EXPECT_EQ(book->Path(), io_test::FixturePath("").substr(0, io_test::FixturePath("").size() - 1));
    auto sheet = book->Sheets()->Item("売上");
    EXPECT_EQ(sheet->Range("A2")->Value(), host::Value("りんご"));
    EXPECT_EQ(sheet->Range("D2")->Formula(), "=B2*C2");
    EXPECT_EQ(sheet->Range("B1")->Interior()->ColorIndex(), host::Value(6));
    EXPECT_EQ(sheet->Range("A1")->Font()->Bold(), host::Value(true));
    EXPECT_EQ(sheet->Range("F3")->WrapText(), host::Value(true));
    EXPECT_EQ(sheet->Range("A7")->MergeArea()->Address(), "$A$7:$C$8");
    EXPECT_EQ(sheet->Range("A5")->EntireRow()->Hidden(), host::Value(true));
    EXPECT_NE(sheet->Range("A2")->Comment(), nullptr);
    EXPECT_TRUE(sheet->ProtectContents());
    EXPECT_EQ(book->Sheets()->Item("Sheet2")->Visible(), host::xlSheetHidden);
    EXPECT_EQ(book->Sheets()->Item("秘密")->Visible(), host::xlSheetVeryHidden);
    EXPECT_EQ(app->ActiveWindow()->Zoom(), host::Value(85));
    EXPECT_TRUE(app->ActiveWindow()->FreezePanes());
    auto total = book->Names()->Item("合計範囲")->RefersToRange();
    EXPECT_EQ(total->Worksheet()->Name(), "売上");
    EXPECT_EQ(total->Address(), "$D$2:$D$4");
}

// A formula beyond the host's 8,192 characters opens with the result the file gave, and the user is told where.
TEST_F(BookFiles, FormulaLongerThanTheHostAllowsKeepsItsResultWithAWarning) {
    std::string longest = "1";
    while (longest.size() < 8191) longest += "+1";  // 8,191 characters: within the limit
    std::string too_long = longest + "+1";          // 8,193
    {
        std::ofstream(Path("long.xlsx"), std::ios::binary)
            << io_test::MinimalWorkbook("<sheetData><row r=\"1\"><c r=\"A1\"><f>" + longest +
                                        "</f><v>4096</v></c>"
                                        "<c r=\"C1\"><f>" +
                                        too_long + "</f><v>4097</v></c></row></sheetData>");
    }
    auto book = app->Workbooks()->Open(Path("long.xlsx"));
    auto sheet = book->Sheets()->Item("S");
    EXPECT_EQ(sheet->Range("A1")->Value(), host::Value(4096.0));
    EXPECT_EQ(sheet->Range("C1")->Value(), host::Value(4097.0));
    EXPECT_EQ(sheet->Range("C1")->Formula(), "=" + too_long);
    std::vector<std::string> warnings;
    for (const auto& data : host.services().books.Books()) warnings = files->Warnings(*data);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("S: 1 formula(s), the first in C1, are longer than the 8192"), std::string::npos)
        << warnings[0];
}

// Splits and frozen panes of any size the file gives, from any top-left cell, open and save within the sheet.
TEST_F(BookFiles, PanesBeyondTheSheetEndAtItsLastRowAndColumn) {
    for (const std::string state : {"split", "frozen"}) {
        SCOPED_TRACE(state);
        std::string file = Path(state + ".xlsx");
        std::ofstream(file, std::ios::binary)
            << io_test::MinimalWorkbook(R"(<sheetViews><sheetView workbookViewId="0" topLeftCell="XFC1048575">)"
                                        R"(<pane xSplit="1E308" ySplit="1E308" state=")" +
                                        state +
                                        R"("/></sheetView></sheetViews>)"
                                        R"(<sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData>)");
        auto book = app->Workbooks()->Open(file);
        auto window = app->ActiveWindow();
        // From row 1048575 and column XFC, one row and one column are left above and left of the split.
        EXPECT_EQ(window->SplitRow(), 1);
        EXPECT_EQ(window->SplitColumn(), 1);
        book->SaveCopyAs(Path(state + "-saved.xlsx"));
        book->Close(false);
        auto again = app->Workbooks()->Open(Path(state + "-saved.xlsx"));
        EXPECT_EQ(again->Sheets()->Item("S")->Range("A1")->Value(), host::Value(1.0));
        again->Close(false);
    }
}

// Column elements that overlap: the one starting further right wins, and of those starting in the same column
// the later; however many span the whole sheet.
TEST_F(BookFiles, OverlappingColumnElementsLetTheLaterWin) {
    std::string spanning;
    for (int i = 0; i < 3; ++i) spanning += R"(<col min="1" max="16384" width=")" + std::to_string(8 + i) + R"("/>)";
    std::ofstream(Path("cols.xlsx"), std::ios::binary) << io_test::MinimalWorkbook(
        R"(<cols><col min="9" max="12" width="7" customWidth="1"/><col min="1" max="10" width="5" customWidth="1"/>)"
        R"(<col min="3" max="4" width="20" customWidth="1"/>)" +
        spanning + "</cols><sheetData/>");
    auto sheet = app->Workbooks()->Open(Path("cols.xlsx"))->Sheets()->Item("S");
    const std::pair<const char*, double> widths[] = {{"A1", 10}, {"B1", 10}, {"C1", 20}, {"D1", 20},
                                                     {"H1", 10}, {"I1", 7},  {"L1", 7},  {"XFD1", 10}};
    for (const auto& [cell, width] : widths) EXPECT_EQ(sheet->Range(cell)->ColumnWidth(), host::Value(width)) << cell;
}

TEST_F(BookFiles, SaveAsWritesWhatReadsBackUnderAnyName) {
    auto book = app->Workbooks()->Add();
    auto sheet = book->Sheets()->Item(1);
    sheet->SetName("比較⇔");
    sheet->Range("A1")->SetValue("品名");
    sheet->Range("B1")->SetValue(2.5);
    sheet->Range("C1")->SetFormula("=B1*2");
    sheet->Range("A1")->Interior()->SetColorIndex(6);
    sheet->Range("B1")->Font()->SetBold(true);
    sheet->Range("A2:B3")->Merge();
    sheet->Range("C5")->AddComment("メモ");
    sheet->Range("A1")->SetName("zvk⇔");
    // Working copies are saved in the normal format under a legacy name: the file is told by its content.
    std::string copy = Path("tmp1_quorlex.xls");
    book->SaveAs(copy, -4143);
    EXPECT_EQ(book->Name(), "tmp1_quorlex.xls");
    book->Close(false);

    auto again = app->Workbooks()->Open(copy);
    auto s = again->Sheets()->Item("比較⇔");
    EXPECT_EQ(s->Range("A1")->Value(), host::Value("品名"));
    EXPECT_EQ(s->Range("C1")->Formula(), "=B1*2");
    EXPECT_EQ(s->Range("C1")->Value(), host::Value(5.0));
    EXPECT_EQ(s->Range("A1")->Interior()->ColorIndex(), host::Value(6));
    EXPECT_EQ(s->Range("B1")->Font()->Bold(), host::Value(true));
    EXPECT_EQ(s->Range("A2")->MergeArea()->Address(), "$A$2:$B$3");
    ASSERT_NE(s->Range("C5")->Comment(), nullptr);
    EXPECT_EQ(s->Range("C5")->Comment()->Text(), "メモ");
    auto named = again->Names()->Item("zvk⇔")->RefersToRange();
    EXPECT_EQ(named->Worksheet()->Name(), "比較⇔");
    EXPECT_EQ(named->Address(), "$A$1");
}

// Saving replaces regular files only: a pipe, a device node or a folder under the name stays as it is.
TEST_F(BookFiles, SavingNeverReplacesAPipeOrAFolder) {
    ASSERT_EQ(::mkfifo(Path("pipe.xlsx").c_str(), 0600), 0);
    fs::create_directory(Path("folder.xlsx"));
    auto book = app->Workbooks()->Add();
    for (const char* name : {"pipe.xlsx", "folder.xlsx"}) {
        SCOPED_TRACE(name);
        try {
            book->SaveCopyAs(Path(name));
            ADD_FAILURE() << "saved";
        } catch (const host::Error& e) {
            EXPECT_EQ(e.Number(), host::kErrMethodFailed);
            EXPECT_NE(e.Description().find("not a regular file"), std::string::npos) << e.Description();
        }
    }
    EXPECT_EQ(fs::symlink_status(Path("pipe.xlsx")).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_directory(Path("folder.xlsx")));
    EXPECT_TRUE(fs::is_empty(dir / "folder.xlsx"));
}

TEST_F(BookFiles, ConditionalFormatsTheAddInPutsOnSurviveSavingAndOpening) {
    auto book = app->Workbooks()->Add();
    auto sheet = book->Sheets()->Item(1);
    sheet->Range("A1")->Select();
    auto rule = sheet->Range("A1:B2")->FormatConditions()->Add(host::xlExpression, std::nullopt, "=A1<>$C$1");
    rule->Interior()->SetColorIndex(6);
    auto between = sheet->Range("D1:D3")->FormatConditions()->Add(host::xlCellValue, host::xlBetween, "=1", "=5");
    between->Font()->SetColorIndex(3);
    book->SaveAs(Path("marked.xlsx"));
    book->Close(false);

    auto again = app->Workbooks()->Open(Path("marked.xlsx"));
    auto s = again->Sheets()->Item(1);
    s->Range("A1")->Select();
    auto conditions = s->Range("A1:B2")->FormatConditions();
    ASSERT_EQ(conditions->Count(), 1);
    EXPECT_EQ(conditions->Item(1)->Type(), host::xlExpression);
    EXPECT_EQ(conditions->Item(1)->Formula1(), "=A1<>$C$1");
    EXPECT_EQ(conditions->Item(1)->Interior()->ColorIndex(), host::Value(6));
    auto second = s->Range("D1:D3")->FormatConditions();
    ASSERT_EQ(second->Count(), 1);
    EXPECT_EQ(second->Item(1)->Operator(), host::xlBetween);
    EXPECT_EQ(second->Item(1)->Formula2(), "=5");
    EXPECT_EQ(second->Item(1)->Font()->ColorIndex(), host::Value(3));
}

TEST_F(BookFiles, TwoBooksOfOneFileNameCannotBeOpenTogether) {
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    fs::copy_file(io_test::FixturePath("openpyxl_chart.xlsx"), dir / "a" / "same.xlsx");
    fs::copy_file(io_test::FixturePath("openpyxl_chart.xlsx"), dir / "b" / "same.xlsx");
    app->Workbooks()->Open((dir / "a" / "same.xlsx").string());
    EXPECT_HOST_ERROR(app->Workbooks()->Open((dir / "b" / "same.xlsx").string()), host::kErrMethodFailed);
    EXPECT_EQ(app->Workbooks()->Count(), 1);
}

TEST_F(BookFiles, BadFilesFailWithTheHostErrorAndOpenNothing) {
    {
        std::ofstream(Path("notes.xlsx")) << "just text";
        std::ofstream(Path("damaged.xlsx"), std::ios::binary)
            << io_test::MinimalWorkbook(R"(<sheetData><row r="nan"><c><v>1</v></c></row></sheetData>)");
    }
    for (const std::string& path :
         {Path("missing.xlsx"), Path("notes.xlsx"), io_test::FixturePath("legacy.xls"), Path("damaged.xlsx")}) {
        auto raised = test::Raised([&] { app->Workbooks()->Open(path); });
        EXPECT_EQ(raised.number, host::kErrMethodFailed) << path;
        EXPECT_NE(raised.description.find(path), std::string::npos)
            << "the message names the file: " << raised.description;
    }
    EXPECT_EQ(app->Workbooks()->Count(), 0);
}

TEST_F(BookFiles, ChartsAndConditionalFormatsOfTheFileSurviveSavingUnderANewName) {
    fs::copy_file(io_test::FixturePath("openpyxl_chart.xlsx"), dir / "in.xlsx");
    auto book = app->Workbooks()->Open(Path("in.xlsx"));
    book->Sheets()->Item(1)->Range("A1")->SetValue(42);
    book->SaveAs(Path("out.xlsx"));
    auto zip = sim::io::ZipReader::OpenBuffer([&] {
        std::ifstream in(Path("out.xlsx"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    bool chart = false;
    for (const auto& n : zip.Names()) chart = chart || n.find("charts/chart") != std::string::npos;
    EXPECT_TRUE(chart);
    auto doc = sim::io::ReadWorkbookFile(Path("out.xlsx"));
    EXPECT_EQ(doc.sheets[0].cells.front().value, host::Value(42.0));
    // The input file is untouched.
    EXPECT_EQ(sim::io::ReadWorkbookFile(Path("in.xlsx")).sheets[0].cells.front().value, host::Value(1.0));

    auto features = app->Workbooks()->Open(io_test::FixturePath("openpyxl_features.xlsx"));
    features->SaveCopyAs(Path("features.xlsx"));
    auto saved = sim::io::ReadWorkbookFile(Path("features.xlsx"));
    EXPECT_EQ(saved.sheets[0].conditional_formats.size(), 2u);
    EXPECT_EQ(saved.sheets[0].views.at(0).zoom, 85);
}

// A working copy is saved under a name and at once again under the same name. Saved again with nothing changed,
// the file already holds the book; any change since, to the book, its view or the file, writes it anew.
TEST_F(BookFiles, SavingAgainRewritesTheFileOnlyWhenSomethingChanged) {
    auto inode = [](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const std::string path = Path("tmp1 O'Brien 作業.xls");
    auto book = app->Workbooks()->Add();
    auto sheet = book->Sheets()->Item(1);
    sheet->Range("A1")->SetValue(1.0);
    struct Case {
        const char* change;
        std::function<void()> make;
        bool rewritten;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a cell", [&] { sheet->Range("A1")->SetValue(2.0); }, true},
        {"a cell, then marked as saved",
         [&] {
             sheet->Range("A1")->SetValue(3.0);
             book->SetSaved(true);
         },
         true},
        {"a column's width", [&] { sheet->Range("B:B")->SetColumnWidth(20); }, true},
        {"the selection", [&] { sheet->Range("C3")->Select(); }, true},
        {"the file, by another program", [&] { std::ofstream(path, std::ios::binary | std::ios::app) << "x"; }, true},
        {"nothing again", [] {}, false},
    };
    book->SaveAs(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const auto before = inode(path);
        c.make();
        book->SaveAs(path, -4143);
        EXPECT_EQ(inode(path) != before, c.rewritten);
    }
    book->Close(false);
    auto again = app->Workbooks()->Open(path);
    EXPECT_EQ(again->Sheets()->Item(1)->Range("A1")->Value(), host::Value(3.0));
    EXPECT_EQ(again->Sheets()->Item(1)->Range("B1")->ColumnWidth(), host::Value(20.0));
}

}  // namespace
