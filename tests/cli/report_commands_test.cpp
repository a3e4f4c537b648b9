// `quorlex report` and `quorlex mark` on books written by another program.
#include "cli/report_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/connected_host.h"
#include "host/host.h"

namespace fs = std::filesystem;

namespace {

std::string Fixture(const std::string& name) {
    return std::string(QUORLEX_SOURCE_DIR) + "/tests/fixtures/books/" + name;
}
std::string Example(const std::string& name) { return std::string(QUORLEX_SOURCE_DIR) + "/examples/" + name; }
std::string Story(const std::string& name) {
    return std::string(QUORLEX_SOURCE_DIR) + "/tests/fixtures/stories/" + name;
}

class ReportCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quorlex_cli_report_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    template <class Options> Options With(const std::string& first, const std::string& second) {
        Options o;
        o.first = first;
        o.second = second;
        o.documents_dir = (dir_ / "docs").string();
        return o;
    }
    std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The own fills (colour index) of the cells of a block in a saved book.
    std::vector<std::string> Filled(const fs::path& file, const std::string& sheet, const std::string& block) {
        cli::ConnectedHost host;
        auto range = host.app()->Workbooks()->Open(file.string())->Sheets()->Item(sheet)->Range(block);
        std::vector<std::string> cells;
        for (long r = 1; r <= range->RowsCount(); ++r)
            for (long c = 1; c <= range->ColumnsCount(); ++c) {
                auto cell = range->Cells(r, c);
                auto color = cell->Interior()->ColorIndex();
                if (color.IsNumber() && color.Number() == 38) {
                    host::AddressOptions relative;
                    relative.row_absolute = relative.column_absolute = false;
                    cells.push_back(cell->Address(relative));
                }
            }
        return cells;
    }
    fs::path dir_;
};

TEST_F(ReportCommandsTest, TheBookReportListsEachPairAndEverySheetWithoutPartner) {
    auto options = With<cli::ReportOptions>(Fixture("quarter_v1.xlsx"), Fixture("quarter_v2.xlsx"));
    options.output = (dir_ / "out" / "report.xlsx").string();
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunReportCommand(options, out, err), 1) << err.str();
    EXPECT_TRUE(fs::exists(dir_ / "out" / "report.xlsx"));
    auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 5u) << out.str();
    EXPECT_EQ(lines[0].rfind("saved the report -> ", 0), 0u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
              (std::vector<std::string>{"集計 <> 集計: 2 differing cell(s)", "O'Brien <> O'Brien: 1 differing cell(s)",
                                        "作業 (book 1, hidden): no partner", "追加 (book 2): no partner"}));

    options.json = true;
    std::ostringstream json, json_err;
    EXPECT_EQ(cli::RunReportCommand(options, json, json_err), 1) << json_err.str();
    EXPECT_EQ(Lines(json.str()),
              (std::vector<std::string>{
                  R"({"address":"B2","book1_sheet":"集計","book2_sheet":"集計","value1":120.0,"value2":125.0})",
                  R"({"address":"B4","book1_sheet":"集計","book2_sheet":"集計","value1":200.0,"value2":205.0})",
                  R"({"address":"B2","book1_sheet":"O'Brien","book2_sheet":"O'Brien","value1":7.0,"value2":"#N/A"})",
                  R"({"book":1,"unpaired_sheet":"作業","visible":false})",
                  R"({"book":2,"unpaired_sheet":"追加","visible":true})",
              }));
}

TEST_F(ReportCommandsTest, SheetReportAndIdenticalBooks) {
    // One sheet of each book, on the shipped examples: empty against 0 differs, a case-only change does not.
    auto sheets = With<cli::ReportOptions>(Example("sales_v1.xlsx") + ":売上", Example("sales_v2.xlsx") + ":売上");
    sheets.output = (dir_ / "sheet.xlsx").string();
    sheets.json = true;
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunReportCommand(sheets, out, err), 1) << err.str();
    auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 4u) << out.str();
    EXPECT_EQ(lines[2], R"({"address":"D6","book1_sheet":"売上","book2_sheet":"売上","value1":null,"value2":0.0})");
    EXPECT_EQ(lines[3], R"({"address":"A7","book1_sheet":"売上","book2_sheet":"売上","value1":null,"value2":"仙台"})");

    fs::create_directories(dir_ / "copy");
    fs::copy_file(Example("sales_v1.xlsx"), dir_ / "copy" / "sales_v1.xlsx");
    auto same = With<cli::ReportOptions>(Example("sales_v1.xlsx"), (dir_ / "copy" / "sales_v1.xlsx").string());
    same.output = (dir_ / "same.xlsx").string();
    std::ostringstream same_out, same_err;
    EXPECT_EQ(cli::RunReportCommand(same, same_out, same_err), 0) << same_err.str();
    EXPECT_NE(same_out.str().find("売上 <> 売上: no difference"), std::string::npos) << same_out.str();
    EXPECT_NE(same_out.str().find("メモ <> メモ: no difference"), std::string::npos) << same_out.str();
}

TEST_F(ReportCommandsTest, FixedAndTestMarkingSaveTheMarkedBooksBesideTheReport) {
    auto fixed = With<cli::MarkOptions>(Example("sales_v1.xlsx"), Example("sales_v2.xlsx"));
    fixed.how = "fixed";
    fixed.output_dir = (dir_ / "fixed").string();
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunMarkCommand(fixed, out, err), 1) << err.str();
    EXPECT_TRUE(fs::exists(dir_ / "fixed" / "quorlex-report.xlsx"));
    EXPECT_EQ(Filled(dir_ / "fixed" / "sales_v1.xlsx", "売上", "A1:E8"),
              (std::vector<std::string>{"C3", "E3", "D6", "A7"}));
    EXPECT_EQ(Filled(dir_ / "fixed" / "sales_v2.xlsx", "メモ", "A1:B2"), (std::vector<std::string>{"B2"}));

    auto test = fixed;
    test.how = "test";
    test.output_dir = (dir_ / "test").string();
    std::ostringstream test_out, test_err;
    EXPECT_EQ(cli::RunMarkCommand(test, test_out, test_err), 1) << test_err.str();
    EXPECT_EQ(Filled(dir_ / "test" / "copy1_quorlex.xlsx", "売上", "A1:E8"),
              (std::vector<std::string>{"C3", "E3", "D6", "A7"}));
    EXPECT_FALSE(fs::exists(dir_ / "test" / "sales_v1.xlsx"));

    // Fixed marking of one sheet, one-way: only the first book is marked and saved.
    auto sheet = With<cli::MarkOptions>(Example("sales_v1.xlsx") + ":メモ", Example("sales_v2.xlsx") + ":メモ");
    sheet.how = "fixed";
    sheet.one_way = true;
    sheet.output_dir = (dir_ / "sheet").string();
    std::ostringstream sheet_out, sheet_err;
    EXPECT_EQ(cli::RunMarkCommand(sheet, sheet_out, sheet_err), 1) << sheet_err.str();
    EXPECT_EQ(Filled(dir_ / "sheet" / "sales_v1.xlsx", "メモ", "A1:B2"), (std::vector<std::string>{"B2"}));
    EXPECT_FALSE(fs::exists(dir_ / "sheet" / "sales_v2.xlsx"));
}

// Live marks between two books: both saved books carry the marks, which show while they are open together.
TEST_F(ReportCommandsTest, LiveMarkingSavesBothBooksWithMarksThatShowWhenOpenedTogether) {
    auto live = With<cli::MarkOptions>(Fixture("quarter_v1.xlsx"), Fixture("quarter_v2.xlsx"));
    live.how = "live";
    live.output_dir = (dir_ / "live").string();
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunMarkCommand(live, out, err), 1) << err.str();
    ASSERT_TRUE(fs::exists(dir_ / "live" / "quarter_v1.xlsx"));
    ASSERT_TRUE(fs::exists(dir_ / "live" / "quarter_v2.xlsx"));

    cli::ConnectedHost host;
    host.app()->Workbooks()->Open((dir_ / "live" / "quarter_v2.xlsx").string());
    auto book = host.app()->Workbooks()->Open((dir_ / "live" / "quarter_v1.xlsx").string());
    auto sheet = book->Sheets()->Item("集計");
    std::vector<std::string> marked;
    for (const char* cell : {"A1", "B1", "A2", "B2", "A3", "B3", "B4"}) {
        auto fill = sheet->Range(cell)->DisplayFormat()->Interior()->ColorIndex();
        if (fill.IsNumber() && fill.Number() != host::xlNone) marked.push_back(cell);
    }
    EXPECT_EQ(marked, (std::vector<std::string>{"B2", "B4"}));
}

// Stray cells far away (a formatted blank in the last row, a second sheet reaching column XFD) stretch the compared
// area past what the host writes at once. The comparison then fails openly: never "no difference" for a pair that
// differs, and never for the other pairs of the book.
TEST_F(ReportCommandsTest, FarCellsThatTheGridCannotCoverFailOpenly) {
    struct Case {
        std::string what, first, second;
    };
    const Case cases[] = {
        {"a formatted blank at D1048576", Story("blank_far_v1.xlsx"), Story("blank_far_v2.xlsx")},
        {"a wide sheet beside a differing pair", Story("wide_pair_v1.xlsx"), Story("wide_pair_v2.xlsx")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = dir_ / fs::path(c.first).stem();
        auto report = With<cli::ReportOptions>(c.first, c.second);
        report.output = (folder / "report.xlsx").string();
        std::ostringstream out, err;
        EXPECT_EQ(cli::RunReportCommand(report, out, err), 2);
        EXPECT_NE(err.str().find("[ZVK] エラー発生"), std::string::npos) << err.str();
        EXPECT_EQ(out.str().find("no difference"), std::string::npos) << out.str();
        EXPECT_FALSE(fs::exists(folder / "report.xlsx"));

        auto mark = With<cli::MarkOptions>(c.first, c.second);
        mark.how = "fixed";
        mark.output_dir = (folder / "marked").string();
        std::ostringstream mark_out, mark_err;
        EXPECT_EQ(cli::RunMarkCommand(mark, mark_out, mark_err), 2);
        EXPECT_NE(mark_err.str().find("[ZVK] エラー発生"), std::string::npos) << mark_err.str();
        EXPECT_FALSE(fs::exists(folder / "marked"));
    }
}

TEST_F(ReportCommandsTest, UsageErrorsRefusalsAndInputsAreStatusTwo) {
    struct Case {
        std::string what, first, second, output, expected_in_err;
    };
    const std::string v1 = Example("sales_v1.xlsx"), v2 = Example("sales_v2.xlsx");
    const Case cases[] = {
        {"a missing book", v1, (dir_ / "無い.xlsx").string(), (dir_ / "r.xlsx").string(), "no such workbook file"},
        {"a sheet on one side only", v1 + ":売上", v2, (dir_ / "r.xlsx").string(), "both as BOOK:SHEET"},
        {"the report over an input", v1, v2, v2, "not writing over the input file"},
        {"one book twice (the add-in refuses)", v1, v1, (dir_ / "r.xlsx").string(), "同一のブックです"},
        {"one sheet twice (the add-in refuses)", v1 + ":売上", v1 + ":売上", (dir_ / "r.xlsx").string(),
         "異なるシートを指定してから、実行してください"},
    };
    const auto before = fs::last_write_time(v2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto options = With<cli::ReportOptions>(c.first, c.second);
        options.output = c.output;
        std::ostringstream out, err;
        EXPECT_EQ(cli::RunReportCommand(options, out, err), 2);
        EXPECT_NE(err.str().find(c.expected_in_err), std::string::npos) << err.str();
    }
    EXPECT_EQ(fs::last_write_time(v2), before);

    auto live_sheets = With<cli::MarkOptions>(v1 + ":売上", v2 + ":売上");
    live_sheets.how = "live";
    live_sheets.output_dir = dir_.string();
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunMarkCommand(live_sheets, out, err), 2);
    EXPECT_NE(err.str().find("marks whole books"), std::string::npos) << err.str();
}

}  // namespace
