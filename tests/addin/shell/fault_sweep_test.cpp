// Every bound command survives any host call failing: the k-th call the add-in makes fails, for every k the
// command reaches, once with the host's error and once with another exception. Nothing may escape the click
// handler, nothing may crash, and the settings the operation frame freezes come back.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "addin/shell/command_table.h"
#include "host/format_conditions.h"
#include "sim/app/app_services.h"
#include "sim/faults/fault_host.h"
#include "sim/ui/script.h"
#include "support/addin_host.h"

namespace {

using Kind = sim::faults::FaultSwitch::Kind;
using Story = std::function<void(test::AddInHost&)>;

// Two books, the start book active with two sheets that differ in a few cells and a second book whose sheet
// differs too, shown side by side so that "the other window" is a choice.
void Books(test::AddInHost& h) {
    auto partner = h.AddBook({"相手"});
    h.Fill(partner->Sheets()->Item(1), "A1", {{1, "x", 3}, {4, 5, "=1/0"}});
    auto start = h.AddBook({"元", "先"});
    h.Fill(start->Sheets()->Item("元"), "A1", {{1, "y", 3}, {4, 6, 7}});
    h.Fill(start->Sheets()->Item("先"), "A1", {{2, "y", 3}, {4, 6}});
    h.app->Windows()->Arrange(host::xlArrangeStyleVertical);
    start->Activate();
    start->Sheets()->Item("元")->Activate();
}

Story SheetsOfOneBook() {
    return [](test::AddInHost& h) {
        Books(h);
        h.app->SetReferenceStyle(host::xlR1C1);  // a user who works in R1C1: the command switches to A1 and back
        h.user().Click("UserForm1", "Label1").Pick("先").Press(host::vbOK);
    };
}

Story SheetsOfTwoBooks() {
    return [](test::AddInHost& h) {
        Books(h);
        h.app->SetReferenceStyle(host::xlR1C1);
        h.user().Click("UserForm1", "Label3").Press(host::vbOK);
    };
}

Story RangesOfOneSheet() {
    return [](test::AddInHost& h) {
        Books(h);
        h.user().Type("=A1:B2").Type("=B1:C2").Press(host::vbOK);
    };
}

Story RangesOfTwoBooks() {
    return [](test::AddInHost& h) {
        Books(h);
        auto partner = h.app->Workbooks()->Item(1)->Name();
        h.user().Type("=A1:C2").Type("='[" + partner + "]相手'!A1:C2").Press(host::vbOK);
    };
}

// The start book with copy sheets (one hidden), and a user who deletes the first and keeps the rest.
Story CopySheetsToDelete() {
    return [](test::AddInHost& h) {
        Books(h);
        auto book = h.app->ActiveWorkbook();
        auto sheets = book->Sheets();
        sheets->Add(nullptr, sheets->Item(sheets->Count()))->SetName("⇔V(内_元");
        sheets->Add(nullptr, sheets->Item(sheets->Count()))->SetName("⇔V(外_相手");
        sheets->Item("⇔V(外_相手")->SetVisible(host::xlSheetHidden);
        sheets->Item("元")->Activate();
        h.user().Press(host::vbYes).Press(host::vbNo).Press(host::vbOK);
    };
}

// Three overlapping conditional formats around the active cell, and a user who confirms every step.
Story OverlappingFormats() {
    return [](test::AddInHost& h) {
        Books(h);
        auto sheet = h.app->ActiveSheet();
        for (const char* block : {"A1:C3", "B2:D4", "F1"})
            sheet->Range(block)->FormatConditions()->Add(host::xlExpression, std::nullopt, "=TRUE");
        sheet->Range("B2")->Select();
        h.user().Press(host::vbOK).ConfirmDialog().ConfirmDialog().ConfirmDialog().ConfirmDialog();
    };
}

// Names of each kind in the start book: on a sheet, sheet-level, a constant and a broken one.
Story BookWithNames() {
    return [](test::AddInHost& h) {
        Books(h);
        auto names = h.app->ActiveWorkbook()->Names();
        names->Add("Total", "=元!$A$1:$B$2");
        names->Add("先!Local", "=先!$C$3");
        names->Add("Rate", "=0.5");
        names->Add("Broken", "=#REF!$A$1");
    };
}

// Commands that only show one message: the click reaches the host a few times only.
bool MessageOnly(const std::string& caption) {
    static const std::set<std::string> captions = {"コマンドボタンの説明", "ヘルプ ・ 参考情報", "バージョン情報",
                                                   "アンインストール方法", "終了方法"};
    return captions.count(caption) > 0;
}

// A difference report beside the two books it compares, its first difference line selected: the jump and the
// arrows mark the line's cell in all three windows.
void ReportBesideItsBooks(test::AddInHost& h) {
    Books(h);
    const std::string start = h.app->Workbooks()->Item(2)->Name();
    const std::string partner = h.app->Workbooks()->Item(1)->Name();
    auto report = h.AddBook({"レポート"});
    h.Fill(report->Sheets()->Item(1), "B3", {{start, partner}});
    h.Fill(report->Sheets()->Item(1), "D1", {{"quorlex_SR", 40}});
    h.Fill(report->Sheets()->Item(1), "A5", {{"B1", "y", "x", "元", "相手"}, {"C2", 7, "", "元", "相手"}});
    h.app->Windows()->Arrange(host::xlArrangeStyleTiled);
    report->Sheets()->Item(1)->Range("A5")->Select();
}

// The stories the sweep runs per caption; a bound caption without one runs on the books with safe answers.
std::multimap<std::string, Story> Scenarios() {
    return {
        {"⇔ シート の連続削除", CopySheetsToDelete()},
        {"[同じ] 条件付き書式の編集", OverlappingFormats()},
        {"[連続] 条件付き書式の編集", OverlappingFormats()},
        {"▲条件付き書式の 【一括削除】", OverlappingFormats()},
        {"全範囲名情報 (ActiveBook)", BookWithNames()},
        {"[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 一方向", SheetsOfOneBook()},
        {"[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 双方向", SheetsOfOneBook()},
        {"[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 双方向", SheetsOfTwoBooks()},
        {"[ copyｼｰﾄｲﾝｻｰﾄ ] 双方向", SheetsOfOneBook()},
        {"[ ﾘｱﾙﾀｲﾑ ] 範囲間 一方向", RangesOfTwoBooks()},
        {"[ ﾘｱﾙﾀｲﾑ ] 範囲間 双方向", RangesOfOneSheet()},
        {"[確定ﾏｰｷﾝｸﾞ] 範囲間 一方向", RangesOfTwoBooks()},
        {"[確定ﾏｰｷﾝｸﾞ] 範囲間 双方向", RangesOfOneSheet()},
        {"☆ 範囲間 差異セル反転 only", RangesOfTwoBooks()},
        {"[9] ３表作成フォーム (ｼｰﾄ間)", SheetsOfOneBook()},
        {"JP ", ReportBesideItsBooks},
        {"JP ", Books},
        {"↓", ReportBesideItsBooks},
        {"品 ", ReportBesideItsBooks},
    };
}

// The host settings a command may change for a while and must give back.
struct Settings {
    bool events, screen, interactive, alerts;
    host::Value status_bar;
    long reference_style, cut_copy_mode, sheets_in_new_workbook;

    static Settings Of(const host::Ref<host::Application>& app) {
        return {app->EnableEvents(), app->ScreenUpdating(), app->Interactive(), app->DisplayAlerts(),
                app->StatusBar(),    app->ReferenceStyle(), app->CutCopyMode(), app->SheetsInNewWorkbook()};
    }
    std::string Differences(const Settings& expected) const {
        std::ostringstream out;
        if (events != expected.events) out << " EnableEvents";
        if (screen != expected.screen) out << " ScreenUpdating";
        if (interactive != expected.interactive) out << " Interactive";
        if (alerts != expected.alerts) out << " DisplayAlerts";
        if (!(status_bar == expected.status_bar)) out << " StatusBar";
        if (reference_style != expected.reference_style) out << " ReferenceStyle";
        if (cut_copy_mode != expected.cut_copy_mode) out << " CutCopyMode";
        if (sheets_in_new_workbook != expected.sheets_in_new_workbook) out << " SheetsInNewWorkbook";
        return out.str();
    }
};

// One run: a fresh host, the story, the k-th call failing (0: none). Returns what went wrong, or "".
std::string RunOnce(const std::string& caption, const Story& setup, long k, Kind kind, long* calls = nullptr) {
    auto fault_switch = std::make_shared<sim::faults::FaultSwitch>();
    test::AddInHost h(fault_switch);
    h.user().SetResponder(sim::SafeAnswers());
    setup(h);
    Settings expected = Settings::Of(h.app);
    expected.status_bar = false;  // the frame hands the status bar back to the host
    const long before = fault_switch->Calls();
    if (k > 0) fault_switch->FailCall(k, kind);
    std::string problem;
    try {
        h.embedded().app().Bars()->ClickPath(test::CaptionPath(caption));
    } catch (const sim::ScriptError& e) {
        problem = "the user could not answer: " + e.what();
    } catch (const std::exception& e) {
        problem = std::string("escaped the click handler: ") + e.what();
    }
    if (calls) *calls = fault_switch->Calls() - before;
    fault_switch->Disarm();
    if (problem.empty()) {
        auto diff = Settings::Of(h.app).Differences(expected);
        if (!diff.empty()) problem = "not restored:" + diff;
    }
    return problem;
}

std::vector<std::string> BoundCaptions() {
    addin::CommandTable table;
    addin::BindAllCommands(table);
    std::vector<std::string> bound;
    for (const auto& caption : table.Captions())
        if (table.Find(caption)) bound.push_back(caption);
    return bound;
}

// One test per bound caption, so that the test runner can spread them.
class FaultSweep : public ::testing::TestWithParam<std::string> {};

TEST_P(FaultSweep, TheCommandSurvivesAnyHostCallFailing) {
    const std::string& caption = GetParam();
    const auto scenarios = Scenarios();
    std::vector<Story> stories;
    for (auto [it, end] = scenarios.equal_range(caption); it != end; ++it) stories.push_back(it->second);
    if (stories.empty()) stories.push_back(Books);
    for (size_t s = 0; s < stories.size(); ++s) {
        SCOPED_TRACE(caption + " story " + std::to_string(s + 1));
        long calls = 0;
        ASSERT_EQ(RunOnce(caption, stories[s], 0, Kind::HostError, &calls), "");
        EXPECT_GT(calls, MessageOnly(caption) ? 2 : 10) << "the story hardly reaches the command";
        for (Kind kind : {Kind::HostError, Kind::OtherException}) {
            int reported = 0;
            for (long k = 1; k <= calls && reported < 3; ++k) {
                auto problem = RunOnce(caption, stories[s], k, kind);
                if (problem.empty()) continue;
                ++reported;
                ADD_FAILURE() << "call " << k << " of " << calls << " failing with "
                              << (kind == Kind::HostError ? "a host error" : "another exception") << ": " << problem;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BoundCommands, FaultSweep, ::testing::ValuesIn(BoundCaptions()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return "command_" + std::to_string(info.index);
                         });

}  // namespace
