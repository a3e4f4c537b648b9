// The prompts the embedded host puts to its user while the add-in works on books: the sheet-tab pop-up, the
// number-format dialog, the save question when a changed book closes, the question before a sheet is deleted.
#include <gtest/gtest.h>

#include "support/sim_fixture.h"

namespace {

class HostPromptsTest : public test::SimTest {
protected:
    sim::User& user = host.user();
};

TEST_F(HostPromptsTest, TheWorkbookTabsPopupActivatesTheSheetTheUserPicks) {
    auto book = AddBook({"売上", "経費", "隠し"});
    book->Sheets()->Item("隠し")->SetVisible(host::xlSheetHidden);
    user.Pick("経費").Dismiss();

    app->CommandBars()->Item("workbook tabs")->ShowPopup();
    EXPECT_EQ(app->ActiveSheet()->Name(), "経費");
    app->CommandBars()->Item("Workbook Tabs")->ShowPopup();  // dismissed: the active sheet stays
    EXPECT_EQ(app->ActiveSheet()->Name(), "経費");

    const auto& t = user.GetTranscript();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].kind, "Popup");
    EXPECT_EQ(t[0].text, "売上\n経費");  // hidden sheets are not offered
    EXPECT_EQ(t[1].answer, "Dismiss");

    user.Pick("隠し");
    EXPECT_THROW(app->CommandBars()->Item("Workbook Tabs")->ShowPopup(), sim::ScriptError);
}

TEST_F(HostPromptsTest, TheNumberFormatDialogFormatsTheSelection) {
    auto book = AddBook({"Sheet1"});
    auto sheet = book->Sheets()->Item(1);
    sheet->Range("B2:C3")->Select();
    user.ConfirmDialog("0.00").CancelDialog();
    EXPECT_TRUE(app->Dialogs(host::xlDialogFormatNumber)->Show());
    EXPECT_EQ(sheet->Range("C3")->NumberFormat(), "0.00");
    EXPECT_FALSE(app->Dialogs(host::xlDialogFormatNumber)->Show());
    EXPECT_EQ(user.GetTranscript()[0].title, "セルの書式設定");
}

TEST_F(HostPromptsTest, ClosingAChangedBookAsksOnlyWithAlertsOn) {
    struct Case {
        const char* what;
        bool alerts;
        std::vector<long> answers;
        bool stays_open;
        size_t prompts;
    };
    std::vector<Case> cases = {
        {"No closes without saving", true, {host::vbNo}, false, 1},
        {"Cancel keeps it open", true, {host::vbCancel}, true, 1},
        {"alerts off asks nothing", false, {}, false, 0},
    };
    for (const auto& c : cases) {
        sim::EmbeddedHost h;
        auto a = h.Application();
        auto book = a->Workbooks()->Add();
        book->Sheets()->Item(1)->Range("A1")->SetValue(1);
        a->SetDisplayAlerts(c.alerts);
        for (long answer : c.answers) h.user().Press(answer);
        book->Close();
        EXPECT_EQ(a->Workbooks()->Count(), c.stays_open ? 1 : 0) << c.what;
        ASSERT_EQ(h.user().GetTranscript().size(), c.prompts) << c.what;
        if (c.prompts) {
            EXPECT_EQ(h.user().GetTranscript()[0].buttons, host::vbYesNoCancel) << c.what;
        }
    }

    // Closing the last window of a saved book asks nothing.
    sim::EmbeddedHost h;
    auto a = h.Application();
    a->Workbooks()->Add();
    a->ActiveWindow()->Close();
    EXPECT_EQ(a->Workbooks()->Count(), 0);
    EXPECT_TRUE(h.user().GetTranscript().empty());
}

TEST_F(HostPromptsTest, DeletingASheetWithContentAsksWhileAlertsAreOn) {
    auto book = AddBook({"A", "B", "C", "D"});
    book->Sheets()->Item("A")->Range("A1")->SetValue("data");
    book->Sheets()->Item("B")->Range("A1")->SetValue("data");
    user.Press(host::vbCancel).Press(host::vbOK);

    book->Sheets()->Item("A")->Delete();  // cancelled
    book->Sheets()->Item("A")->Delete();  // confirmed
    book->Sheets()->Item("C")->Delete();  // empty: no question
    app->SetDisplayAlerts(false);
    book->Sheets()->Item("B")->Delete();  // alerts off: no question
    EXPECT_EQ(book->Sheets()->Count(), 1);
    EXPECT_EQ(user.GetTranscript().size(), 2u);
}

TEST_F(HostPromptsTest, AFormulaInputBoxHandsBackReferencesInR1C1) {
    AddBook({"Sheet1"});
    user.Type("=$C$3:$D$5").KeepInput().Type("合計");
    host::InputBoxOptions formula{"範囲", " １次範囲 ", "=$A$1", 0};
    EXPECT_EQ(app->InputBox(formula), host::Value("=R3C3:R5C4"));
    EXPECT_EQ(app->InputBox(formula), host::Value("=R1C1"));  // the proposed text, kept
    EXPECT_EQ(app->InputBox(formula), host::Value("合計"));   // not a formula: as typed
}

TEST_F(HostPromptsTest, QuitClosesBooksAsTheUserAnswersAndStopsOnCancel) {
    auto first = AddBook({"A"});
    auto second = AddBook({"B"});
    first->Sheets()->Item(1)->Range("A1")->SetValue(1);
    second->Sheets()->Item(1)->Range("A1")->SetValue(2);
    user.Press(host::vbNo).Press(host::vbCancel);
    app->Quit();
    EXPECT_EQ(app->Workbooks()->Count(), 1);
    EXPECT_FALSE(host.app().QuitRequested());
    app->SetDisplayAlerts(false);
    app->Quit();
    EXPECT_EQ(app->Workbooks()->Count(), 0);
    EXPECT_TRUE(host.app().QuitRequested());
}

}  // namespace
