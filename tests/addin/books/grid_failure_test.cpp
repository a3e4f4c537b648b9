// A comparison whose grid of comparison formulas cannot be written or read has found nothing: the user is told
// so, no report is left behind, nothing is marked, and the host is given back as it was. It never reads as a
// comparison without differences.
#include "addin/books/report_fixture.h"
#include "sim/faults/fault_host.h"
#include "support/addin_host.h"

namespace {

using sim::faults::FaultSwitch;

struct Case {
    std::string command;
    std::vector<std::string> path;
    bool sheets;  // a sheet mode (the partner picked from the sheet-mode dialog) or a book mode
};

class GridFailureTest : public ::testing::TestWithParam<const char*> {};

TEST_P(GridFailureTest, TheRunStopsWithTheHostsErrorAndLeavesNoReportAndNoMark) {
    const std::string member = GetParam();
    const Case cases[] = {
        {"book report", report_test::kBookReport, false},
        {"fixed marking of books", report_test::kFixedBooks, false},
        {"sheet report", report_test::kSheetReport, true},
        {"fixed marking of sheets", report_test::kFixedSheetsTwoWay, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        auto fault_switch = std::make_shared<FaultSwitch>();
        test::AddInHost h(fault_switch);
        // Two books of the same sheet names that differ in B2; the second is the partner.
        auto first = h.AddBook({"売上"});
        h.Fill(first->Sheets()->Item(1), "A1", {{"品目", "数"}, {"りんご", 3}});
        first->SaveAs((h.Folder() / "旧 版.xlsx").string());
        auto second = h.AddBook({"売上"});
        h.Fill(second->Sheets()->Item(1), "A1", {{"品目", "数"}, {"りんご", 4}});
        second->SaveAs((h.Folder() / "Bob's.xlsx").string());
        first->Activate();
        const long books = h.app->Workbooks()->Count();
        if (c.sheets)
            h.user().Click("UserForm1", "Label2").ChooseFile(second->FullName()).Pick("売上");
        else
            h.user().Click("UserForm2", "Label8");
        h.user().Press(host::vbOK);

        fault_switch->FailMember(member);
        h.Click(c.path);
        fault_switch->Disarm();

        auto boxes = h.Messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "[ZVK] エラー発生 ");
        EXPECT_EQ(boxes[0].text,
                  "【 中止 】 差異セルを求められないため、比較を中止しました　\r\n\r\n1004 : injected fault: " +
                      member);
        // No report, no working copy: the books open are the user's two.
        EXPECT_EQ(h.app->Workbooks()->Count(), books);
        for (const auto& book : {first, second})
            EXPECT_EQ(h.CellsFilled(book->Sheets()->Item(1), "A1:C3", 38), std::vector<std::string>{});
        EXPECT_TRUE(h.app->ScreenUpdating());
        EXPECT_TRUE(h.app->EnableEvents());
        EXPECT_TRUE(h.ScriptLeftovers().empty());
    }
}

// The grid written over the compared area, and the differing cells read from it.
INSTANTIATE_TEST_SUITE_P(GridSteps, GridFailureTest, ::testing::Values("Range.FormulaLocal", "Range.SpecialCells"));

}  // namespace
