// The forms runtime with forms written the way the add-in writes its dialogs: a modal dialog whose Activate
// waits in a DoEvents loop until a click sets its flag, a progress window the user cannot close, and a
// dialog that takes dropped files while a hook loop sleeps between rounds.
#include <gtest/gtest.h>

#include "host/constants.h"
#include "sim/app/app_services.h"

namespace {

using host::ControlType;

// A dialog like the sheet-mode dialog: option buttons in a frame, labels used as buttons, a wait loop.
class ModeDialog : public host::UserForm {
public:
    explicit ModeDialog(host::Platform& platform) : UserForm("UserForm1", 206.25, 39.75), platform_(platform) {}

    host::FormControl& Frame1 = AddControl("Frame1", ControlType::Frame, "", 2, 2, 172, 18);
    host::FormControl& OptionButton1 =
        AddControl("OptionButton1", ControlType::OptionButton, "（値） only", 0, 0, 54, 13.5, "Frame1");
    host::FormControl& OptionButton2 =
        AddControl("OptionButton2", ControlType::OptionButton, "（式 & 値）", 54, 0, 58, 12.75, "Frame1");
    host::FormControl& Label4 = AddControl("Label4", ControlType::Label, "HELP", 178, 4, 24, 15);
    host::FormControl& Label1 = AddControl("Label1", ControlType::Label, "[Aｃｔｉｖｅ] ﾌﾞｯｸ", 60, 24, 75, 11);
    host::FormControl& Label3 = AddControl("Label3", ControlType::Label, "表示 2ｼｰﾄ", 138, 24, 64, 11);

    bool done = false, cancelled = false, initialized = false;
    int choice = 0;
    std::vector<int> close_modes;

    void Initialize() override { initialized = true; }
    void Activate() override {
        Repaint();
        while (!done && !cancelled) platform_.DoEvents();
    }
    void Click(host::FormControl& c) override {
        if (&c == &Label4) {
            platform_.MsgBox({"説明", host::vbOKOnly + host::vbExclamation, "[ZVK] HELP"});
            return;
        }
        if (&c != &Label1 && &c != &Label3) return;
        choice = &c == &Label1 ? 6 : 1;
        done = true;
        Unload();
    }
    void QueryClose(bool& cancel, int close_mode) override {
        close_modes.push_back(close_mode);
        if (close_mode == host::vbFormControlMenu) done = cancelled = true;
    }

private:
    host::Platform& platform_;
};

// A progress window: modeless, one label, not closable by the user.
class Progress : public host::UserForm {
public:
    Progress() : UserForm("UserForm3", 178.5, 25.5) {}
    host::FormControl& Label1 =
        AddControl("Label1", ControlType::Label, "　比較する　２ブック　を開きます", 6, 6, 222, 18);
    void QueryClose(bool& cancel, int close_mode) override { cancel = close_mode == host::vbFormControlMenu; }
};

// A dialog with text boxes filled by dropped files while a hook loop polls with DoEvents and Sleep(50).
class BookDialog : public host::UserForm {
public:
    explicit BookDialog(host::Platform& platform) : UserForm("UserForm2", 316.5, 124.5), platform_(platform) {}
    host::FormControl& TextBox1 = AddControl("TextBox1", ControlType::TextBox, "", 6, 18, 150, 33);
    host::FormControl& TextBox2 = AddControl("TextBox2", ControlType::TextBox, "", 162, 18, 150, 33);
    host::FormControl& CheckBox1 = AddControl("CheckBox1", ControlType::CheckBox, "同名ｼｰﾄ比較", 240, 54, 69, 18);
    host::FormControl& Label8 = AddControl("Label8", ControlType::Label, "【 実行 】", 240, 102, 66, 15);
    bool hooked = false, run = false;
    int rounds = 0;

    void Activate() override {
        SetAcceptFiles(true);
        hooked = true;
        while (hooked) {
            platform_.DoEvents();
            platform_.Sleep(50);
            ++rounds;
        }
    }
    void DropFile(const std::string& path) override {
        if (TextBox1.Text().empty())
            TextBox1.SetText(path);
        else if (TextBox2.Text().empty())
            TextBox2.SetText(path);
    }
    void Click(host::FormControl& c) override {
        if (&c != &Label8) return;
        run = true;
        hooked = false;
        Unload();
    }

private:
    host::Platform& platform_;
};

class FormsTest : public ::testing::Test {
protected:
    sim::AppServices services;
    host::Platform& platform = *services.Platform();
    sim::User& user = services.GetUser();
};

TEST_F(FormsTest, AModalWaitLoopEndsWhenTheScriptedClickSetsItsFlag) {
    auto form = std::make_shared<ModeDialog>(platform);
    platform.Forms().Load(form);
    EXPECT_TRUE(form->initialized);
    form->SetTag("[ ﾘｱﾙﾀｲﾑ ] 双方向");
    form->OptionButton1.SetValue(true);
    form->Frame1.SetEnabled(false);

    // HELP first (a message box in between), a click on a disabled option button, then the partner choice.
    user.Click("UserForm1", "Label4")
        .Press(host::vbOK)
        .Click("UserForm1", "OptionButton2")
        .Click("UserForm1", "Label1");
    form->Show();

    EXPECT_EQ(form->choice, 6);
    EXPECT_FALSE(form->cancelled);
    EXPECT_TRUE(form->OptionButton1.Value());  // the disabled frame kept its option
    EXPECT_FALSE(form->Loaded());
    EXPECT_EQ(form->close_modes, std::vector<int>{host::vbFormCode});
    EXPECT_TRUE(user.Pending().empty());

    const auto& t = user.GetTranscript();
    ASSERT_GE(t.size(), 6u);
    EXPECT_EQ(t[0].kind, "Form");
    EXPECT_EQ(t[0].form, "UserForm1");
    EXPECT_EQ(t[0].tag, "[ ﾘｱﾙﾀｲﾑ ] 双方向");
    EXPECT_EQ(t[0].answer, "modal");
    EXPECT_EQ(t[2].control, "Label4");
    EXPECT_EQ(t[3].kind, "MsgBox");
    EXPECT_EQ(t[4].answer, "ignored: OptionButton2 is not enabled");
}

TEST_F(FormsTest, TheCloseBoxRaisesQueryCloseWithTheControlMenuMode) {
    auto form = std::make_shared<ModeDialog>(platform);
    platform.Forms().Load(form);
    user.CloseForm("UserForm1");
    form->Show();
    EXPECT_TRUE(form->cancelled);
    EXPECT_EQ(form->close_modes, std::vector<int>{host::vbFormControlMenu});
    EXPECT_FALSE(form->Loaded());
}

TEST_F(FormsTest, AModalFormWithoutScriptedActionsFailsInsteadOfHanging) {
    auto form = std::make_shared<ModeDialog>(platform);
    platform.Forms().Load(form);
    services.Forms().SetIdleLimit(10);
    user.Press(host::vbOK);  // an answer for a later message box, not an action on the form
    try {
        form->Show();
        FAIL() << "the form returned";
    } catch (const sim::ScriptError& e) {
        EXPECT_NE(e.what().find("UserForm1"), std::string::npos) << e.what();
        EXPECT_NE(e.what().find("press OK"), std::string::npos) << e.what();
    }
}

TEST_F(FormsTest, AProgressWindowStaysModelessAndRefusesItsCloseBox) {
    auto progress = std::make_shared<Progress>();
    platform.Forms().Load(progress);
    progress->SetTag("[ZVK] Book間 比較中");
    progress->Show(false);
    progress->Label1.SetCaption("　■□□□□　第１ブックを開いています");
    progress->Repaint();

    user.CloseForm("UserForm3");
    platform.DoEvents();  // the user's attempt is processed while the command runs
    EXPECT_TRUE(platform.Forms().Visible(*progress));

    progress->Unload();  // the command's own unload proceeds
    EXPECT_FALSE(progress->Loaded());
    const auto& t = user.GetTranscript();
    EXPECT_EQ(t[0].answer, "modeless");
    EXPECT_EQ(t[1].kind, "Repaint");
    EXPECT_EQ(t[1].tag, "[ZVK] Book間 比較中");
    EXPECT_EQ(t[1].text, "　■□□□□　第１ブックを開いています");
}

TEST_F(FormsTest, DroppedFilesReachAFormThatAcceptsThemWhileItsHookLoopSleeps) {
    auto form = std::make_shared<BookDialog>(platform);
    platform.Forms().Load(form);
    user.Drop("UserForm2", {"/books/予算①.xlsx", "/books/予算②.xlsx", "/books/third.xlsx"})
        .Tick("UserForm2", "CheckBox1")
        .Click("UserForm2", "Label8");
    form->Show();

    EXPECT_TRUE(form->run);
    EXPECT_EQ(form->TextBox1.Text(), "/books/予算①.xlsx");
    EXPECT_EQ(form->TextBox2.Text(), "/books/予算②.xlsx");
    EXPECT_TRUE(form->CheckBox1.Value());
    EXPECT_EQ(form->rounds, 3);
    EXPECT_EQ(services.Clock().ElapsedMilliseconds(), 150);  // virtual time: nothing really slept
}

TEST_F(FormsTest, OptionButtonsOfOneFrameExcludeEachOtherAndRaiseChange) {
    struct Options : host::UserForm {
        Options() : UserForm("F", 100, 100) {}
        host::FormControl& A = AddControl("A", ControlType::OptionButton, "a", 0, 0, 10, 10, "Frame");
        host::FormControl& B = AddControl("B", ControlType::OptionButton, "b", 0, 10, 10, 10, "Frame");
        host::FormControl& C = AddControl("C", ControlType::OptionButton, "c", 0, 20, 10, 10);
        std::vector<std::string> events;
        void Change(host::FormControl& c) override { events.push_back("change " + c.Name()); }
        void Click(host::FormControl& c) override { events.push_back("click " + c.Name()); }
    };
    auto form = std::make_shared<Options>();
    form->A.SetValue(true);  // design time: no events
    platform.Forms().Load(form);
    form->C.SetValue(true);  // another group
    form->B.SetValue(true);
    EXPECT_FALSE(form->A.Value());
    EXPECT_TRUE(form->C.Value());
    EXPECT_EQ(form->events, (std::vector<std::string>{"change C", "click C", "change A", "change B", "click B"}));
}

}  // namespace
