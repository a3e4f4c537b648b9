// Command bars as the add-in builds and uses them: one bound button receives the clicks of every button
// with the same Id and Tag, CancelDefault suppresses the built-in action, pop-ups do nothing when clicked.
#include <gtest/gtest.h>

#include "host/constants.h"
#include "host/error.h"
#include "sim/app/app_services.h"

namespace {

struct ClickLog : host::ClickHandler {
    std::vector<std::string> captions;
    bool cancel = true;
    void Click(host::Ref<host::CommandBarControl> control, bool& cancel_default) override {
        captions.push_back(control->Caption());
        if (cancel) cancel_default = true;
    }
};

class CommandBarsTest : public ::testing::Test {
protected:
    sim::AppServices services;
    host::Ref<host::CommandBars> bars = services.CommandBars();
    std::shared_ptr<ClickLog> log = std::make_shared<ClickLog>();

    // The add-in's way: buttons with Id 569 and no tag, pop-ups of type 10, nested pop-ups.
    host::Ref<host::CommandBar> BuildBar() {
        auto bar = bars->Add(std::string("【Excel コルマナ】"));
        bar->SetVisible(true);
        auto controls = bar->Controls();
        auto one = controls->Add(std::nullopt, 569);
        one->SetStyle(host::msoButtonCaption);
        one->SetCaption("□ ");
        auto compare = controls->Add(host::msoControlPopup);
        compare->SetCaption("比較");
        auto live = compare->Controls()->Add(host::msoControlPopup);
        live->SetCaption("[1] [ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 ﾏｰｷﾝｸﾞ");
        live->Controls()->Add(std::nullopt, 569)->SetCaption("[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 一方向");
        live->Controls()->Add(std::nullopt, 569)->SetCaption("[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 双方向");
        auto last = controls->Add(std::nullopt, 569);
        last->SetCaption("↓");
        return bar;
    }
};

TEST_F(CommandBarsTest, OneBindingReceivesTheClicksOfEveryButtonWithTheSameIdAndTag) {
    auto bar = BuildBar();
    // Bound to the last button only, as the add-in's binding walk leaves it.
    auto binding = bar->Controls()->Item("↓")->BindClick(log);

    services.Bars()->ClickPath({"比較", "[1] [ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 ﾏｰｷﾝｸﾞ", "[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 双方向"});
    services.Bars()->ClickPath({"□ "});
    services.Bars()->ClickPath("【excel コルマナ】", {"↓"});
    EXPECT_EQ(log->captions, (std::vector<std::string>{"[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 双方向", "□ ", "↓"}));
    EXPECT_TRUE(services.Bars()->DefaultActionsRun().empty());

    // A button with another tag, or a custom id, is not reached by that binding.
    auto tagged = bar->Controls()->Add(std::nullopt, 569);
    tagged->SetCaption("tagged");
    tagged->SetTag("x");
    auto custom = bar->Controls()->Add();
    custom->SetCaption("custom");
    services.Bars()->ClickPath({"tagged"});
    services.Bars()->ClickPath({"custom"});
    EXPECT_EQ(log->captions.size(), 3u);

    // Releasing the binding ends the subscription.
    binding.reset();
    services.Bars()->ClickPath({"□ "});
    EXPECT_EQ(log->captions.size(), 3u);
}

TEST_F(CommandBarsTest, TheBuiltInActionRunsUnlessAHandlerCancelsIt) {
    auto bar = BuildBar();
    auto binding = bar->Controls()->Item(1)->BindClick(log);
    log->cancel = false;
    services.Bars()->ClickPath({"□ "});
    ASSERT_EQ(services.Bars()->DefaultActionsRun().size(), 1u);
    EXPECT_EQ(services.Bars()->DefaultActionsRun()[0].id, 569);

    log->cancel = true;
    services.Bars()->ClickPath({"□ "});
    EXPECT_EQ(services.Bars()->DefaultActionsRun().size(), 1u);
}

TEST_F(CommandBarsTest, ClickingAPopupDoesNothing) {
    BuildBar();
    auto binding = bars->Item("【Excel コルマナ】")->Controls()->Item(1)->BindClick(log);
    services.Bars()->ClickPath({"比較"});
    services.Bars()->ClickPath({"比較", "[1] [ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 ﾏｰｷﾝｸﾞ"});
    EXPECT_TRUE(log->captions.empty());
    EXPECT_TRUE(services.Bars()->DefaultActionsRun().empty());
}

TEST_F(CommandBarsTest, ClickingWhatTheUserCannotSeeIsAnErrorOfTheScript) {
    auto bar = BuildBar();
    EXPECT_THROW(services.Bars()->ClickPath({"比較", "no such entry"}), sim::ScriptError);
    bar->Controls()->Item("□ ")->SetVisible(false);
    EXPECT_THROW(services.Bars()->ClickPath({"□ "}), sim::ScriptError);
    auto hidden = bars->Add(std::string("hidden bar"));  // new bars are not visible
    hidden->Controls()->Add(std::nullopt, 569)->SetCaption("x");
    EXPECT_THROW(services.Bars()->ClickPath({"x"}), sim::ScriptError);
    EXPECT_TRUE(services.GetUser().Failure().has_value());
}

TEST_F(CommandBarsTest, BarsAndControlsFollowTheHostsLookupAndFailureRules) {
    // The Tools menu of the worksheet menu bar, reached with another letter case of the bar name.
    auto tools = bars->Item("WorkSheet Menu Bar")->Controls()->Item("ツール(&T)");
    EXPECT_EQ(tools->Type(), host::msoControlPopup);
    long before = tools->Controls()->Count();
    auto entry = tools->Controls()->Add(std::nullopt, 3754, std::nullopt, false);
    entry->SetCaption("ZVK-COMｱﾄﾞｲﾝ");
    EXPECT_EQ(entry->Index(), before + 1);
    EXPECT_EQ(tools->Controls()->Item(before + 1)->Caption(), "ZVK-COMｱﾄﾞｲﾝ");

    auto bar = BuildBar();
    EXPECT_EQ(bar->Position(), host::msoBarFloating);
    bar->SetLeft(1024.5);
    EXPECT_EQ(bar->Left(), 1024);  // whole pixels, halves to even

    struct Case {
        const char* what;
        std::function<void()> call;
        long number;
    };
    std::vector<Case> cases = {
        {"missing bar", [&] { bars->Item("no such bar"); }, 5},
        {"duplicate name", [&] { bars->Add(std::string("【excel コルマナ】")); }, 5},
        {"missing control", [&] { bar->Controls()->Item("nothing"); }, 5},
        {"built-in bar", [&] { bars->Item("Worksheet Menu Bar")->Delete(); }, -2147467259},
        {"controls of a button", [&] { bar->Controls()->Item("□ ")->Controls(); }, host::kErrUnsupported},
        {"pop-up of a non-pop-up bar", [&] { bar->ShowPopup(); }, -2147467259},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const host::Error& e) {
            EXPECT_EQ(e.Number(), c.number) << c.what;
        }
    }

    // A deleted bar's handles fail; the name is free again.
    auto held = bar->Controls()->Item("□ ");
    bar->Delete();
    EXPECT_THROW(bar->Name(), host::Error);
    EXPECT_THROW(held->Caption(), host::Error);
    EXPECT_NO_THROW(bars->Add(std::string("【Excel コルマナ】")));
}

}  // namespace
