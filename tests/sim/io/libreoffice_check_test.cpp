// What we write opens in LibreOffice: it converts our files without complaint and shows their contents.
// Skipped, with a notice, where LibreOffice is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "book_contents.h"
#include "full_book.h"
#include "host/constants.h"
#include "minimal_package.h"
#include "sim/io/xlsx_file_service.h"
#include "sim/io/xlsx_reader.h"
#include "sim/io/xlsx_writer.h"
#include "support/sim_fixture.h"

namespace fs = std::filesystem;

namespace {

bool HaveLibreOffice() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

// Converts a workbook to HTML with a fresh profile; returns the page, or "" when the conversion failed.
std::string ConvertToHtml(const fs::path& workbook) {
    fs::path dir = workbook.parent_path();
    std::string command = "cd '" + dir.string() + "' && timeout 120 soffice -env:UserInstallation=file://" +
                          (dir / "profile").string() + " --headless --convert-to html --outdir '" + dir.string() +
                          "' '" + workbook.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return "";
    std::ifstream in(dir / (workbook.stem().string() + ".html"));
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(LibreOffice, OpensWhatWeWrite) {
    if (!HaveLibreOffice()) GTEST_SKIP() << "soffice is not installed (apt-get install libreoffice-calc-nogui)";
    fs::path dir = fs::temp_directory_path() / ("quorlex-lo-check-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Our full book, and a book from another program after our load and save.
    sim::io::WriteWorkbookFile(io_test::FullBook(), (dir / "ours.xlsx").string());
    sim::io::WriteWorkbookFile(sim::io::ReadWorkbookFile(io_test::FixturePath("openpyxl_features.xlsx")),
                               (dir / "resaved.xlsx").string());
    std::string ours = ConvertToHtml(dir / "ours.xlsx");
    EXPECT_NE(ours.find("品名"), std::string::npos);
    EXPECT_NE(ours.find("1.5"), std::string::npos);
    EXPECT_NE(ours.find("赤い字"), std::string::npos);
    std::string resaved = ConvertToHtml(dir / "resaved.xlsx");
    EXPECT_NE(resaved.find("りんご"), std::string::npos);
    EXPECT_NE(resaved.find("結合"), std::string::npos);
    fs::remove_all(dir);
}

namespace {

// A fresh LibreOffice profile that recalculates every file it loads.
void WriteRecalculatingProfile(const fs::path& profile) {
    fs::create_directories(profile / "user");
    std::ofstream(profile / "user" / "registrymodifications.xcu") << R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)";
}

// LibreOffice's reading of each file, as it saves it again.
bool ConvertAll(const fs::path& dir, const std::vector<fs::path>& files) {
    std::string command = "cd '" + dir.string() + "' && timeout 300 soffice -env:UserInstallation=file://" +
                          (dir / "profile").string() + " --headless --convert-to xlsx --outdir '" +
                          (dir / "lo").string() + "'";
    for (const auto& f : files) command += " '" + f.string() + "'";
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

// LibreOffice reads a book we opened and saved as it reads the book itself: the same results (it recalculates
// both), formulas, array ranges and conditional formats on the same ranges. Results of references into another
// book are left out: LibreOffice cannot open the other book and keeps what each file says.
TEST(LibreOffice, ReadsOurSaveAsTheBookItself) {
    if (!HaveLibreOffice()) GTEST_SKIP() << "soffice is not installed (apt-get install libreoffice-calc-nogui)";
    fs::path dir = fs::temp_directory_path() / ("quorlex-lo-same-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "lo");
    WriteRecalculatingProfile(dir / "profile");
    test::SimFixture f;
    sim::io::InstallXlsxFiles(f.host.services());
    std::vector<std::string> writers = {"openpyxl", "xlsxwriter"};
    std::vector<fs::path> files;
    for (const auto& w : writers) {
        fs::copy_file(io_test::FixturePath(w + "_lossless.xlsx"), dir / ("theirs_" + w + ".xlsx"));
        auto book = f.app->Workbooks()->Open(io_test::FixturePath(w + "_lossless.xlsx"));
        book->SaveCopyAs((dir / ("ours_" + w + ".xlsx")).string());
        book->Close(false);
        files.push_back(dir / ("theirs_" + w + ".xlsx"));
        files.push_back(dir / ("ours_" + w + ".xlsx"));
    }
    // Rules over a whole column and the whole sheet, as live marking adds them.
    auto book = f.AddBook({"Marks"});
    auto sheet = book->Sheets()->Item("Marks");
    sheet->Range("J1")->SetValue(1);
    sheet->Columns(10)->FormatConditions()->Add(host::xlExpression, std::nullopt, "=J1=1");
    sheet->Cells()->FormatConditions()->Add(host::xlExpression, std::nullopt, "=FALSE");
    book->SaveCopyAs((dir / "whole.xlsx").string());
    files.push_back(dir / "whole.xlsx");
    ASSERT_TRUE(ConvertAll(dir, files));

    for (const auto& w : writers) {
        SCOPED_TRACE(w);
        auto theirs = sim::io::ReadWorkbookFile((dir / "lo" / ("theirs_" + w + ".xlsx")).string());
        auto ours = sim::io::ReadWorkbookFile((dir / "lo" / ("ours_" + w + ".xlsx")).string());
        ASSERT_EQ(theirs.sheets.size(), ours.sheets.size());
        for (const auto& a : theirs.sheets) {
            SCOPED_TRACE(a.name);
            const auto* b = io_test::SheetNamed(ours, a.name);
            ASSERT_NE(b, nullptr);
            auto ca = io_test::CellsOf(theirs, a), cb = io_test::CellsOf(ours, *b);
            for (const auto& [key, cell] : ca) {
                SCOPED_TRACE(sim::io::FormatCellRef({key.first, key.second}));
                ASSERT_TRUE(cb.count(key));
                EXPECT_EQ(cell.formula, cb[key].formula);
                EXPECT_EQ(cell.array, cb[key].array);
                if (cell.formula.find('[') == std::string::npos) EXPECT_EQ(cell.value, cb[key].value);
            }
            auto ra = io_test::RulesOf(theirs, a), rb = io_test::RulesOf(ours, *b);
            ASSERT_EQ(ra.size(), rb.size());
            for (std::size_t i = 0; i < ra.size(); ++i) {
                EXPECT_EQ(ra[i].ranges, rb[i].ranges);
                EXPECT_EQ(ra[i].type, rb[i].type);
                EXPECT_EQ(ra[i].formulas, rb[i].formulas);
                EXPECT_EQ(ra[i].stop_if_true, rb[i].stop_if_true);
            }
        }
    }
    auto whole = sim::io::ReadWorkbookFile((dir / "lo" / "whole.xlsx").string());
    std::vector<std::string> ranges;
    for (const auto& r : io_test::RulesOf(whole, whole.sheets[0])) ranges.push_back(sim::io::FormatRangeList(r.ranges));
    std::sort(ranges.begin(), ranges.end());
    EXPECT_EQ(ranges, (std::vector<std::string>{"A1:XFD1048576", "J1:J1048576"}));
    fs::remove_all(dir);
}
