// Live marking between two sheets, as the user runs it from the command bar.
#include "live_fixture.h"

namespace live_test {
namespace {

using host::Value;
using Cells = std::vector<std::string>;

class SheetPairTest : public LiveTest {
protected:
    // A start sheet and a partner sheet whose cells differ, and agree, the ways the host's rules tell apart.
    host::Ref<host::Workbook> BookWithTwoVersions() {
        auto book = AddBook({"元データ", "比較先"});
        Fill(book->Sheets()->Item("元データ"), "A1", {{1, "abc", Value()}, {"=1/0", 5, "x"}, {true, 2, "=NA()"}});
        Fill(book->Sheets()->Item("比較先"), "A1", {{1, "ABC", 0}, {"=1/0", 6, "x"}, {1, 2, 7}});
        book->Sheets()->Item("元データ")->Activate();
        return book;
    }
};

// Empty against 0 differs (COUNTA), text differing only in case agrees, an error value differs (#N/A too), and a
// logical never equals a number: the host's rules, as the conditions apply them.
const Cells kDiffering = {"C1", "A2", "B2", "A3", "C3"};

TEST_F(SheetPairTest, TwoWayMarksExactlyTheDifferingCellsOfBothSheetsAndFollowsEdits) {
    auto book = BookWithTwoVersions();
    user().Click("UserForm1", "Label1").Pick("比較先").Press(host::vbOK);
    Click(kSheetTwoWay);

    auto start = Sheet(book->Name(), "元データ");
    auto partner = Sheet(book->Name(), "比較先");
    EXPECT_EQ(CellsShowing(start, "A1:C4", 6), kDiffering);
    EXPECT_EQ(CellsShowing(partner, "A1:C4", 37), kDiffering);
    EXPECT_EQ(NamesOf(book), (std::vector<std::string>{"zvk⇔", "zvk⇔1"}));
    // The partner's conditions are written with a blank before the comma.
    EXPECT_EQ(partner->Range("A1")->FormatConditions()->Item(1)->Formula1(),
              "=INDEX(zvk⇔,CELL(\"row\",A1) ,CELL(\"col\",A1))");

    partner->Range("B2")->SetValue(5);
    start->Range("A1")->SetValue(2);
    EXPECT_EQ(CellsShowing(start, "A1:C4", 6), (Cells{"A1", "C1", "A2", "A3", "C3"}));
    EXPECT_EQ(CellsShowing(partner, "A1:C4", 37), (Cells{"A1", "C1", "A2", "A3", "C3"}));

    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, " ■　ＺＶＫ比較 （Excel コルマナ） Ｖer ４．０　");
    EXPECT_EQ(boxes[0].icon, 0);
    const std::string rule = "　----------------------------------- ";
    EXPECT_EQ(boxes[0].text.substr(0, boxes[0].text.rfind("\r\n")),
              "[ZVK]　[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 双方向ﾏｰｷﾝｸﾞモード \r\n\r\n" + rule +
                  "\r\n　◆ スタートブック : " + book->FullName() + "\r\n　◆ スタートシート : < 元データ >\r\n" + rule +
                  "\r\n　◇ 比較元ブック : " + book->FullName() + "\r\n　◇ 比較元シート : < 比較先 >\r\n" + rule +
                  "\r\n\r\n");
}

TEST_F(SheetPairTest, OneWayMarksOnlyTheStartSheet) {
    auto book = BookWithTwoVersions();
    user().Click("UserForm1", "Label1").Pick("比較先").Press(host::vbOK);
    Click(kSheetOneWay);

    EXPECT_EQ(CellsShowing(Sheet(book->Name(), "元データ"), "A1:C4", 6), kDiffering);
    EXPECT_EQ(Sheet(book->Name(), "比較先")->Range("A1")->FormatConditions()->Count(), 0);
}

TEST_F(SheetPairTest, TheStartSheetAsItsOwnPartnerIsRefused) {
    auto book = BookWithTwoVersions();
    user().Click("UserForm1", "Label1").Pick("元データ").Press(host::vbOK);
    Click(kSheetTwoWay);

    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "同一シートを選んでいます。比較対象シートを変更してください。　");
    EXPECT_EQ(boxes[0].title, "[ZVK] [ copyｼｰﾄｲﾝｻｰﾄ ] 双方向 モードでの［編集］が可能です");
    EXPECT_EQ(Sheet(book->Name(), "元データ")->Range("A1")->FormatConditions()->Count(), 0);
}

TEST_F(SheetPairTest, HelpThenTheCloseBoxCancelsWithoutAQuestion) {
    auto book = BookWithTwoVersions();
    user().Click("UserForm1", "Label4").Press(host::vbOK).CloseForm("UserForm1");
    Click(kSheetOneWay);

    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "[ZVK] [ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 一方向比較 ");
    EXPECT_EQ(boxes[0].icon, host::vbExclamation);
    EXPECT_EQ(boxes[0].text.substr(0, boxes[0].text.find("\r\n")),
              "アクティブブック内の < 他のシート > と一方向で比較します　");
    EXPECT_EQ(Sheet(book->Name(), "元データ")->Range("A1")->FormatConditions()->Count(), 0);
    EXPECT_EQ(ctx().state.PartnerChoice, 2);
}

// Two books side by side: the other window's sheet is the partner, no sheet list is shown, and each sheet
// gets a marker cell that reaches the other book through INDIRECT.
TEST_F(SheetPairTest, TheOtherWindowsSheetInAnotherBookIsMarkedThroughMarkerCells) {
    auto partner_book = AddBook({"Sheet1"});
    Fill(partner_book->Sheets()->Item(1), "A1", {{1, 2, 3}, {4, 5, 6}});
    auto start_book = AddBook({"Sheet1"});
    Fill(start_book->Sheets()->Item(1), "A1", {{1, 9, 3}, {4, 5, Value()}});
    app->Windows()->Arrange(host::xlArrangeStyleVertical);
    ASSERT_EQ(app->Windows()->Item(1)->WindowState(), host::xlNormal);

    for (int run = 0; run < 2; ++run) {
        user().Click("UserForm1", "Label3").Press(host::vbOK);
        start_book->Activate();
        Click(kSheetTwoWay);
    }
    auto start = start_book->Sheets()->Item(1);
    auto partner = partner_book->Sheets()->Item(1);
    EXPECT_EQ(CellsShowing(start, "A1:C2", 44), (Cells{"B1", "C2"}));
    EXPECT_EQ(CellsShowing(partner, "A1:C2", 24), (Cells{"B1", "C2"}));
    // The used range ends in column C: the marker goes one column apart, and a second run reuses it.
    EXPECT_EQ(start->Range("E1")->Comment()->Text(), "quorlex-");
    EXPECT_EQ(start->Range("E1")->Value(), Value("'[" + partner_book->Name() + "]Sheet1'!zvk⇔"));
    EXPECT_EQ(start->Range("E2")->Comment(), nullptr);
    EXPECT_EQ(partner->Range("E1")->Value(), Value("'[" + start_book->Name() + "]Sheet1'!zvk⇔"));
    EXPECT_EQ(start->Range("A1")->FormatConditions()->Item(1)->Formula1(),
              "=INDEX(INDIRECT($E$1),CELL(\"row\",A1),CELL(\"col\",A1))");
    for (const auto& box : Messages()) EXPECT_EQ(box.title, " ■　ＺＶＫ比較 （Excel コルマナ） Ｖer ４．０　");
}

TEST_F(SheetPairTest, CopySheetHoldsThePartnersValuesAndIsMarkedGreen) {
    auto book = BookWithTwoVersions();
    for (int run = 0; run < 2; ++run) {
        user().Click("UserForm1", "Label1").Pick("比較先").Press(host::vbOK);
        book->Sheets()->Item("元データ")->Activate();
        Click(kCopySheet);
    }
    // The second copy of the same partner tries "⇔V" and a number before "(".
    auto copy = Sheet(book->Name(), "⇔V1(内_比較先");
    EXPECT_EQ(Sheet(book->Name(), "⇔V(内_比較先")->Index() + 1, copy->Index());
    EXPECT_EQ(copy->Range("A2")->Formula(), "#DIV/0!");
    EXPECT_EQ(CellsShowing(Sheet(book->Name(), "元データ"), "A1:C4", 6), kDiffering);
    EXPECT_EQ(CellsShowing(copy, "A1:C4", 4), kDiffering);
    EXPECT_EQ(ctx().state.slots.Get(20), "⇔V1(内_比較先");
}

TEST_F(SheetPairTest, ACopySheetNameThatCannotBeShortenedStopsWithTheNamingMessage) {
    const std::string long_name = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほま";  // 31
    auto book = AddBook({"Sheet1", long_name});
    user().Click("UserForm1", "Label1").Pick(long_name).Press(host::vbOK);
    Click(kCopySheet);
    user().Click("UserForm1", "Label1").Pick(long_name).Press(host::vbOK).Press(host::vbOK);
    book->Sheets()->Item("Sheet1")->Activate();
    Click(kCopySheet);

    EXPECT_NO_THROW(book->Sheets()->Item(host::text::Left("⇔V(内_" + long_name, 31)));
    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].text, "シート名を設定できません。処理を中止します　");
    EXPECT_EQ(boxes[1].title, "[ZVK]　<スタートシート名>　又は <比較シート名> を変更（短く）してみてください　");
    EXPECT_EQ(boxes[2].text, " 処理を中止します （NEWシートをインサートできません）　");
    EXPECT_EQ(boxes[2].title, "[ZVK] シートインサート ");
}

// The start sheet's protection: declining ends quietly; a password that stays ends with the message.
TEST_F(SheetPairTest, AProtectedStartSheetStopsTheMarking) {
    struct Case {
        std::string password;
        long answer;
        size_t messages;
    };
    for (const Case& c : {Case{"", host::vbCancel, 1}, Case{"秘密", host::vbOK, 2}}) {
        test::AddInHost fresh;
        auto book = fresh.app->Workbooks()->Add();
        auto sheet = book->Sheets()->Item(1);
        book->Sheets()->Add(nullptr, sheet)->SetName("相手");
        sheet->Activate();
        sheet->Protect(c.password);
        fresh.user().Click("UserForm1", "Label1").Pick("相手").Press(c.answer);
        if (c.messages == 2) fresh.user().Press(host::vbOK);
        fresh.Click(kSheetOneWay);
        auto boxes = fresh.Messages();
        ASSERT_EQ(boxes.size(), c.messages);
        EXPECT_EQ(boxes[0].title, "[ZVK]　正しく表示するには保護解除が必要です　");
        if (c.messages == 2) {
            EXPECT_EQ(boxes[1].title, "[ZVK]  一方向 / 双方向 / シートインサート ");
            EXPECT_EQ(boxes[1].text, "【 中止 】 シート保護を解除して再度実行してください　\r\n\r\n"
                                     "　（シートが保護されており「条件付き書式」を設定できません）　");
        }
        EXPECT_TRUE(fresh.ScriptLeftovers().empty());
    }
}

}  // namespace
}  // namespace live_test
