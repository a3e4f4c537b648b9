// The range commands: two ranges chosen with the range prompt, compared by offset from their first cells.
#include "live_fixture.h"

namespace live_test {
namespace {

using host::Value;
using Cells = std::vector<std::string>;

class RangePairTest : public LiveTest {
protected:
    // One sheet holding a start block at C3:D5 and a partner block at F5:G7 that differs in two cells.
    host::Ref<host::Worksheet> SheetWithTwoBlocks() {
        auto book = AddBook({"範囲"});
        auto sheet = book->Sheets()->Item(1);
        Fill(sheet, "C3", {{1, 2}, {3, 4}, {"a", "b"}});
        Fill(sheet, "F5", {{1, 2}, {3, 5}, {"A", Value()}});
        sheet->Range("A1")->Select();
        return sheet;
    }
};

TEST_F(RangePairTest, LiveOneWayComparesByOffsetAndMarksOnlyTheStartRange) {
    auto sheet = SheetWithTwoBlocks();
    user().Type("=C3:D5").Type("=F5:G7");
    Click(RangeCommand("31"));

    // C3 meets F5, D5 meets G7: the second row differs in D4, the third in D5 (empty against "b").
    EXPECT_EQ(CellsShowing(sheet, "C3:D5", 6), (Cells{"D4", "D5"}));
    EXPECT_EQ(sheet->Range("B3")->FormatConditions()->Count(), 0);
    EXPECT_EQ(sheet->Range("F5")->FormatConditions()->Count(), 0);
    EXPECT_EQ(sheet->Range("C3")->FormatConditions()->Item(2)->Formula1(),
              "=OR(ISERROR(C3)=TRUE,ISERROR(INDEX(zvk⇔,CELL(\"row\",F5),CELL(\"col\",F5)))=TRUE,"
              "COUNTA(C3)<>COUNTA(INDEX(zvk⇔,CELL(\"row\",F5),CELL(\"col\",F5))))");

    auto input = user().GetTranscript();
    std::vector<sim::Interaction> prompts;
    for (const auto& i : input)
        if (i.kind == "InputBox") prompts.push_back(i);
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].title, " １次範囲  [ ﾘｱﾙﾀｲﾑ ] 一方向");
    EXPECT_EQ(prompts[1].title, " ２次範囲  [ ﾘｱﾙﾀｲﾑ ] 一方向");
    // The comparison leaves no context behind.
    for (int n = 1; n <= 30; ++n) EXPECT_EQ(ctx().state.slots.Get(n), "") << "slot " << n;
}

// Fixed marking fills pink once (one side or both); the selection code only selects, on both sides.
TEST_F(RangePairTest, FixedCodesFillAndTheSelectionCodeOnlySelects) {
    struct Case {
        std::string code;
        Cells start_filled, partner_filled;
    };
    for (const Case& c : {Case{"26", {"D4", "D5"}, {}}, Case{"36", {"D4", "D5"}, {"G6", "G7"}}, Case{"37", {}, {}}}) {
        SCOPED_TRACE(c.code);
        auto sheet = SheetWithTwoBlocks();
        const long open_books = app->Workbooks()->Count();
        user().Type("=C3:D5").Type("=F5:G7");
        Click(RangeCommand(c.code));

        EXPECT_EQ(CellsFilled(sheet, "C3:D5", 38), c.start_filled);
        EXPECT_EQ(CellsFilled(sheet, "F5:G7", 38), c.partner_filled);
        EXPECT_EQ(app->Workbooks()->Count(), open_books);  // the temporary comparison book is closed
        // Both ranges lie on one sheet: the partner's differing cells are selected last.
        if (c.code == "37") EXPECT_EQ(app->Selection()->Address(), "$G$6:$G$7");
        app->ActiveWorkbook()->Close(false);
    }
}

TEST_F(RangePairTest, EqualRangesSayThereIsNoDifference) {
    for (const std::string code : {"26", "36", "37"}) {
        SCOPED_TRACE(code);
        auto book = AddBook({"同じ"});
        Fill(book->Sheets()->Item(1), "A1", {{1, "x"}, {2, "y"}});
        Fill(book->Sheets()->Item(1), "D1", {{1, "x"}, {2, "y"}});
        user().ClearTranscript();
        user().Type("=A1:B2").Type("=D1:E2").Press(host::vbOK);
        Click(RangeCommand(code));
        auto boxes = Messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "差異セルはありません　");
        EXPECT_EQ(boxes[0].title, "[ZVK] 確定マーキング ");
        app->SetDisplayAlerts(false);
        book->Close(false);
    }
}

TEST_F(RangePairTest, CancelledPromptsAndProtectedSheetsEndTheCommand) {
    auto sheet = SheetWithTwoBlocks();
    user().Type("=C3:D5").CancelInput();
    Click(RangeCommand("32"));
    sheet->Protect();
    user().Type("=C3:D5").Press(host::vbOK);
    Click(RangeCommand("36"));
    // Selecting the differences changes nothing, so the selection code works on a protected sheet.
    user().Type("=C3:D5").Type("=F5:G7");
    Click(RangeCommand("37"));

    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "シートが保護されています （解除して再度実行してください） ");
    EXPECT_EQ(boxes[0].title, "[ZVK] 比較範囲の指定");
    EXPECT_EQ(sheet->Range("C3")->FormatConditions()->Count(), 0);
    EXPECT_EQ(app->Selection()->Address(), "$G$6:$G$7");
    for (int n = 1; n <= 30; ++n) EXPECT_EQ(ctx().state.slots.Get(n), "") << "slot " << n;
}

TEST_F(RangePairTest, ARangeOfSeveralAreasIsRefused) {
    SheetWithTwoBlocks();
    // The typed union goes through the host's conversion both ways, area by area.
    EXPECT_EQ(app->ConvertFormula(app->ConvertFormula("=C3:D5,F5", host::xlA1, host::xlR1C1), host::xlR1C1, host::xlA1,
                                  host::xlRelative),
              "=C3:D5,F5");
    user().Type("=C3:D5,F5").Press(host::vbOK);
    Click(RangeCommand("31"));

    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, " １範囲のみ選択してください　");
    EXPECT_EQ(boxes[0].title, "[ZVK] 比較範囲の指定");
}

}  // namespace
}  // namespace live_test
