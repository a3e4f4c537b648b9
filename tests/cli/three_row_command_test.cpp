// The three-row sheet from the command line: built and saved by `quorlex sheets --mode three-row`, and realigned
// by the shipped session script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/compare_commands.h"
#include "cli/connected_host.h"
#include "cli/script_runner.h"
#include "cli/session_script.h"
#include "cli/sheet_view.h"
#include "host/host.h"

namespace fs = std::filesystem;

namespace {

fs::path Examples() { return fs::path(QUORLEX_SOURCE_DIR) / "examples"; }

fs::path FreshDir(const std::string& name) {
    auto dir = fs::temp_directory_path() / ("quorlex_three_row_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The cells of a saved three-row sheet that show a conditional fill.
std::vector<std::string> MarkedCells(const fs::path& file) {
    cli::ConnectedHost host;
    auto book = host.app()->Workbooks()->Open(file.string());
    std::vector<std::string> marked;
    for (const auto& cell : cli::ReadSheetView(book->Sheets()->Item(1), "").cells)
        if (cell.conditional) marked.push_back(cell.address);
    return marked;
}

}  // namespace

TEST(ThreeRowCommand, BuildsTheThreeRowBookIntoTheOutputFolderAndLeavesTheSourcesAlone) {
    auto dir = FreshDir("sheets");
    const auto v1 = Examples() / "staff_v1.xlsx";
    const auto v2 = Examples() / "staff_v2.xlsx";
    const auto v1_time = fs::last_write_time(v1), v2_time = fs::last_write_time(v2);
    cli::CompareOptions options;
    options.first = v1.string() + ":名簿";
    options.second = v2.string() + ":名簿";
    options.mode = "three-row";
    options.output_dir = (dir / "out").string();
    options.documents_dir = (dir / "docs").string();
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunSheetsCommand(options, out, err), 1) << err.str();
    // From the inserted row on every triple pairs the wrong rows: all but one start cell of rows 10 to 19 differ.
    EXPECT_NE(out.str().find("15 start cell(s) marked"), std::string::npos) << out.str();
    const auto saved = dir / "out" / "staff_v1_three_row.xlsx";
    ASSERT_TRUE(fs::exists(saved)) << out.str();
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "out"), fs::directory_iterator{}), 1);
    EXPECT_EQ(fs::last_write_time(v1), v1_time);
    EXPECT_EQ(fs::last_write_time(v2), v2_time);

    cli::ConnectedHost host;
    auto book = host.app()->Workbooks()->Open(saved.string());
    EXPECT_EQ(book->Sheets()->Item(1)->Name(), "≠B(外_staff_v2.xlsx-名簿");
    EXPECT_EQ(book->Sheets()->Item(1)->Range("A11")->Value(), host::Value(1010.0));
}

// The shipped example: build, then one downward adjustment at the first shifted triple. Only the inserted row and
// the changed extension stay marked.
TEST(ThreeRowCommand, TheExampleScriptRealignsTheInsertedRow) {
    auto dir = FreshDir("script");
    fs::create_directory_symlink(Examples(), dir / "examples");
    fs::create_directories(dir / "out" / "examples");
    std::ifstream file(Examples() / "three_row.qxs");
    std::stringstream text;
    text << file.rdbuf();
    const auto previous = fs::current_path();
    fs::current_path(dir);
    try {
        cli::ConnectedHost host;
        host.host().app().Platform()->SetDocumentsFolder((dir / "docs").string());
        cli::ScriptRunner runner(host);
        runner.Run(cli::ParseSessionScript(text.str()));
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    fs::current_path(previous);
    EXPECT_EQ(MarkedCells(dir / "out" / "examples" / "three_row.xlsx"),
              (std::vector<std::string>{"A10", "B10", "C10", "D10", "A11", "B11", "C11", "D11", "D16", "D17"}));
}
