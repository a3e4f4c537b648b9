#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/compare_commands.h"
#include "cli/connected_host.h"
#include "cli/sheet_view.h"
#include "host/host.h"

namespace fs = std::filesystem;

namespace {
std::string Example(const std::string& name) { return std::string(QUORLEX_SOURCE_DIR) + "/examples/" + name; }

fs::path FreshDir(const std::string& name) {
    auto dir = fs::temp_directory_path() / ("quorlex_cli_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
}  // namespace

// The copy-sheet mode keeps the partner's values in the start book, so the saved book shows its marks alone.
TEST(CompareCommands, CopySheetMarksTheDifferencesAndTheSavedBookStillShowsThem) {
    auto dir = FreshDir("copy");
    cli::CompareOptions options;
    options.first = Example("sales_v1.xlsx") + ":売上";
    options.second = Example("sales_v2.xlsx") + ":売上";
    options.mode = "copy-sheet";
    options.output_dir = (dir / "out").string();
    options.documents_dir = (dir / "docs").string();
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunSheetsCommand(options, out, err), 1) << err.str();
    EXPECT_NE(out.str().find("4 differing cell(s)"), std::string::npos) << out.str();
    ASSERT_TRUE(fs::exists(dir / "out" / "sales_v1.xlsx"));

    cli::ConnectedHost host;
    auto book = host.app()->Workbooks()->Open((dir / "out" / "sales_v1.xlsx").string());
    auto view = cli::ReadSheetView(book->Sheets()->Item("売上"), "A1:E8");
    std::vector<std::string> marked;
    for (const auto& cell : view.cells)
        if (cell.conditional) marked.push_back(cell.address + "=" + std::to_string(*cell.fill));
    // 1010 against 1100, its total, empty against 0, empty against a new branch; not the case-only "Q1 review".
    EXPECT_EQ(marked, (std::vector<std::string>{"C3=6", "E3=6", "D6=6", "A7=6"}));
}

TEST(CompareCommands, BadInputIsAUsageErrorAndInputsAreNeverWritten) {
    auto dir = FreshDir("bad");
    std::ostringstream out, err;
    cli::CompareOptions options;
    options.first = Example("sales_v1.xlsx");
    options.second = Example("sales_v2.xlsx");
    options.mode = "sideways";
    options.output_dir = dir.string();
    EXPECT_EQ(cli::RunSheetsCommand(options, out, err), 2);

    options.mode = "two-way";
    options.first = (dir / "missing.xlsx").string();
    EXPECT_EQ(cli::RunSheetsCommand(options, out, err), 2);

    auto before = fs::last_write_time(Example("sales_v1.xlsx"));
    auto before_partner = fs::last_write_time(Example("sales_v2.xlsx"));
    options.first = Example("sales_v1.xlsx") + ":売上";
    options.second = Example("sales_v2.xlsx") + ":売上";
    options.output_dir = Example("");  // the inputs' own folder
    options.documents_dir = (dir / "docs").string();
    EXPECT_EQ(cli::RunSheetsCommand(options, out, err), 2);
    EXPECT_NE(err.str().find("not writing over the input file"), std::string::npos) << err.str();
    EXPECT_EQ(fs::last_write_time(Example("sales_v1.xlsx")), before);
    // The partner was opened by the add-in through its file dialog, not by the command line: still an input.
    EXPECT_EQ(fs::last_write_time(Example("sales_v2.xlsx")), before_partner);
}

TEST(CompareCommands, SplitsBookSheetAndRange) {
    auto s = cli::SplitBookSheet("dir/book.xlsx:売上!B2:C9", true);
    EXPECT_EQ(s.book, "dir/book.xlsx");
    EXPECT_EQ(s.sheet, "売上");
    EXPECT_EQ(s.range, "B2:C9");
    EXPECT_EQ(cli::SplitBookSheet("book.xlsx", false).sheet, "");
}
