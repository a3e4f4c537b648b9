// The book dialog as the user works it: typing, browsing for and dropping books, the options, Run and the close box.
#include "addin/dialogs/user_form2.h"

#include "addin/live/live_fixture.h"
#include "addin/shell/compare_state.h"
#include "host/platform.h"

namespace {

using live_test::LiveTest;
namespace slot = addin::slot;

const std::string kHint = " ↓ドラッグ＆ドロップ";
const std::string kBook1 = "　　【１-[Book] 】";
const std::string kBook2 = "　　【２-[Book] 】";

class BookDialogTest : public LiveTest {
protected:
    // Loads the dialog as the comparison driver does, prepared for the mode, and shows it; the scripted user
    // acts on it. Returns the form for inspection after it has gone.
    std::shared_ptr<addin::UserForm2> Show(std::int16_t mode) {
        auto form = std::make_shared<addin::UserForm2>(ctx());
        embedded().Platform()->Forms().Load(form);
        form->ApplyModePreset(mode);
        form->Show(true);
        return form;
    }
    void Proposed(const std::string& book1, const std::string& book2) {
        ctx().state.slots.Set(slot::kStartFullName, book1);
        ctx().state.slots.Set(slot::kPartnerFullName, book2);
    }
    const std::string& Slot(int n) { return ctx().state.slots.Get(n); }
};

TEST_F(BookDialogTest, PresetsOfEachBookMode) {
    struct Case {
        std::int16_t mode;
        std::string title, marking;
        bool copies, marking_frame, kinds_frame, kind_buttons, direction_frame, direction_buttons;
    };
    const Case cases[] = {
        {6, "[ZVK] ﾘｱﾙﾀｲﾑﾏｰｷﾝｸﾞ (Book間)", "● ﾘｱﾙﾀｲﾑﾏｰｷﾝｸﾞ", false, false, false, false, true, true},
        {7, "[ZVK] 確定ﾏｰｷﾝｸﾞ (Book間)", "● 確定ﾏｰｷﾝｸﾞ", false, false, true, true, true, true},
        {8, "[ZVK] ﾃｽﾄﾏｰｷﾝｸﾞ (CopyBook間)", "● 確定ﾏｰｷﾝｸﾞ", true, false, true, true, false, false},
        {9, "[ZVK] 差異レポート作成 (Book間)", "● 確定ﾏｰｷﾝｸﾞ", true, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        user().CloseForm("UserForm2");
        auto form = Show(c.mode);
        EXPECT_EQ(form->Tag(), c.title);
        EXPECT_EQ(form->Caption(), "");
        EXPECT_EQ(form->Label10.Caption(), c.marking);
        EXPECT_EQ(form->OptionButton2.Value(), c.copies);
        EXPECT_EQ(form->OptionButton1.Value(), !c.copies);
        EXPECT_FALSE(form->OptionButton1.Enabled());
        EXPECT_FALSE(form->OptionButton2.Enabled());
        EXPECT_EQ(form->Frame1.Enabled(), c.marking_frame);
        EXPECT_TRUE(form->OptionButton5.Value());
        EXPECT_EQ(form->Frame3.Enabled(), c.kinds_frame);
        EXPECT_EQ(form->OptionButton6.Enabled(), c.kind_buttons);
        EXPECT_TRUE(form->OptionButton3.Value());
        EXPECT_EQ(form->Frame2.Enabled(), c.direction_frame);
        EXPECT_EQ(form->OptionButton4.Enabled(), c.direction_buttons);
    }
}

TEST_F(BookDialogTest, ProposedBooksFillTheBoxesAndTheHintStandsOverTheNextDropTarget) {
    Proposed("/d/a.xlsx", "/d/b.xlsx");
    user().CloseForm("UserForm2");
    auto both = Show(9);
    EXPECT_EQ(both->TextBox1.Text(), "/d/a.xlsx");
    EXPECT_EQ(both->TextBox2.Text(), "/d/b.xlsx");
    EXPECT_EQ(both->Label3.Caption(), kBook1);
    EXPECT_EQ(both->Label6.Caption(), kBook2);
    EXPECT_FALSE(both->Label3.Enabled());
    EXPECT_FALSE(both->Label6.Enabled());

    // Both windows of one book: only the first box is filled.
    Proposed("/d/a.xlsx", "/d/a.xlsx");
    user().CloseForm("UserForm2");
    auto one = Show(9);
    EXPECT_EQ(one->TextBox2.Text(), "");
    EXPECT_EQ(one->Label3.Caption(), kBook1);
    EXPECT_EQ(one->Label6.Caption(), kHint);
    EXPECT_TRUE(one->Label6.Enabled());
}

TEST_F(BookDialogTest, DroppedFilesFillTheEmptyBoxesInOrderAndRunStoresTheChoice) {
    Proposed("", "");
    // Three files on an empty dialog: the third is ignored; a drop on two filled boxes changes nothing; the
    // arrow label clears box 2, which the next drop fills.
    user()
        .Drop("UserForm2", {"/d/新/売上 1.xlsx", "/d/O'Brien.xlsx", "/d/third.xlsx"})
        .Drop("UserForm2", {"/d/fourth.xlsx"})
        .Click("UserForm2", "Label5")
        .Drop("UserForm2", {"/d/fifth.xlsx", "/d/sixth.xlsx"})
        .Choose("UserForm2", "OptionButton4")
        .Choose("UserForm2", "OptionButton7")
        .Tick("UserForm2", "CheckBox1")
        .Click("UserForm2", "Label8");
    auto form = Show(7);
    EXPECT_EQ(form->Label3.Caption(), kBook1);
    EXPECT_EQ(form->Label6.Caption(), kBook2);
    EXPECT_FALSE(form->Loaded());
    EXPECT_FALSE(form->AcceptsFiles());

    EXPECT_EQ(ctx().state.BookDialogDone, addin::kTrue);
    EXPECT_EQ(ctx().state.BookDialogCancelled, addin::kFalse);
    EXPECT_EQ(Slot(slot::kStartFullName), "/d/新/売上 1.xlsx");
    EXPECT_EQ(Slot(slot::kStartFileName), "売上 1.xlsx");
    EXPECT_EQ(Slot(slot::kPartnerFullName), "/d/fifth.xlsx");
    EXPECT_EQ(Slot(slot::kPartnerFileName), "fifth.xlsx");
    EXPECT_EQ(Slot(slot::kMarkTarget), "0");
    EXPECT_EQ(Slot(slot::kDirection), "1");
    EXPECT_EQ(Slot(slot::kCompareKind), "2");
    EXPECT_EQ(Slot(slot::kFixedOrReport), "1");
    EXPECT_EQ(Slot(slot::kPairByName), "1");
}

TEST_F(BookDialogTest, BrowsingFillsABoxAndACancelledDialogLeavesItEmpty) {
    Proposed("/d/a.xlsx", "");
    // Cancelled (the host answers "False", in whatever letter case), then a book chosen for box 2.
    user()
        .Click("UserForm2", "Label1")
        .CancelFile()
        .Click("UserForm2", "Label4")
        .ChooseFile("FALSE")
        .Click("UserForm2", "Label4")
        .ChooseFile("/d/b.xlsx")
        .Click("UserForm2", "Label8");
    auto form = Show(9);
    EXPECT_EQ(form->TextBox1.Text(), "");
    EXPECT_EQ(form->TextBox2.Text(), "/d/b.xlsx");
    EXPECT_EQ(form->Label3.Caption(), kHint);
    EXPECT_EQ(form->Label6.Caption(), kBook2);
    EXPECT_EQ(Slot(slot::kStartFullName), "");
    EXPECT_EQ(Slot(slot::kMarkTarget), "1");
    EXPECT_EQ(Slot(slot::kCompareKind), "0");
    EXPECT_EQ(Slot(slot::kPairByName), "0");
}

TEST_F(BookDialogTest, TheCloseBoxCancelsWithoutWritingTheChoice) {
    Proposed("/d/a.xlsx", "/d/b.xlsx");
    user().Click("UserForm2", "Label9").Drop("UserForm2", {"/d/x.xlsx"}).CloseForm("UserForm2");
    auto form = Show(9);
    EXPECT_EQ(form->TextBox1.Text(), "/d/x.xlsx");
    EXPECT_TRUE(ctx().state.BookDialogWasCancelled());
    EXPECT_EQ(Slot(slot::kStartFullName), "/d/a.xlsx");
    EXPECT_EQ(Slot(slot::kPartnerFullName), "/d/b.xlsx");
    EXPECT_EQ(Slot(slot::kDirection), "");
    EXPECT_FALSE(form->AcceptsFiles());
}

TEST_F(BookDialogTest, HelpExplainsTheOptionsUnderTheModesHeader) {
    ctx().state.slots.Set(slot::kModeCode, "9");
    user().Click("UserForm2", "Label7").Press(host::vbOK).CloseForm("UserForm2");
    Show(9);
    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "[ZVK] ２ブック比較の設定 ");
    EXPECT_EQ(boxes[0].buttons, host::vbOKOnly);
    const std::string rule(66, '-');
    EXPECT_EQ(boxes[0].text, "【４】 [ 差異レポート作成 Only ] ＢＯＯＫ間マーキング \r\n" + std::string(44, '=') +
                                 "\r\n\r\n"
                                 "●値比較 ： ２つのブックの各シートを「値」で比較します　\r\n"
                                 "○式と値比較 ： ２つのブックの各シートを「式を文字列化」して比較します　\r\n"
                                 "○式 ： ２つのブックの各シートの式セルのみを「式を文字列化」して比較します　\r\n" +
                                 rule +
                                 "\r\n\r\n"
                                 "●双方向比較 ： ２つのブックの各シートを比較して＜双方向＞でマーキングします　\r\n"
                                 "○一方向比較  ：２つのブックの各シートを比較して＜一方向＞でマーキングします　\r\n" +
                                 rule +
                                 "\r\n\r\n"
                                 "●同名シート ： ２つのブックの同名シートを比較してマーキングします　\r\n"
                                 "○同名シート ： ２つのブックの各シートを 【並び順】 に比較してマーキングします　\r\n" +
                                 rule +
                                 "\r\n\r\n"
                                 "[注意] 非表示シートは比較対象外とします 　\r\n"
                                 "[注意] 保護されているシートはマーキングできません （保護解除してください）　\r\n" +
                                 rule);
}

}  // namespace
