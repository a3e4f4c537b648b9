// The scripted user: answers in the order the host asks, a transcript of what was shown, and clear errors
// for prompts the script cannot answer.
#include <gtest/gtest.h>

#include "host/constants.h"
#include "sim/app/app_services.h"

namespace {

using host::vbCancel;
using host::vbNo;
using host::vbOK;
using host::vbYes;

TEST(UserTest, MessageBoxesAreAnsweredInOrderAndTranscribed) {
    sim::AppServices services;
    auto platform = services.Platform();
    services.GetUser().Press(vbOK).Press(vbCancel).Press(vbNo);

    EXPECT_EQ(platform->MsgBox({"　シート ＜ 集計 ＞ は ", host::vbOKCancel, "[ZVK]　保護解除"}), vbOK);
    EXPECT_EQ(platform->MsgBox({"一括削除しますか ？", host::vbOKCancel + host::vbDefaultButton2, "[ZVK]　一括削除"}),
              vbCancel);
    EXPECT_EQ(platform->MsgBox({"保存しますか", host::vbYesNoCancel + host::vbExclamation, "確認"}), vbNo);

    const auto& t = services.GetUser().GetTranscript();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].kind, "MsgBox");
    EXPECT_EQ(t[0].title, "[ZVK]　保護解除");
    EXPECT_EQ(t[0].text, "　シート ＜ 集計 ＞ は ");
    EXPECT_EQ(t[0].buttons, host::vbOKCancel);
    EXPECT_EQ(t[0].answer, "OK");
    EXPECT_EQ(t[1].default_button, 2);
    EXPECT_EQ(t[1].answer, "Cancel");
    EXPECT_EQ(t[2].buttons, host::vbYesNoCancel);
    EXPECT_EQ(t[2].icon, host::vbExclamation);
    EXPECT_EQ(t[2].answer, "No");
}

// A standing answer takes boxes the script has queued nothing for; a queued Press still comes first.
TEST(UserTest, StandingAnswersTakeTheFirstOfferedButtonOfUnscriptedBoxes) {
    sim::AppServices services;
    auto platform = services.Platform();
    services.GetUser().AnswerUnscriptedBoxes({vbYes, vbOK}).Press(vbNo);

    EXPECT_EQ(platform->MsgBox({"続行しますか", host::vbYesNo, "確認"}), vbNo);
    EXPECT_EQ(platform->MsgBox({"続行しますか", host::vbYesNo, "確認"}), vbYes);
    EXPECT_EQ(platform->MsgBox({"終わりました", host::vbOKOnly, "完了"}), vbOK);
    EXPECT_THROW(platform->MsgBox({"やり直しますか", host::vbRetryCancel, "再試行"}), sim::ScriptError);
    const auto& t = services.GetUser().GetTranscript();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1].answer, "Yes");
    EXPECT_EQ(t[2].answer, "OK");
}

TEST(UserTest, APromptTheScriptCannotAnswerIsAnErrorNamingIt) {
    struct Case {
        const char* what;
        std::function<void(sim::User&)> script;
        std::string expected_in_message;
    };
    std::vector<Case> cases = {
        {"nothing queued", [](sim::User&) {}, "no answer left for the message box \"[ZVK] 確認\""},
        {"a button the box lacks", [](sim::User& u) { u.Press(vbYes); }, "has no button Yes"},
        {"an answer of another kind", [](sim::User& u) { u.Type("abc"); }, "the script's next step is to type \"abc\""},
    };
    for (const auto& c : cases) {
        sim::AppServices services;
        c.script(services.GetUser());
        try {
            services.Platform()->MsgBox({"本文", host::vbOKOnly, "[ZVK] 確認"});
            ADD_FAILURE() << c.what << ": answered";
        } catch (const sim::ScriptError& e) {
            EXPECT_NE(e.what().find(c.expected_in_message), std::string::npos) << c.what << ": " << e.what();
        }
        // The failure sticks, so a run that swallowed it still reports it.
        ASSERT_TRUE(services.GetUser().Failure().has_value()) << c.what;
    }
}

TEST(UserTest, InputBoxFileDialogAndBuiltInDialogsReturnWhatTheHostReturns) {
    sim::AppServices services;
    auto& user = services.GetUser();
    auto& dialogs = services.Dialogs();
    user.Type("集計表").CancelInput().ChooseFile("/data/予算.xlsx").CancelFile().ConfirmDialog().CancelDialog();

    EXPECT_EQ(dialogs.InputBox({"名前", "[ZVK] 名前", "", 2}), host::Value("集計表"));
    EXPECT_EQ(dialogs.InputBox({"範囲", " １次範囲 ", "=$A$1", 0}), host::Value(false));
    EXPECT_EQ(dialogs.GetOpenFilename({}), host::Value("/data/予算.xlsx"));
    EXPECT_EQ(dialogs.GetOpenFilename({}), host::Value("False"));
    EXPECT_TRUE(dialogs.Dialog(host::xlDialogConditionalFormatting)->Show());
    EXPECT_FALSE(dialogs.Dialog(host::xlDialogConditionalFormatting)->Show());

    const auto& t = user.GetTranscript();
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[1].kind, "InputBox");
    EXPECT_EQ(t[1].title, " １次範囲 ");
    EXPECT_EQ(t[1].answer, "Cancel");
    EXPECT_EQ(t[3].kind, "GetOpenFilename");
    EXPECT_EQ(t[5].kind, "Dialog");
    EXPECT_EQ(t[5].answer, "Cancel");
}

TEST(UserTest, AddInsAreFoundByTitleAndKeepTheirInstalledFlag) {
    sim::AppServices services;
    services.AddInsList()->push_back(
        std::make_shared<sim::AddInEntry>(sim::AddInEntry{"コルマナ", "/lib/ｺﾙﾏﾅ.xla", true}));
    auto add_ins = services.AddIns();
    add_ins->Item("コルマナ")->SetInstalled(false);
    EXPECT_FALSE(add_ins->Item("コルマナ")->Installed());
    try {
        add_ins->Item("missing");
        ADD_FAILURE();
    } catch (const host::Error& e) {
        EXPECT_EQ(e.Number(), host::kErrSubscript);
    }
}

}  // namespace
