#include <algorithm>

#include "shell_fixture.h"

using namespace shell_test;

namespace {
// Records which caption's command ran and what the host's events were while it ran.
struct Probe {
    std::vector<std::string> ran;
    std::vector<bool> events_during;
};
}  // namespace

class DispatchTest : public ShellTest {
protected:
    void BindProbe(const std::string& caption) {
        addin().commands().Bind(caption, [this, caption](addin::Context& ctx) {
            probe.ran.push_back(caption);
            probe.events_during.push_back(ctx.xlApp->EnableEvents());
        });
    }
    Probe probe;
};

TEST_F(DispatchTest, EveryButtonAtEveryDepthReachesItsCommandWithEventsOff) {
    BindProbe("終了方法");
    BindProbe("□ ");
    embedded().app().Bars()->ClickPath({"比較", " －>>>→ ヘルプ・バージョン情報", "終了方法"});
    embedded().app().Bars()->ClickPath({"□ "});
    EXPECT_EQ(probe.ran, (std::vector<std::string>{"終了方法", "□ "}));
    EXPECT_EQ(probe.events_during, (std::vector<bool>{false, false}));
    EXPECT_TRUE(app->EnableEvents());
}

TEST_F(DispatchTest, PopupCaptionRunsNothing) {
    for (auto& caption : addin().commands().Captions()) BindProbe(caption);
    embedded().app().Bars()->ClickPath({"比較"});
    embedded().app().Bars()->ClickPath({"比較", "[1] [ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 ﾏｰｷﾝｸﾞ"});
    EXPECT_TRUE(probe.ran.empty());
}

TEST_F(DispatchTest, RenamedControlIsCancelledAndRunsNothing) {
    for (auto& caption : addin().commands().Captions()) BindProbe(caption);
    auto jp = addin().cmdBar()->Controls()->Item(7);
    jp->SetCaption("JP");  // the user dropped the trailing blank in the host's customisation
    bool cancel = false;
    addin().Menu_Click(jp, cancel);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(probe.ran.empty());
    EXPECT_TRUE(app->EnableEvents());
}

TEST_F(DispatchTest, CommandThatFailsLeavesEventsOnAndNothingEscapes) {
    addin().commands().Bind("↑", [](addin::Context& ctx) {
        ctx.xlApp->Workbooks()->Item("no such book");  // raises the host's error
    });
    addin().commands().Bind("↓", [](addin::Context&) { throw std::runtime_error("unexpected"); });
    EXPECT_NO_THROW(embedded().app().Bars()->ClickPath({"↑"}));
    EXPECT_NO_THROW(embedded().app().Bars()->ClickPath({"↓"}));
    EXPECT_TRUE(app->EnableEvents());
}

TEST_F(DispatchTest, AfterDisconnectionNoClickReachesTheAddIn) {
    BindProbe("□ ");
    addin().ClearButtonBindings();
    embedded().app().Bars()->ClickPath({"□ "});
    EXPECT_TRUE(probe.ran.empty());
}
