// Building the three-row edit sheet from two sheets, as the user runs it from the command bar.
#include "addin/compareforms/three_row_builder.h"
#include "three_row_fixture.h"

namespace three_row_test {
namespace {

using host::Value;
using Cells = std::vector<std::string>;
using Grid = std::vector<std::vector<std::string>>;

const char* kDifferenceFormula = "=IF(ISERROR(A1-A2)=FALSE,IF(A1=A2,\"\",A1-A2),\"\")";

TEST_F(ThreeRowTest, TwoEmptySheetsGiveOneShadedTripleInANewBook) {
    auto book = BookWithVersions({}, {});
    const long books_before = app->Workbooks()->Count();
    auto result = BuildAgainst("新版");

    EXPECT_EQ(app->Workbooks()->Count(), books_before + 1);  // every working book but the result is closed
    EXPECT_NE(app->ActiveWorkbook()->Name(), book->Name());
    EXPECT_EQ(result->Name(), "旧版≠S(内_新版");
    EXPECT_EQ(app->ActiveWorkbook()->Sheets()->Count(), 1);
    EXPECT_EQ(ctx().state.slots.Get(18), app->ActiveWorkbook()->Name());
    EXPECT_EQ(ctx().state.slots.Get(19), "旧版≠S(内_新版");
    EXPECT_EQ(result->Range("A3")->Formula(), kDifferenceFormula);
    EXPECT_EQ(result->Range("A3")->Value(), Value(""));
    EXPECT_EQ(Shown(result, "A1:C4"), (Grid{{"", "", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}}));
    EXPECT_EQ(result->Range("B1:C4")->HasFormula(), Value(false));  // the key column is gone
    auto shade = result->Range("A3")->Interior();
    EXPECT_EQ(shade->ColorIndex(), Value(15L));
    EXPECT_EQ(shade->PatternColorIndex(), Value(2L));
    EXPECT_EQ(shade->Pattern(), Value(static_cast<long>(host::xlPatternGray50)));
    EXPECT_EQ(Marked(result, "A1:A3"), Cells{});
    EXPECT_EQ(app->ActiveCell()->Address(), "$A$1");
    EXPECT_EQ(app->StatusBar(), Value(false));
    EXPECT_EQ(app->ActiveWorkbook()->Names()->Count(), 0);

    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, " ■　ＺＶＫ比較 （Excel コルマナ） Ｖer ４．０　");
    EXPECT_NE(boxes[0].text.find("[ZVK]　<３行編集フォーム> (ｼｰﾄ間)比較モード "), std::string::npos);
    EXPECT_NE(boxes[0].text.find("【３】行目 結果値差異＝ 【１】行目(結果値) － 【２】行目(結果値) "),
              std::string::npos);
}

// Values arrive as results and pair up row by row; the marks follow the host's comparison (case-insensitive texts,
// an empty cell against a number differs, error values differ), the difference row subtracts where it can.
TEST_F(ThreeRowTest, TriplesShowBothRowsTheirDifferenceAndMarksWhereTheyDiffer) {
    auto book = BookWithVersions({{5, 5, 5, "abc", "=2*3", true}, {"x", 1.5, "=1/0", "y"}, {7}},
                                 {{5, 3, Value(), "abd", 6, true}, {"X", 1.5, "=1/0", "y"}});
    auto start = book->Sheets()->Item("旧版");
    auto partner = book->Sheets()->Item("新版");
    start->Range("B2")->SetNumberFormat("0.00");
    start->Range("D2")->SetNumberFormat("0.00");  // a text: takes the default
    partner->Range("B2")->SetNumberFormat("0%");
    start->Range("A1")->AddComment("旧のメモ");
    start->Range("B1")->AddComment("quorlex-");
    partner->Range("A2")->AddComment("新のメモ");
    start->Cells()->SetName("旧版!zvk⇔");  // a sheet range name of an earlier live comparison
    auto result = BuildAgainst("新版");

    EXPECT_EQ(Shown(result, "A1:F9"), (Grid{{"5", "5", "5", "abc", "6", "TRUE"},
                                            {"5", "3", "", "abd", "6", "TRUE"},
                                            {"", "2", "5", "", "", ""},
                                            {"x", "1.5", "#DIV/0!", "y", "", ""},
                                            {"X", "1.5", "#DIV/0!", "y", "", ""},
                                            {"", "", "", "", "", ""},
                                            {"7", "", "", "", "", ""},
                                            {"", "", "", "", "", ""},
                                            {"7", "", "", "", "", ""}}));
    EXPECT_EQ(result->Range("E1")->HasFormula(), Value(false));
    EXPECT_EQ(result->Range("A9")->Formula(), "=IF(ISERROR(A7-A8)=FALSE,IF(A7=A8,\"\",A7-A8),\"\")");
    EXPECT_EQ(Marked(result, "A1:F9"), (Cells{"B1", "C1", "D1", "C4", "A7", "B2", "C2", "D2", "C5", "A8"}));
    EXPECT_EQ(result->Range("B4")->NumberFormat(), "0.00");
    EXPECT_EQ(result->Range("B5")->NumberFormat(), "0%");
    EXPECT_EQ(result->Range("D4")->NumberFormat(), "General");
    EXPECT_EQ(result->Range("A1")->Comment()->Text(), "旧のメモ");
    EXPECT_EQ(result->Range("A5")->Comment()->Text(), "新のメモ");
    EXPECT_EQ(result->Range("B1")->Comment(), nullptr);
    // The conditions of each side, as the host shows them from the first cell of that side.
    result->Range("A1")->Select();
    auto start_marks = result->Range("A1")->FormatConditions();
    ASSERT_EQ(start_marks->Count(), 2);
    EXPECT_EQ(start_marks->Item(1)->Formula1(), "=A2");
    EXPECT_EQ(start_marks->Item(2)->Formula1(), "=OR(ISERROR(A1)=TRUE,ISERROR(A2)=TRUE,COUNTA(A1)<>COUNTA(A2))");
    EXPECT_EQ(result->Range("A3")->FormatConditions()->Count(), 0);
    EXPECT_EQ(app->ActiveWorkbook()->Names()->Count(), 0);
    // The user's books are as they were.
    EXPECT_EQ(book->Names()->Count(), 1);
    EXPECT_EQ(start->Range("E1")->Formula(), "=2*3");
    EXPECT_EQ(start->Range("B1")->Comment()->Text(), "quorlex-");
}

// The start sheet's borders frame each triple and its column widths carry over; merged and filtered sources
// arrive whole and unmerged.
TEST_F(ThreeRowTest, BordersFrameTriplesWidthsCarryOverMergesAndFiltersAreUndone) {
    auto book =
        BookWithVersions({{"見出し", Value(), "c"}, {1, 2, 3}, {4, 5, 6}}, {{"見出し", Value(), "c"}, {1, 2, 3}});
    auto start = book->Sheets()->Item("旧版");
    start->Range("A2:C2")->Borders()->SetLineStyle(host::xlContinuous);
    start->Range("A1:B1")->Merge();
    start->Columns(2)->SetColumnWidth(20);
    start->Rows(3)->SetHidden(true);
    embedded().services().books.Books().front()->sheets.front()->filter_mode = true;
    auto result = BuildAgainst("新版");

    EXPECT_EQ(result->Range("A1:B1")->MergeCells(), Value(false));
    EXPECT_EQ(Shown(result, "A7:C8"), (Grid{{"4", "5", "6"}, {"", "", ""}}));
    EXPECT_EQ(result->Rows(7)->Hidden(), Value(false));
    EXPECT_EQ(result->Columns(2)->ColumnWidth(), Value(20.0));
    auto edge = [&](const char* cell, long which) { return result->Range(cell)->Borders()->Item(which)->LineStyle(); };
    const Value line(static_cast<long>(host::xlContinuous)), none(static_cast<long>(host::xlNone));
    EXPECT_EQ(edge("B4", host::xlEdgeTop), line);
    EXPECT_EQ(edge("B6", host::xlEdgeBottom), line);
    EXPECT_EQ(edge("B5", host::xlEdgeTop), none);
    EXPECT_EQ(edge("A5", host::xlEdgeLeft), line);
    EXPECT_EQ(edge("B1", host::xlEdgeTop), none);
    EXPECT_EQ(edge("B7", host::xlEdgeTop), none);
}

// Data reaching the grid's last column but one puts the sort keys into the last column: they go all the same.
TEST_F(ThreeRowTest, SortKeysInTheGridsLastColumnAreCleared) {
    BookWithVersions({{1}}, {{2}});
    app->ActiveSheet()->Range("XFC1")->SetValue(Value("端"));
    auto result = BuildAgainst("新版");
    EXPECT_EQ(result->Range("XFC1")->Value(), Value("端"));
    EXPECT_EQ(result->Range("A3")->Value(), Value(-1.0));
    EXPECT_EQ(Shown(result, "XFD1:XFD4"), (Grid{{""}, {""}, {""}, {""}}));
    EXPECT_EQ(Marked(result, "A1:A2"), (Cells{"A1", "A2"}));
}

// A #N/A result against a value is a difference: both cells are marked, and the difference cell stays empty as for
// every pair that cannot be subtracted.
TEST_F(ThreeRowTest, NotAvailableAgainstAValueIsMarked) {
    auto result = BuildFrom({{"=NA()", 5}}, {{5, "=NA()"}});
    EXPECT_EQ(Shown(result, "A1:B3"), (Grid{{"#N/A", "5"}, {"5", "#N/A"}, {"", ""}}));
    EXPECT_EQ(Marked(result, "A1:B2"), (Cells{"A1", "B1", "A2", "B2"}));
}

TEST_F(ThreeRowTest, TheResultSheetIsNamedAfterThePairAndKeepsItsLastThirtyOneCharacters) {
    auto book = AddBook({"Sheet1", "Sheet2", "とても長いシートの名前その一", "とても長いシートの名前その二"});
    book->Sheets()->Item("Sheet1")->Activate();
    EXPECT_EQ(BuildAgainst("Sheet2")->Name(), "Sheet1≠S(内_Sheet2");
    book->Activate();
    book->Sheets()->Item(3)->Activate();
    EXPECT_EQ(BuildAgainst("とても長いシートの名前その二")->Name(),
              "も長いシートの名前その一≠S(内_とても長いシートの名前その二");

    EXPECT_EQ(addin::ThreeRowSheetName([] {
                  addin::Context c;
                  c.state.slots.Set(1, "/d/a.xlsx");
                  c.state.slots.Set(11, "/e/b's book.xlsx");
                  c.state.slots.Set(12, "b's book.xlsx");
                  c.state.slots.Set(13, "表 1");
                  return c;
              }()),
              "≠B(外_b's book.xlsx-表 1");
}

TEST_F(ThreeRowTest, AStartSheetTheUserDeclinesToUnprotectLeavesNoBookBehind) {
    auto book = BookWithVersions({{1}}, {{2}});
    book->Sheets()->Item("旧版")->Protect();
    const long books_before = app->Workbooks()->Count();
    user().Click("UserForm1", "Label1").Pick("新版").Press(host::vbCancel);
    Click(ThreeRowCommand("★ ３行編集フォーム"));
    EXPECT_EQ(app->Workbooks()->Count(), books_before);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(app->ActiveSheet()->Name(), "旧版");
}

TEST_F(ThreeRowTest, AThreeRowSheetIsNotComparedAgain) {
    BuildFrom({{1}}, {{2}});
    user().Press(host::vbOK);
    Click(ThreeRowCommand("★ ３行編集フォーム"));
    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "３行編集フォームのシートは比較対象外とします ");
    EXPECT_EQ(boxes[1].title, "[ZVK] ＜３行編集＞　比較作成");
}

// The sizes at the warning and at the grid limits. The key column right of the data must fit the grid too.
TEST(ThreeRowSizes, WarningAndGridLimits) {
    struct Case {
        long rows_per_source, columns;
        bool large_grid, warn, refused;
    };
    const Case cases[] = {
        {4166, 20, true, false, false}, {4167, 20, true, true, false},   {21845, 1, false, true, false},
        {21846, 1, false, true, true},  {100, 255, false, false, false}, {100, 256, false, false, true},
        {349525, 1, true, true, false}, {349526, 1, true, true, true},   {10, 16383, true, false, false},
        {10, 16384, true, false, true},
    };
    for (const Case& c : cases) {
        auto check = addin::CheckThreeRowSize(3 * c.rows_per_source, c.columns, c.large_grid);
        EXPECT_EQ(check.warn, c.warn) << c.rows_per_source << " x " << c.columns;
        EXPECT_EQ(check.refused, c.refused) << c.rows_per_source << " x " << c.columns;
    }
}

// Above 12,500 result rows the user is asked first; declining builds nothing. Beyond the grid the build stops
// with the limit message, on the 256-column grid from 21,846 rows per source.
TEST_F(ThreeRowTest, LargeSourcesAreWarnedAboutAndRefusedBeyondTheGrid) {
    struct Case {
        const char* version;
        long last_row;
        long answer;
        bool refused;
    };
    for (const Case& c : {Case{"16.0", 4167, host::vbCancel, false}, Case{"11.0", 21846, host::vbOK, true},
                          Case{"16.0", 349526, host::vbOK, true}}) {
        test::AddInHost fresh;
        fresh.embedded().services().settings.version = c.version;
        auto fresh_app = fresh.app;
        auto book = fresh_app->Workbooks()->Add();
        auto sheet = book->Sheets()->Item(1);
        sheet->Cells(c.last_row, 1)->SetValue("末尾");
        book->Sheets()->Add(nullptr, sheet)->SetName("相手");
        sheet->Activate();
        const long books_before = fresh_app->Workbooks()->Count();
        fresh.user().Click("UserForm1", "Label1").Pick("相手").Press(c.answer);
        if (c.refused) fresh.user().Press(host::vbOK);
        fresh.Click(ThreeRowCommand("★ ３行編集フォーム"));

        std::vector<sim::Interaction> boxes;
        for (const auto& i : fresh.user().GetTranscript())
            if (i.kind == "MsgBox") boxes.push_back(i);
        ASSERT_EQ(boxes.size(), c.refused ? 2u : 1u) << c.last_row;
        EXPECT_EQ(boxes[0].title, "[ZVK]　シート比較処理の確認 ");
        EXPECT_EQ(boxes[0].text, " データ範囲が　４０００行　を超えています。 \r\n\r\n"
                                 " 【セルの書式追加】がエクセルの仕様上の制限を越える場合があります。 \r\n\r\n"
                                 "  ハングＵＰの可能性（リセット要）がありますが続行しますか？ \r\n");
        EXPECT_EQ(boxes[0].icon, host::vbExclamation);
        if (c.refused) {
            EXPECT_EQ(boxes[1].text, "エクセルの仕様を超えるため処理を中止します　");
            EXPECT_EQ(boxes[1].title, "[ZVK]　データ範囲オーバーです　");
        }
        EXPECT_EQ(fresh_app->Workbooks()->Count(), books_before) << c.last_row;
        EXPECT_EQ(fresh_app->ActiveSheet()->Name(), "Sheet1");
        EXPECT_TRUE(fresh.user().Pending().empty());
    }
}

// The status bar counts the stages: 50 to 80 while the source rows are spread over their triples.
TEST_F(ThreeRowTest, ProgressFollowsTheStages) {
    std::vector<std::string> shown;
    embedded().services().settings.status_bar_observer = [&](const Value& v) {
        if (v.IsText() && v.Text().rfind("処理中 ", 0) == 0) shown.push_back(v.Text().substr(v.Text().rfind(' ') + 1));
    };
    BuildFrom({{1}, {2}}, {{1}, {3}});
    EXPECT_EQ(shown, (std::vector<std::string>{"10％", "15％", "20％", "30％", "35％", "40％", "50％", "50％", "65％",
                                               "80％", "84％", "88％", "94％"}));
    EXPECT_EQ(app->StatusBar(), Value(false));
}

}  // namespace
}  // namespace three_row_test
