// Host calls that fail where a command cannot do its work: the user hears of it, the host is left as it was,
// and nothing crashes. The fault switch makes the named member fail.
#include "sim/faults/fault_host.h"
#include "support/addin_host.h"

namespace {

using sim::faults::FaultSwitch;

class HostFailures : public ::testing::Test {
protected:
    std::shared_ptr<FaultSwitch> fault_switch = std::make_shared<FaultSwitch>();
    test::AddInHost h{fault_switch};
};

// A bar that cannot be built (or bound) is reported with the host's error, and the screen, which no operation
// frame switches back at connection, keeps updating.
TEST_F(HostFailures, AFailedBarBuildIsReportedAndLeavesTheScreenUpdating) {
    for (const char* member : {"CommandBars.Add", "CommandBarButton.Click"}) {
        SCOPED_TRACE(member);
        h.user().ClearTranscript();
        h.user().Press(host::vbOK);
        fault_switch->FailMember(member);
        h.addin().BuildCommandBar();
        fault_switch->Disarm();

        auto boxes = h.Messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "[ZVK]　コマンドバー設定時にエラーが発生しました　");
        EXPECT_EQ(boxes[0].text, "1004\r\ninjected fault: " + std::string(member));
        EXPECT_TRUE(h.app->ScreenUpdating());
        EXPECT_EQ(h.addin().ButtonBindingCount(), 0u);
    }
}

// Fixed marking and the difference selection need a comparison workbook of two sheets; when the host will not
// make one, the user is told, nothing is marked and the host's settings are as before.
TEST_F(HostFailures, RangeCodesWithoutTheirComparisonBookFailOpenly) {
    for (const std::string code : {"[確定ﾏｰｷﾝｸﾞ] 範囲間 双方向", "☆ 範囲間 差異セル反転 only"}) {
        SCOPED_TRACE(code);
        auto book = h.AddBook({"表"});
        h.Fill(book->Sheets()->Item(1), "A1", {{1, 2}, {3, 4}});
        h.Fill(book->Sheets()->Item(1), "D1", {{1, 2}, {3, 5}});
        const long books = h.app->Workbooks()->Count();
        h.user().ClearTranscript();
        h.user().Type("=A1:B2").Type("=D1:E2").Press(host::vbOK);
        fault_switch->FailMember("Application.SheetsInNewWorkbook");
        h.Click(code);
        fault_switch->Disarm();

        auto boxes = h.Messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "[ZVK] エラー発生 ");
        EXPECT_EQ(h.CellsFilled(book->Sheets()->Item(1), "A1:E2", 38), std::vector<std::string>{});
        EXPECT_EQ(h.app->Workbooks()->Count(), books);
        EXPECT_TRUE(h.app->ScreenUpdating());
        EXPECT_TRUE(h.app->EnableEvents());
        h.app->SetDisplayAlerts(false);
        book->Close(false);
    }
    EXPECT_TRUE(h.ScriptLeftovers().empty());
}

}  // namespace
