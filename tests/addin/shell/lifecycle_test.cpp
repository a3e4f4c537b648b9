#include "addin/shell/command_bar_layout.h"
#include "addin/shell/registration.h"
#include "shell_fixture.h"

using namespace shell_test;

TEST_F(ShellTest, ConnectingTwiceLeavesOneBarAndOneToolsEntry) {
    addin().OnConnection(app, embedded().Platform());
    EXPECT_EQ(CountBars("【Excel コルマナ】"), 1);
    EXPECT_EQ(CountToolsEntries(), 1);
    auto tools = ControlsOf(ToolsMenu());
    EXPECT_EQ(tools.back()->Caption(), "ZVK-COMｱﾄﾞｲﾝ");
    EXPECT_EQ(tools.back()->Id(), 3754);
    EXPECT_TRUE(addin().cmdBar()->Visible());
}

TEST_F(ShellTest, ConnectionRemovesWhatEarlierReleasesLeft) {
    addin().OnDisconnection();
    // An old bar, an old menu entry and a duplicated Tools entry, as a crashed older release might leave them.
    app->CommandBars()->Add(std::string("Excel コルマナ"));
    auto old_entry = app->CommandBars()->Item("Worksheet Menu Bar")->Controls()->Add(std::nullopt, 569);
    old_entry->SetCaption("ｺﾙﾏﾅ");
    for (int i = 0; i < 2; ++i) ToolsMenu()->Add(std::nullopt, 3754)->SetCaption("ZVK-COMｱﾄﾞｲﾝ");

    addin().OnConnection(app, embedded().Platform());
    EXPECT_EQ(CountBars("Excel コルマナ"), 0);
    EXPECT_EQ(CountBars("【Excel コルマナ】"), 1);
    EXPECT_EQ(CountToolsEntries(), 1);
    EXPECT_HOST_ERROR(app->CommandBars()->Item("Worksheet Menu Bar")->Controls()->Item("ｺﾙﾏﾅ"), 5);
}

TEST_F(ShellTest, DisconnectionRemovesBarAndEveryToolsEntryAndQuits) {
    ToolsMenu()->Add(std::nullopt, 3754)->SetCaption("ZVK-COMｱﾄﾞｲﾝ");  // a duplicate
    addin().OnDisconnection();
    EXPECT_EQ(CountBars("【Excel コルマナ】"), 0);
    EXPECT_EQ(CountToolsEntries(), 0);
    EXPECT_EQ(addin().ButtonBindingCount(), 0u);
    EXPECT_TRUE(embedded().app().QuitRequested());
}

TEST(DialogPosition, BarPixelsBecomeTwipsPaddedToTenCharacters) {
    EXPECT_EQ(addin::DialogPositionFromBar(100, 200), "00000015000000003000");
    EXPECT_EQ(addin::DialogPositionFromBar(-150, 0), "00000-22500000000000");
    EXPECT_EQ(addin::DialogPositionFromBar(12345678901.0, 1), "51851835150000000015");  // rightmost ten kept
}

TEST_F(ShellTest, DialogPositionComesFromTheBarAtConnection) {
    auto bar = addin().cmdBar();
    EXPECT_EQ(addin().context().state.DialogPositionText, addin::DialogPositionFromBar(bar->Left(), bar->Top()));
}

TEST_F(ShellTest, BarSitsAtThreeQuartersAndThreeTenthsOfTheHostWindowRoundedHalfToEven) {
    struct Case {
        double left, top, width, height, bar_left, bar_top;
    };
    for (const Case& c :
         {Case{0, 0, 1000, 800, 750, 240}, Case{10, 5, 1002, 805, 762, 246}, Case{0, 0, 1006, 795, 754, 238}}) {
        app->SetLeft(c.left);
        app->SetTop(c.top);
        app->SetWidth(c.width);
        app->SetHeight(c.height);
        addin().BuildCommandBar();
        EXPECT_EQ(addin().cmdBar()->Left(), c.bar_left) << c.width;
        EXPECT_EQ(addin().cmdBar()->Top(), c.bar_top) << c.height;
    }
}

TEST_F(ShellTest, BarHoldsEveryControlWithItsCaptionStyleTooltipAndId) {
    auto top = ControlsOf(addin().cmdBar()->Controls());
    const auto& layout = addin::CommandBarLayout();
    ASSERT_EQ(top.size(), layout.size());
    std::function<void(const std::vector<host::Ref<host::CommandBarControl>>&, const std::vector<addin::ControlSpec>&,
                       bool)>
        compare = [&](const auto& controls, const auto& specs, bool top_level) {
            ASSERT_EQ(controls.size(), specs.size());
            for (size_t i = 0; i < specs.size(); ++i) {
                auto& c = controls[i];
                EXPECT_EQ(c->Caption(), specs[i].caption);
                if (specs[i].popup) {
                    EXPECT_EQ(c->Type(), host::msoControlPopup);
                    compare(ControlsOf(c->Controls()), specs[i].entries, false);
                } else {
                    EXPECT_EQ(c->Id(), 569) << specs[i].caption;
                    EXPECT_EQ(c->Tag(), "");
                    EXPECT_EQ(c->TooltipText(), top_level ? specs[i].tooltip : "") << specs[i].caption;
                    if (top_level) EXPECT_EQ(c->Style(), host::msoButtonCaption);
                }
            }
        };
    compare(top, layout, true);
    EXPECT_EQ(top[0]->Caption(), "□ ");
    EXPECT_EQ(top[8]->Caption(), "↓");
    EXPECT_EQ(addin().ButtonBindingCount(), 52u);
}

TEST(Registration, ValuesTheWindowsBuildWrites) {
    using namespace addin::registration;
    EXPECT_STREQ(kProgId, "quorlex.AddInDesigner1");
    EXPECT_STREQ(kFriendlyName, "ZVK比較");
    EXPECT_EQ(kLoadBehavior, 3);
    EXPECT_STREQ(kFileVersion, "1.00.3101");
    EXPECT_EQ(kDescription, nullptr);
}
