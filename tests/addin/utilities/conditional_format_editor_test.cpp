// Stories of the conditional-format editor: the group of the active cell, the walk over all groups through the
// host's dialog, and deleting every format of the sheet; with the range arithmetic behind the groups.
#include <algorithm>

#include "addin/utilities/format_groups.h"
#include "host/constants.h"
#include "host/drawing.h"
#include "host/format_conditions.h"
#include "sim/app/app_services.h"
#include "support/addin_host.h"

namespace {

constexpr const char* kSame = "[同じ] 条件付き書式の編集";
constexpr const char* kWalk = "[連続] 条件付き書式の編集";
constexpr const char* kDeleteAll = "▲条件付き書式の 【一括削除】";
constexpr const char* kDialogTitle = "条件付き書式の設定";

class FormatEditorTest : public test::AddInTest {
protected:
    host::Ref<host::Worksheet> sheet;

    void SetUp() override {
        AddBook({"O'Brien 表"});
        sheet = app->ActiveSheet();
    }
    void Rule(const std::string& block, const std::string& formula = "=TRUE") {
        sheet->Range(block)->FormatConditions()->Add(host::xlExpression, std::nullopt, formula);
    }
    long SheetRules() { return sheet->Cells()->FormatConditions()->Count(); }
    std::string SelectionAddress() { return app->Selection()->Address(); }
    void Version(const char* version) { embedded().services().settings.version = version; }
};

// Three overlapping rules: B2 carries the first two only, so its group is what both cover less the third's cells.
TEST_F(FormatEditorTest, SameSelectsCellsOfExactlyTheActiveCellsRulesAndOpensTheDialog) {
    for (const char* version : {"16.0", "11.0"}) {
        SCOPED_TRACE(version);
        Version(version);
        user().ClearTranscript();
        sheet->Cells()->FormatConditions()->Delete();
        Rule("A1:C3");
        Rule("B2:D4");
        Rule("C3:E5");
        sheet->Range("B2")->Select();
        user().Press(host::vbOK).ConfirmDialog();

        Click(kSame);

        auto shown = Messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, "[ZVK]　「同じ条件付き書式」 の編集 ");
        EXPECT_EQ(shown[0].text, "＜アクティブセル＞ と 「同じ条件付き書式」 の範囲を選択しています　\r\n\r\n"
                                 "条件や書式を 【変更】 する場合、そのままダイアログより変更してください ");
        EXPECT_EQ(shown[0].buttons, host::vbOKCancel);
        auto dialogs = Shown("Dialog");
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].title, kDialogTitle);
        EXPECT_EQ(dialogs[0].screen_updating, true);
        auto group = app->Selection();
        EXPECT_EQ(group->Count(), 3);
        EXPECT_TRUE(app->Intersect({group, sheet->Range("B2")}));
        EXPECT_TRUE(app->Intersect({group, sheet->Range("C2")}));
        EXPECT_TRUE(app->Intersect({group, sheet->Range("B3")}));
        EXPECT_EQ(app->ActiveCell()->Address(), "$B$2");
    }
}

TEST_F(FormatEditorTest, SameOnACellWithoutFormatsSaysSoAndCancelSkipsTheDialog) {
    Rule("A1:A2");
    sheet->Range("D4")->Select();
    user().Press(host::vbOK);
    Click(kSame);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "＜アクティブセル＞ に「条件付き書式」 が設定されていません　");
    EXPECT_EQ(Messages()[0].title, "[ZVK]　同じ「条件付き書式」 の編集 ");
    EXPECT_EQ(Messages()[0].icon, host::vbExclamation);

    user().ClearTranscript();
    sheet->Range("A1")->Select();
    user().Press(host::vbCancel);
    Click(kSame);
    EXPECT_TRUE(Shown("Dialog").empty());
}

TEST_F(FormatEditorTest, WalkExplainsOnceThenOpensTheDialogPerGroupUntilCancelled) {
    struct Case {
        const char* what;
        const char* version;
        bool cancel_second;
        size_t dialogs;
    };
    for (const Case& c : {Case{"all confirmed", "16.0", false, 3}, Case{"cancelled at the second", "16.0", true, 2},
                          Case{"old host", "11.0", false, 3}}) {
        SCOPED_TRACE(c.what);
        Version(c.version);
        user().ClearTranscript();
        sheet->Cells()->FormatConditions()->Delete();
        Rule("A1:A2");
        Rule("C1:C2");
        Rule("E1");
        sheet->Range("G9")->Select();
        user().Press(host::vbOK).ConfirmDialog();
        if (c.cancel_second)
            user().CancelDialog();
        else
            user().ConfirmDialog().ConfirmDialog();

        Click(kWalk);

        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].title, "[ZVK]　「条件付き書式」 の連続書式変更");
        EXPECT_EQ(Messages()[0].text, "同じ条件付き書式の範囲を連続表示します　\r\n\r\n"
                                      "条件付き書式あるいは範囲を確認（編集・削除）してください　");
        EXPECT_EQ(Shown("Dialog").size(), c.dialogs);
        EXPECT_EQ(app->ActiveSheet()->Name(), "O'Brien 表");
        EXPECT_FALSE(app->ScreenUpdating() == false);
    }
}

TEST_F(FormatEditorTest, GroupsOfTheSheetAreListedByTheirFirstCells) {
    Rule("A1:C3");
    Rule("B2:D4");
    Rule("F1");
    sheet->Range("A1")->Select();
    auto groups = addin::ListFormatConditionGroups(ctx());
    // A1:C3 alone, the overlap B2:C3, B2:D4 alone, F1.
    EXPECT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups.front(), "A1");
    EXPECT_NE(std::find(groups.begin(), groups.end(), "F1"), groups.end());
}

TEST_F(FormatEditorTest, DeleteAllAsksWithCancelAsDefaultAndRemovesFormatsCommentsAndJumpMark) {
    Rule("A1:C3");
    Rule("B2");
    sheet->Range("D5")->AddComment("quorlex-mark");
    sheet->Shapes()->AddShape(1, 10, 10, 20, 20)->SetName("quorlex_shape");
    sheet->Range("B2")->Select();

    user().Press(host::vbCancel);
    Click(kDeleteAll);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].title, "[ZVK]　条件付き書式の一括削除 ");
    EXPECT_EQ(Messages()[0].default_button, 2);
    EXPECT_EQ(Messages()[0].text,
              "アクティブシートに設定されている 【全ての条件付き書式】 を一括削除しますか ？　\r\n\r\n"
              "（ 個別に削除する場合は [同じ][連続] 条件付き書式編集メニューで ） \r\n\r\n\r\n"
              "【はい】 OK 〔一括削除します〕            ：【キャンセル】 〔中止します〕\r\n");
    EXPECT_EQ(SheetRules(), 2);
    EXPECT_EQ(sheet->Shapes()->Count(), 1);
    EXPECT_TRUE(sheet->Range("D5")->Comment());

    user().Press(host::vbOK);
    Click(kDeleteAll);
    EXPECT_EQ(SheetRules(), 0);
    EXPECT_EQ(sheet->Shapes()->Count(), 0);
    EXPECT_FALSE(sheet->Range("D5")->Comment());
    EXPECT_EQ(SelectionAddress(), "$B$2");
}

TEST_F(FormatEditorTest, DeleteAllOnASheetWithoutFormatsStillClearsTheMarks) {
    sheet->Range("D5")->AddComment("quorlex-mark");
    sheet->Range("E6")->AddComment("the user's own note");
    sheet->Shapes()->AddShape(1, 10, 10, 20, 20)->SetName("quorlex_shape");
    user().Press(host::vbOK);
    Click(kDeleteAll);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "【条件付き書式】 の設定されている範囲がありません　 ");
    EXPECT_EQ(Messages()[0].title, "[ZVK]　条件付き書式の設定状況 ");
    EXPECT_EQ(Messages()[0].icon, host::vbExclamation);
    EXPECT_FALSE(sheet->Range("D5")->Comment());
    EXPECT_TRUE(sheet->Range("E6")->Comment());
    EXPECT_EQ(sheet->Shapes()->Count(), 0);
}

TEST_F(FormatEditorTest, APasswordProtectedSheetStopsTheEditor) {
    Rule("A1");
    sheet->Protect("secret");
    user().Press(host::vbOK).Press(host::vbOK);  // yes, unprotect; then the stop
    Click(kDeleteAll);
    auto shown = Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, "【 中止 】 「条件付き書式」の編集・削除ができません　");
    EXPECT_EQ(shown[1].title, "[ZVK]　シートの保護を解除してください　");
    EXPECT_EQ(SheetRules(), 1);
}

TEST_F(FormatEditorTest, SubtractRangeLeavesTheCellsOfTheFirstRangeOutsideTheSecond) {
    auto& c = ctx();
    auto a = sheet->Range("A1:C3");
    EXPECT_EQ(addin::SubtractRange(c, a, a), nullptr);
    auto other = AddBook({"別"})->Worksheets()->Item(1);
    EXPECT_EQ(addin::SubtractRange(c, a, other->Range("A1:C3"))->Address(), "$A$1:$C$3");
    // Three areas that together cover A, none of them all of it.
    auto covering = app->Union({sheet->Range("A1:C1"), sheet->Range("A2:B3"), sheet->Range("C2:C3")});
    EXPECT_EQ(addin::SubtractRange(c, a, covering), nullptr);
    auto rest = addin::SubtractRange(c, a, sheet->Range("B2"));
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->Count(), 8);
    EXPECT_FALSE(app->Intersect({rest, sheet->Range("B2")}));
    EXPECT_EQ(addin::SubtractRange(c, a, sheet->Cells()), nullptr);
}

}  // namespace
