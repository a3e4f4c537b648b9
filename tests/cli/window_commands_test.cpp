// The three-table form and the window tools from the command line: `quorlex sheets --mode three-table`, and the
// shipped script that jumps from a report line and lists where the windows and their jump marks stand.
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
    auto dir = fs::temp_directory_path() / ("quorlex_windows_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace

// The saved form holds both sheets and the difference table; the count is of the table's marked cells.
TEST(ThreeTableCommand, SavesTheFormAndCountsTheMarkedDifferences) {
    auto dir = FreshDir("three_table");
    cli::CompareOptions options;
    options.first = (Examples() / "sales_v1.xlsx").string() + ":売上";
    options.second = (Examples() / "sales_v2.xlsx").string() + ":売上";
    options.mode = "three-table";
    options.output_dir = (dir / "out").string();
    options.documents_dir = (dir / "docs").string();
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunSheetsCommand(options, out, err), 1) << err.str();
    EXPECT_NE(out.str().find("3 cell(s) of the difference table marked as differing"), std::string::npos) << out.str();
    const auto saved = dir / "out" / "sales_v1_three_table.xlsx";
    ASSERT_TRUE(fs::exists(saved)) << out.str();

    cli::ConnectedHost host;
    auto book = host.app()->Workbooks()->Open(saved.string());
    auto sheet = book->Sheets()->Item(1);
    EXPECT_EQ(sheet->Name(), "≠B(外_sales_v2.xlsx-売上");
    EXPECT_EQ(sheet->Range("zvk_C")->Address(), "$A$17:$E$24");
    std::vector<std::string> marked;
    for (const auto& cell : cli::ReadSheetView(sheet, "A17:E24").cells)
        if (cell.conditional) marked.push_back(cell.address);
    EXPECT_EQ(marked, (std::vector<std::string>{"C19", "E19", "A23"}));
    EXPECT_EQ(sheet->Range("C19")->Value(), host::Value(-90.0));

    options.mode = "three-tables";
    std::ostringstream out2, err2;
    EXPECT_EQ(cli::RunSheetsCommand(options, out2, err2), 2);
    EXPECT_EQ(err2.str(), "quorlex sheets: --mode must be one-way, two-way, copy-sheet, three-row or three-table\n");
}

// The shipped example: after "JP " on a report line, the report and both compared sheets show the line's cell
// under a jump mark.
TEST(WindowScript, TheJumpExampleShowsTheMarkInAllThreeWindows) {
    auto dir = FreshDir("jump");
    fs::create_directory_symlink(Examples(), dir / "examples");
    std::ifstream file(Examples() / "jump.qxs");
    std::stringstream text;
    text << file.rdbuf();
    const auto previous = fs::current_path();
    fs::current_path(dir);
    std::vector<std::string> after_jump;
    try {
        cli::ConnectedHost host;
        host.host().app().Platform()->SetDocumentsFolder((dir / "docs").string());
        cli::ScriptRunner runner(host);
        runner.Run(cli::ParseSessionScript(text.str()));
        bool jumped = false;
        for (const auto& i : host.user().GetTranscript()) {
            if (i.kind == "Click" && i.text == "JP ") jumped = true;
            if (jumped && i.kind == "Window") after_jump.push_back(i.text);
        }
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    fs::current_path(previous);
    ASSERT_EQ(after_jump.size(), 3u);
    EXPECT_NE(after_jump[0].find(" sheet Sheet1 cell A5 "), std::string::npos) << after_jump[0];
    EXPECT_NE(after_jump[0].find(" mark A5"), std::string::npos) << after_jump[0];
    for (int i : {1, 2}) {
        EXPECT_NE(after_jump[i].find(" sheet 売上 cell C3 "), std::string::npos) << after_jump[i];
        EXPECT_NE(after_jump[i].find(" mark C3"), std::string::npos) << after_jump[i];
    }
    EXPECT_EQ(after_jump[1].rfind("sales_v1.xlsx normal at ", 0), 0u) << after_jump[1];
}
