// Stories where the marks must tell the truth: names that need quotes, errors of every kind, overlapping
// ranges, a sheet without room for its marker, and a partner file named like an open book.
#include "live_fixture.h"

namespace live_test {
namespace {

using host::Value;
using Cells = std::vector<std::string>;

std::string Story(const std::string& name) {
    return std::string(QUORLEX_SOURCE_DIR) + "/tests/fixtures/stories/" + name;
}

class TrueMarksTest : public LiveTest {};

// Fixed marking and selection between books whose sheet is named with an apostrophe: the comparison block
// reaches both sheets, so the differing cells are found instead of "no differences".
TEST_F(TrueMarksTest, RangeCodesReachSheetsNamedWithAnApostrophe) {
    for (const std::string code : {"26", "36", "37"}) {
        SCOPED_TRACE(code);
        auto partner_book = AddBook({"O'Brien"});
        Fill(partner_book->Sheets()->Item(1), "A1", {{1, "x"}, {2, "y"}});
        auto start_book = AddBook({"Bob's"});
        Fill(start_book->Sheets()->Item(1), "A1", {{1, "x"}, {3, "y"}});
        const std::string start_ref = "='[" + start_book->Name() + "]Bob''s'!A1:B2";
        const std::string partner_ref = "='[" + partner_book->Name() + "]O''Brien'!A1:B2";
        user().ClearTranscript();
        user().Type(start_ref).Type(partner_ref);
        Click(RangeCommand(code));

        EXPECT_TRUE(Messages().empty()) << Messages().front().text;
        if (code != "37") {
            EXPECT_EQ(CellsFilled(start_book->Sheets()->Item(1), "A1:B2", 38), Cells{"A2"});
            EXPECT_EQ(CellsFilled(partner_book->Sheets()->Item(1), "A1:B2", 38), code == "36" ? Cells{"A2"} : Cells{});
        }
        app->SetDisplayAlerts(false);
        start_book->Close(false);
        partner_book->Close(false);
    }
}

// #N/A against 5 is a difference like any other error: marked live and found by the comparison block.
TEST_F(TrueMarksTest, NotAvailableIsMarkedAndFoundLikeEveryOtherError) {
    auto book = AddBook({"元", "先"});
    Fill(book->Sheets()->Item("元"), "A1", {{"=NA()", 1, "=1/0"}});
    Fill(book->Sheets()->Item("先"), "A1", {{5, 1, "=1/0"}});
    book->Sheets()->Item("元")->Activate();
    user().Click("UserForm1", "Label1").Pick("先").Press(host::vbOK);
    Click(kSheetOneWay);
    // Errors on either side are differences, also the same error on both.
    EXPECT_EQ(CellsShowing(book->Sheets()->Item("元"), "A1:C1", 6), (Cells{"A1", "C1"}));

    book->Sheets()->Item("元")->Range("A1:C1")->FormatConditions()->Delete();
    user().Type("=元!A1:C1").Type("=先!A1:C1");
    Click(RangeCommand("26"));
    EXPECT_EQ(CellsFilled(book->Sheets()->Item("元"), "A1:C1", 38), (Cells{"A1", "C1"}));
}

// Two ranges of one sheet that overlap: the prompt promises that the start range's conditions hold there.
TEST_F(TrueMarksTest, OnOverlappingRangesTheStartRangeWins) {
    auto sheet = AddBook({"表"})->Sheets()->Item(1);
    Fill(sheet, "A1", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    user().Type("=A1:B2").Type("=B2:C3");
    Click(RangeCommand("32"));

    auto overlap = sheet->Range("B2")->FormatConditions();
    ASSERT_EQ(overlap->Count(), 3);
    EXPECT_EQ(overlap->Item(1)->Interior()->ColorIndex(), Value(6));
    EXPECT_EQ(sheet->Range("C3")->FormatConditions()->Item(1)->Interior()->ColorIndex(), Value(37));
}

// A sheet where no cell of the first thousand rows can take the marker: the user is told and nothing is
// marked, rather than a sheet whose every cell shows as differing.
TEST_F(TrueMarksTest, ASheetWithoutRoomForItsMarkerIsLeftUnmarked) {
    auto partner = AddBook({"Sheet1"});
    Fill(partner->Sheets()->Item(1), "A1", {{2}});
    auto start = AddBook({"Sheet1"});
    auto sheet = start->Sheets()->Item(1);
    Fill(sheet, "A1", {{1}});
    sheet->Range("A1:XFD1000")->Merge();
    app->Windows()->Arrange(host::xlArrangeStyleVertical);
    user().Click("UserForm1", "Label3").Press(host::vbOK);
    start->Activate();
    Click(kSheetTwoWay);

    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "[ZVK] マーカーセル ");
    EXPECT_EQ(boxes[0].text, "【 中止 】 比較用のマーカーセルを置けません　\r\n\r\n"
                             "　シート ＜ Sheet1 ＞ の 1～1000 行目に空いたセルがありません　");
    EXPECT_EQ(sheet->Range("A1")->FormatConditions()->Count(), 0);
    EXPECT_EQ(partner->Sheets()->Item(1)->Range("A1")->FormatConditions()->Count(), 0);
    EXPECT_EQ(partner->Sheets()->Item(1)->Range("C1")->Comment(), nullptr);
}

// The copy sheet holds the chosen file's values, also while a book of the same file name from another folder
// is open.
TEST_F(TrueMarksTest, TheCopySheetHoldsTheChosenFileNotAnOpenNamesake) {
    app->Workbooks()->Open(Story("ns/A/book.xlsx"));
    auto start = app->Workbooks()->Open(Story("start.xlsx"));
    user().Click("UserForm1", "Label2").ChooseFile(Story("ns/B/book.xlsx")).Pick("Sheet1").Press(host::vbOK);
    Click(kCopySheet);

    const std::string copy_name = ctx().state.slots.Get(20);
    ASSERT_FALSE(copy_name.empty());
    auto copy = start->Sheets()->Item(copy_name);
    EXPECT_EQ(copy->Range("A1")->Value(), Value("B の値"));
    EXPECT_EQ(CellsShowing(start->Sheets()->Item("Sheet1"), "A1:B1", 6), (Cells{"A1", "B1"}));
    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("　◇ 比較元ブック : " + Story("ns/B/book.xlsx")), std::string::npos) << boxes[0].text;
}

}  // namespace
}  // namespace live_test
