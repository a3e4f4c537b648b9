// The three-table form as the user builds it from the command bar: both sheets and their differences stacked
// in one sheet of a new book, shown in three windows, one per block.
#include "addin/compareforms/three_table_sheet.h"
#include "addin/live/sheet_pair_mode.h"
#include <algorithm>

#include "support/addin_host.h"

namespace {

using host::Value;
using Cells = std::vector<std::string>;

const std::vector<std::string> kThreeTable = {"比較", "[9] ３表作成フォーム (ｼｰﾄ間)"};

class ThreeTableTest : public test::AddInTest {
protected:
    host::Ref<host::Workbook> BookWithVersions(std::vector<std::vector<Value>> start,
                                               std::vector<std::vector<Value>> partner) {
        auto book = AddBook({"旧版", "新版"});
        Fill(book->Sheets()->Item("旧版"), "A1", std::move(start));
        Fill(book->Sheets()->Item("新版"), "A1", std::move(partner));
        book->Sheets()->Item("旧版")->Activate();
        return book;
    }
    // Builds the form against the sheet "新版" of the same book and acknowledges the summary.
    host::Ref<host::Worksheet> Build() {
        user().Click("UserForm1", "Label1").Pick("新版").Press(host::vbOK);
        Click(kThreeTable);
        return app->ActiveSheet();
    }
    std::string Formula1(const host::Ref<host::Worksheet>& sheet, const std::string& cell, long i) {
        sheet->Range(cell)->Select();
        return sheet->Range(cell)->FormatConditions()->Item(i)->Formula1();
    }
};

// Numbers that differ show their difference, equal ones nothing; texts and errors show the start value. A pair
// that differs, or holds an error on either side, is marked in all three blocks.
TEST_F(ThreeTableTest, BothSheetsAndTheirDifferencesStackInThreeWindowsOfANewBook) {
    auto book = BookWithVersions({{5, 7, "abc", "abc"}, {1, "=1/0"}}, {{5, 4, "abc", "abd"}, {1, "=1/0"}, {"x"}});
    book->Sheets()->Item("旧版")->Rows(1)->SetRowHeight(30);
    auto sheet = Build();

    const std::string result = ctx().state.slots.Get(18);
    EXPECT_EQ(app->ActiveWorkbook()->Name(), result);
    EXPECT_NE(result, book->Name());
    EXPECT_EQ(sheet->Name(), "旧版≠S(内_新版");
    EXPECT_EQ(ctx().state.slots.Get(19), "旧版≠S(内_新版");
    EXPECT_EQ(app->ActiveWorkbook()->Sheets()->Count(), 1);  // the partner copy is gone
    EXPECT_EQ(NamesOf(app->ActiveWorkbook()), (Cells{"zvk_A", "zvk_B", "zvk_C"}));
    EXPECT_EQ(sheet->Range("zvk_A")->Address(), "$A$1:$D$3");
    EXPECT_EQ(sheet->Range("zvk_B")->Address(), "$A$4:$D$6");
    EXPECT_EQ(sheet->Range("zvk_C")->Address(), "$A$7:$D$9");

    EXPECT_EQ(sheet->Range("B4")->Value(), Value(4.0));
    EXPECT_EQ(sheet->Range("A6")->Value(), Value("x"));
    EXPECT_EQ(sheet->Range("A7")->Value(), Value(""));
    EXPECT_EQ(sheet->Range("B7")->Value(), Value(3.0));
    EXPECT_EQ(sheet->Range("C7")->Value(), Value("abc"));
    EXPECT_EQ(sheet->Range("D7")->Value(), Value("abc"));
    EXPECT_EQ(sheet->Range("B8")->Text(), "#DIV/0!");
    EXPECT_EQ(sheet->Range("B8")->Formula(), "=IF(ISERROR(B2-B5)=FALSE,IF(B2=B5,\"\",B2-B5),B2)");
    EXPECT_EQ(sheet->Range("A7")->FormulaR1C1(),
              "=IF(ISERROR(R[-6]C-R[-3]C)=FALSE,IF(R[-6]C=R[-3]C,\"\",R[-6]C-R[-3]C),R[-6]C)");

    // Three windows side by side, each showing its block from the top, zeros hidden.
    std::vector<std::string> captions;
    for (long i = 1; i <= app->Windows()->Count(); ++i) {
        auto w = app->Windows()->Item(i);
        if (w->WindowState() == host::xlMinimized) continue;
        captions.push_back(w->Caption());
    }
    std::sort(captions.begin(), captions.end());
    EXPECT_EQ(captions, (Cells{result + ":1", result + ":2", result + ":3"}));
    const struct {
        const char* suffix;
        long scroll_row;
        const char* cell;
    } expected[] = {{":1", 1, "$A$1"}, {":2", 4, "$A$4"}, {":3", 7, "$A$7"}};
    double previous_left = -1;
    for (const auto& e : expected) {
        auto w = app->Windows()->Item(result + e.suffix);
        EXPECT_EQ(w->ScrollRow(), e.scroll_row) << e.suffix;
        EXPECT_EQ(w->ActiveCell()->Address(), e.cell) << e.suffix;
        EXPECT_FALSE(w->DisplayZeros()) << e.suffix;
        EXPECT_EQ(w->Top(), app->Windows()->Item(result + ":1")->Top()) << e.suffix;
        EXPECT_GT(w->Left(), previous_left) << e.suffix;
        previous_left = w->Left();
    }

    EXPECT_EQ(CellsShowing(sheet, "A1:D3", 6), (Cells{"B1", "D1", "B2", "A3"}));  // errors are always marked
    EXPECT_EQ(CellsShowing(sheet, "A4:D6", 4), (Cells{"B4", "D4", "B5", "A6"}));
    EXPECT_EQ(CellsShowing(sheet, "A7:D9", 38), (Cells{"B7", "D7", "B8", "A9"}));
    EXPECT_EQ(Formula1(sheet, "A1", 1), "=INDEX(zvk_B,CELL(\"row\",A1),CELL(\"col\",A1))");
    EXPECT_EQ(Formula1(sheet, "A1", 3), "=A4");
    EXPECT_EQ(Formula1(sheet, "A4", 2),
              "=OR(ISERROR(A4)=TRUE,ISERROR(INDEX(zvk_A,CELL(\"row\",A1),CELL(\"col\",A1)))=TRUE,"
              "COUNTA(A4)<>COUNTA(INDEX(zvk_A,CELL(\"row\",A1),CELL(\"col\",A1))))");
    EXPECT_EQ(Formula1(sheet, "A7", 1), "=IF(ISERROR(A1-A4)=FALSE,IF(A1=A4,\"\",0),A4)");
    EXPECT_EQ(Formula1(sheet, "A7", 2), "=ISERROR(A1=A4)=TRUE");
    auto shade = sheet->Range("D9")->Interior();
    EXPECT_EQ(shade->ColorIndex(), Value(15L));
    EXPECT_EQ(shade->PatternColorIndex(), Value(2L));
    EXPECT_EQ(shade->Pattern(), Value(static_cast<long>(host::xlPatternGray50)));
    EXPECT_EQ(sheet->Range("A4")->Interior()->ColorIndex(), Value(static_cast<long>(host::xlColorIndexNone)));
    for (long row : {1, 4, 7}) EXPECT_EQ(sheet->Rows(row)->RowHeight(), Value(30.0)) << row;

    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, addin::kSummaryTitle);
    EXPECT_NE(boxes[0].text.find("[ZVK]　<３表作成フォーム> (ｼｰﾄ間)比較モード "), std::string::npos);
}

// #N/A is an error like any other: against a value it is marked in all three blocks, and block C shows the
// start value, as for every pair that cannot be subtracted.
TEST_F(ThreeTableTest, NotAvailableAgainstAValueIsMarkedInEveryBlock) {
    BookWithVersions({{"=NA()", 5}}, {{5, "=NA()"}});
    auto sheet = Build();
    EXPECT_EQ(CellsShowing(sheet, "A1:B1", 6), (Cells{"A1", "B1"}));
    EXPECT_EQ(CellsShowing(sheet, "A2:B2", 4), (Cells{"A2", "B2"}));
    EXPECT_EQ(CellsShowing(sheet, "A3:B3", 38), (Cells{"A3", "B3"}));
    EXPECT_EQ(sheet->Range("A3")->Text(), "#N/A");
    EXPECT_EQ(sheet->Range("B3")->Value(), Value(5.0));
}

// The extent comes from the used ranges: a partner with more rows or columns, or cells holding only formats,
// make every block larger; names of earlier runs are replaced.
TEST_F(ThreeTableTest, BlocksTakeTheLargerUsedExtentOfBothSheets) {
    auto book = BookWithVersions({{1, 2}}, {{1}, {2}});
    book->Sheets()->Item("旧版")->Range("E1")->Interior()->SetColorIndex(3);
    book->Sheets()->Item("旧版")->Range("A1:B1")->SetName("zvk_A");
    auto sheet = Build();
    EXPECT_EQ(sheet->Range("zvk_A")->Address(), "$A$1:$E$2");
    EXPECT_EQ(sheet->Range("zvk_B")->Address(), "$A$3:$E$4");
    EXPECT_EQ(sheet->Range("zvk_C")->Address(), "$A$5:$E$6");
    EXPECT_EQ(sheet->Range("A4")->Value(), Value(2.0));
    EXPECT_EQ(CellsShowing(sheet, "A1:E2", 6), (Cells{"B1", "A2"}));
    EXPECT_EQ(CellsShowing(sheet, "A5:E6", 38), (Cells{"B5", "A6"}));
}

// Sheets of two books name the form after the partner book and sheet, cut to the first 31 characters.
TEST_F(ThreeTableTest, SheetsOfTwoBooksNameTheFormAfterThePartner) {
    addin::Context context;
    context.state.slots.Set(1, "/d/旧.xlsx");
    context.state.slots.Set(3, "旧版");
    context.state.slots.Set(11, "/d/新しい比較対象のブック名がとても長い場合です.xlsx");
    context.state.slots.Set(12, "新しい比較対象のブック名がとても長い場合です.xlsx");
    context.state.slots.Set(13, "O'Brien の版");
    EXPECT_EQ(addin::ThreeTableSheetName(context), "≠B(外_新しい比較対象のブック名がとても長い場合です.xls");
    context.state.slots.Set(11, "/d/旧.xlsx");
    context.state.slots.Set(3, "とても長い開始シートの名前がここにあります");
    EXPECT_EQ(addin::ThreeTableSheetName(context), "開始シートの名前がここにあります≠S(内_O'Brien の版");
}

// "田 " in one of the three windows brings the others to the same place of their blocks: active cell, scroll
// position, frozen panes and zoom. Shown alone, "JP " gives the form its three windows back.
TEST_F(ThreeTableTest, SplitPositionsAlignTheThreeBlockWindowsAndJumpRestoresThem) {
    std::vector<std::vector<Value>> rows(30, std::vector<Value>{1, 2, 3});
    BookWithVersions(rows, rows);
    auto sheet = Build();
    const std::string book = app->ActiveWorkbook()->Name();
    auto first = app->Windows()->Item(book + ":1");
    first->Activate();
    first->SetZoom(Value(80));
    first->SetScrollRow(10);
    sheet->Range("C13")->Select();
    first->SetFreezePanes(true);
    first->SetScrollRow(15);
    Click("田 ");

    EXPECT_EQ(app->ActiveWindow()->Caption(), book + ":1");
    const struct {
        const char* suffix;
        const char* cell;
        long scroll_row;
    } expected[] = {{":1", "$C$13", 15}, {":2", "$C$43", 45}, {":3", "$C$73", 75}};
    for (const auto& e : expected) {
        auto w = app->Windows()->Item(book + e.suffix);
        EXPECT_EQ(w->ActiveCell()->Address(), e.cell) << e.suffix;
        EXPECT_EQ(w->Zoom(), Value(80)) << e.suffix;
        EXPECT_TRUE(w->FreezePanes()) << e.suffix;
        EXPECT_EQ(w->SplitRow(), 3) << e.suffix;
        EXPECT_EQ(w->SplitColumn(), 2) << e.suffix;
        EXPECT_EQ(w->ScrollRow(), e.scroll_row) << e.suffix;
    }

    Click("□ ");
    ASSERT_EQ(app->Windows()->Item(book)->WindowState(), host::xlNormal);
    Click("JP ");
    long shown = 0;
    for (long i = 1; i <= app->Windows()->Count(); ++i)
        if (app->Windows()->Item(i)->WindowState() != host::xlMinimized) ++shown;
    EXPECT_EQ(shown, 3);
    // Each block window stands at the same place of its block as ":1", the frozen panes kept.
    const long row = app->Windows()->Item(book + ":1")->ScrollRow();
    EXPECT_EQ(app->Windows()->Item(book + ":2")->ScrollRow(), row + 30);
    EXPECT_EQ(app->Windows()->Item(book + ":3")->ScrollRow(), row + 60);
    EXPECT_TRUE(app->Windows()->Item(book + ":3")->FreezePanes());
}

// On the 256-column grid the build stops at 21,846 rows per block: the user is told, and the start copy with
// the partner copy stays open without a summary.
TEST_F(ThreeTableTest, BlocksBeyondTheSmallGridAreRefused) {
    embedded().services().settings.version = "11.0";
    auto book = BookWithVersions({{1}}, {{1}});
    book->Sheets()->Item("新版")->Cells(21846, 1)->SetValue("末尾");
    const long books_before = app->Workbooks()->Count();
    user().Click("UserForm1", "Label1").Pick("新版").Press(host::vbOK);
    Click(kThreeTable);

    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "エクセルの仕様を超えるため処理を中止します　");
    EXPECT_EQ(boxes[0].title, "[ZVK]　データ範囲オーバーです　");
    EXPECT_EQ(app->Workbooks()->Count(), books_before + 1);
    EXPECT_EQ(app->ActiveWorkbook()->Sheets()->Count(), 2);
    EXPECT_EQ(app->ActiveSheet()->Name(), "旧版");
    EXPECT_EQ(app->ScreenUpdating(), true);
}

// "品 " on the form's three windows side by side stacks them with block A on top, B below it and C at the bottom.
TEST_F(ThreeTableTest, ArrangeStyleStacksTheBlockWindowsInBlockOrder) {
    BookWithVersions({{1, 2}}, {{1, 3}});
    Build();
    const std::string book = app->ActiveWorkbook()->Name();
    Click("品 ");
    auto a = app->Windows()->Item(book + ":1"), b = app->Windows()->Item(book + ":2"),
         c = app->Windows()->Item(book + ":3");
    EXPECT_EQ(app->ActiveWindow()->Caption(), book + ":1");
    EXPECT_EQ(a->Left(), b->Left());
    EXPECT_EQ(b->Left(), c->Left());
    EXPECT_LT(a->Top(), b->Top());
    EXPECT_LT(b->Top(), c->Top());
}

}  // namespace
