// What we write opens in LibreOffice: it converts our files without complaint and shows their contents.
// Skipped, with a notice, where LibreOffice is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "full_book.h"
#include "minimal_package.h"
#include "sim/io/xlsx_reader.h"
#include "sim/io/xlsx_writer.h"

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
