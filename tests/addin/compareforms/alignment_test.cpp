// Realigning a three-row sheet after rows or columns were inserted or removed in one version.
#include "three_row_fixture.h"

namespace three_row_test {
namespace {

using host::Value;
using Cells = std::vector<std::string>;
using Grid = std::vector<std::vector<std::string>>;

// One column of a three-row sheet, triple by triple: {start, partner}.
using Pairs = std::vector<std::pair<std::string, std::string>>;

class AlignmentTest : public ThreeRowTest {
protected:
    static Pairs PairsIn(const host::Ref<host::Worksheet>& sheet, const std::string& column, long triples) {
        Pairs pairs;
        for (long t = 0; t < triples; ++t) {
            auto start = sheet->Range(column + std::to_string(3 * t + 1))->Value().ToDisplayText();
            auto partner = sheet->Range(column + std::to_string(3 * t + 2))->Value().ToDisplayText();
            pairs.emplace_back(start, partner);
        }
        return pairs;
    }
    static long Filled(const host::Ref<host::Worksheet>& sheet, const std::string& cell) {
        auto index = sheet->Range(cell)->Interior()->ColorIndex();
        return index.IsNumber() ? static_cast<long>(index.Number()) : 0;
    }
    // Rows (columns) of the sheet as the form counts them: from its difference formulas.
    static long FormulaRows(const host::Ref<host::Worksheet>& sheet) {
        return 3 * sheet->Columns(1)->SpecialCells(host::xlCellTypeFormulas)->Count();
    }
    static long FormulaColumns(const host::Ref<host::Worksheet>& sheet) {
        return sheet->Rows(3)->SpecialCells(host::xlCellTypeFormulas)->Count();
    }
};

std::vector<std::vector<Value>> Column(std::initializer_list<Value> values) {
    std::vector<std::vector<Value>> rows;
    for (const auto& v : values) rows.push_back({v});
    return rows;
}

// A row inserted in the partner: the start side moves down one triple at the key cell, leaving an empty light
// green start row beside the inserted row; the sheet grows by a triple.
TEST_F(AlignmentTest, AnInsertedPartnerRowPushesTheStartSideDown) {
    auto sheet = BuildFrom(Column({"a", "b", "c"}), Column({"x", "a", "b", "c"}));
    ClickAt("A1", "・↓下方向行調整");

    EXPECT_EQ(PairsIn(sheet, "A", 5), (Pairs{{"", "x"}, {"a", "a"}, {"b", "b"}, {"c", "c"}, {"", ""}}));
    EXPECT_EQ(FormulaRows(sheet), 12);
    EXPECT_EQ(Filled(sheet, "A1"), 35);
    EXPECT_EQ(sheet->Range("A1")->Interior()->Pattern(), Value(static_cast<long>(host::xlPatternSolid)));
    EXPECT_EQ(Marked(sheet, "A1:A12"), (Cells{"A1", "A2"}));
    EXPECT_EQ(sheet->Range("A12")->Formula(), "=IF(ISERROR(A10-A11)=FALSE,IF(A10=A11,\"\",A10-A11),\"\")");
    EXPECT_EQ(app->ActiveCell()->Address(), "$A$1");  // the key cell is selected again
    EXPECT_EQ(app->StatusBar(), Value(false));
}

// A row removed from the partner: the key start is nowhere among the partner cells, the key partner is found
// below among the start cells, and the partner side moves down.
TEST_F(AlignmentTest, ARemovedPartnerRowPushesThePartnerSideDown) {
    auto sheet = BuildFrom(Column({"x", "a", "b"}), Column({"a", "b"}));
    ClickAt("A1", "・↓下方向行調整");
    EXPECT_EQ(PairsIn(sheet, "A", 4), (Pairs{{"x", ""}, {"a", "a"}, {"b", "b"}, {"", ""}}));
    EXPECT_EQ(FormulaRows(sheet), 9);
    EXPECT_EQ(Filled(sheet, "A2"), 35);
    EXPECT_EQ(Marked(sheet, "A1:A9"), (Cells{"A1", "A2"}));
}

// What the key cell leaves alone: an agreeing key pair, a next triple that agrees on a value; an error value ends
// a search as a match.
TEST_F(AlignmentTest, AgreeingTriplesStayAndAnErrorValueEndsTheSearch) {
    struct Case {
        std::vector<std::vector<Value>> start, partner;
        Pairs expected;
    };
    const Case cases[] = {
        {Column({"a", "b"}), Column({"a", "x"}), {{"a", "a"}, {"b", "x"}}},
        {Column({"a", "b"}), Column({"x", "b"}), {{"a", "x"}, {"b", "b"}}},
        {Column({"a", "b", "c", "d"}),
         Column({"x", "y", "=NA()", "a"}),
         {{"", "x"}, {"", "y"}, {"a", "#N/A"}, {"b", "a"}, {"c", ""}, {"d", ""}}},
        // An error value in the next triple: the test itself fails, which means no shift.
        {Column({"a", "b"}), Column({"x", "=NA()"}), {{"a", "x"}, {"b", "#N/A"}}},
    };
    for (const Case& c : cases) {
        auto sheet = BuildFrom(c.start, c.partner);
        ClickAt("A1", "・↓下方向行調整");
        EXPECT_EQ(PairsIn(sheet, "A", static_cast<long>(c.expected.size())), c.expected);
    }
}

// The user's story: the partner version lost a column and gained a row. Aligning the columns from the first
// yellow cell of the header, then the rows from the first yellow cell below, leaves marked only what truly
// changed: the removed column, the inserted row and one changed value.
TEST_F(AlignmentTest, AnInsertedRowAndARemovedColumnAreRealignedSoOnlyTrueChangesStayMarked) {
    auto sheet = BuildFrom({{"番号", "氏名", "部署", "内線"},
                            {1001, "青木", "営業", 201},
                            {1002, "井上", "経理", 305},
                            {1003, "上田", "開発", 410},
                            {1004, "江藤", "開発", 411}},
                           {{"番号", "氏名", "内線"},
                            {1001, "青木", 201},
                            {1010, "加藤", 202},
                            {1002, "井上", 305},
                            {1003, "上田", 410},
                            {1004, "江藤", 415}});
    ASSERT_FALSE(Marked(sheet, "A7:D15").empty());

    user().Press(host::vbOK);  // the question of the full adjustment
    ClickAt("C1", "・→→右→全調整");
    EXPECT_EQ(FormulaColumns(sheet), 4);
    EXPECT_EQ(PairsIn(sheet, "C", 2), (Pairs{{"部署", ""}, {"営業", ""}}));
    EXPECT_EQ(Filled(sheet, "C5"), 35);

    user().Press(host::vbOK);
    ClickAt("A7", "・↓↓下↓全調整");
    EXPECT_EQ(FormulaRows(sheet), 18);
    EXPECT_EQ(
        PairsIn(sheet, "A", 6),
        (Pairs{
            {"番号", "番号"}, {"1001", "1001"}, {"", "1010"}, {"1002", "1002"}, {"1003", "1003"}, {"1004", "1004"}}));
    EXPECT_EQ(Shown(sheet, "A16:D18"),
              (Grid{{"1004", "江藤", "開発", "411"}, {"1004", "江藤", "", "415"}, {"", "", "", "-4"}}));
    // Marked: the removed column (start side only), the inserted row, the changed extension.
    Cells expected_start = {"C1", "C4", "A7", "B7", "D7", "C10", "C13", "C16", "D16"};
    Cells expected_partner = {"C2", "C5", "A8", "B8", "D8", "C11", "C14", "C17", "D17"};
    EXPECT_EQ(CellsShowing(sheet, "A1:E19", 6), expected_start);
    EXPECT_EQ(CellsShowing(sheet, "A1:E19", 4), expected_partner);

    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].title, "[ZVK]　・→→右→全調整　");
    EXPECT_EQ(boxes[2].title, "[ZVK]　・↓↓下↓全調整　");
    EXPECT_EQ(boxes[2].text, "アクティブセルから下方向に行を全調整します\r\n\r\n"
                             "＜キーとなるセル（行ずれ差異が発生し始める黄色のセル）＞　を \r\n\r\n"
                             "  アクティブセルにして実行してください ");
    EXPECT_EQ(boxes[2].buttons, host::vbOKCancel);
}

TEST_F(AlignmentTest, TwoChosenCellsAreBroughtIntoOneTripleAndColumn) {
    auto sheet = BuildFrom({{"a", "b"}, {"c", "d"}}, {{"x", "y"}, {"z", "a"}});
    // Both cells in one triple and one column: nothing to do.
    app->ActiveSheet()->Range("A1,A2")->Select();
    Click(ThreeRowCommand("★ ２セル指定調整"));
    EXPECT_EQ(PairsIn(sheet, "A", 2), (Pairs{{"a", "x"}, {"c", "z"}}));
    // The start "a" (A1) with the partner "a" (B5): the start side moves down a triple, then right a column.
    app->ActiveSheet()->Range("A1,B5")->Select();
    Click(ThreeRowCommand("★ ２セル指定調整"));
    EXPECT_EQ(Shown(sheet, "A1:C8"), (Grid{{"", "", ""},
                                           {"x", "y", ""},
                                           {"", "", ""},
                                           {"", "a", "b"},
                                           {"z", "a", ""},
                                           {"", "", ""},
                                           {"", "c", "d"},
                                           {"", "", ""}}));
    // A single cell is not a pair.
    user().Press(host::vbOK);
    ClickAt("A1", "★ ２セル指定調整");
    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].title, "[ZVK]　実行する前に【合わせたい　２セル】を選んでください　");
    EXPECT_EQ(boxes[1].text, "合わせる 【 ２個 】のセル を選択して実行してください  \r\n\r\n"
                             "（１番目のセル選択 →［CTRLｷｰ］を押しながら → ２番目のセル選択 ）　");
}

TEST_F(AlignmentTest, SeparatingSplitsTheActiveTripleAndTheActiveColumn) {
    auto sheet = BuildFrom({{"a", "b"}, {"c", "d"}}, {{"x", "y"}, {"c", "d"}});
    // On the difference row the partner row counts: the partner side moves first, so the start row stays above.
    ClickAt("A3", "・行分離");
    EXPECT_EQ(PairsIn(sheet, "A", 3), (Pairs{{"a", ""}, {"", "x"}, {"c", "c"}}));
    EXPECT_EQ(PairsIn(sheet, "B", 3), (Pairs{{"b", ""}, {"", "y"}, {"d", "d"}}));
    EXPECT_EQ(FormulaRows(sheet), 9);

    auto columns = BuildFrom({{"a", "b"}}, {{"x", "b"}});
    ClickAt("A2", "・列分離");
    EXPECT_EQ(Shown(columns, "A1:C2"), (Grid{{"a", "", "b"}, {"", "x", "b"}}));
    EXPECT_EQ(FormulaColumns(columns), 3);
}

// Cells chosen below the form or right of it: the form has nothing to move there, and nothing anywhere changes.
TEST_F(AlignmentTest, ToolsAtCellsOutsideTheFormChangeNothing) {
    auto sheet = BuildFrom({{"a", "b"}, {"c", "d"}}, {{"x", "y"}, {"c", "d"}});
    const std::string around = "A1:H110";
    const Grid before = Shown(sheet, around);
    const struct {
        const char* cells;
        const char* caption;
    } cases[] = {
        {"A100", "・行分離"},          {"C1", "・列分離"}, {"C2", "・列分離"}, {"A100,A104", "★ ２セル指定調整"},
        {"C1,E2", "★ ２セル指定調整"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " at " + c.cells);
        sheet->Range(c.cells)->Select();
        Click(ThreeRowCommand(c.caption));
        EXPECT_EQ(Shown(sheet, around), before);
        EXPECT_EQ(CellsShowing(sheet, around, 35), Cells{});
        EXPECT_EQ(FormulaRows(sheet), 6);
        EXPECT_EQ(FormulaColumns(sheet), 2);
    }
    EXPECT_EQ(Messages().size(), 1u);  // the summary of the build only
}

// On the 256-column grid a shift past column 256 is refused with the limit message and changes nothing.
TEST_F(AlignmentTest, AShiftPastTheGridIsRefused) {
    embedded().services().settings.version = "11.0";
    std::vector<Value> start(250), partner(250);
    start[0] = "鍵";
    partner[0] = "別";
    start[249] = partner[249] = "端";
    partner[10] = "鍵";
    auto sheet = BuildFrom({start}, {partner});
    ASSERT_EQ(FormulaColumns(sheet), 250);
    user().Press(host::vbOK);
    ClickAt("A1", "・→右方向列調整");
    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "エクセルの仕様を超えるため処理を中止します　");
    EXPECT_EQ(boxes[1].title, "[ZVK]　データ範囲オーバーです　");
    EXPECT_EQ(sheet->Range("A1")->Value(), Value("鍵"));
    EXPECT_EQ(FormulaColumns(sheet), 250);
}

// Every tool refuses a sheet that is not a three-row sheet: with the form message when the test failed on the
// host (no formulas), silently when the sheet simply is not in the form.
TEST_F(AlignmentTest, ToolsRefuseSheetsOutsideTheForm) {
    // Formulas in row 3 and column A, but not one block per formula row.
    auto book = AddBook({"表"});
    Fill(book->Sheets()->Item(1), "A1", {{"a"}, {"b"}, {"=1", "=2"}, {Value()}, {Value()}, {"=3"}});
    ClickAt("A1", "・↓下方向行調整");
    EXPECT_EQ(book->Sheets()->Item(1)->Range("A1")->Value(), Value("a"));
    EXPECT_TRUE(Messages().empty());

    auto plain = AddBook({"白紙"});
    Fill(plain->Sheets()->Item(1), "A1", {{"a"}});
    for (const char* caption : {"・↓下方向行調整", "・→→右→全調整", "・行分離", "［一］行表示", "数式値の表示変更"}) {
        user().Press(host::vbOK);
        ClickAt("A1", caption);
    }
    // A protected three-row sheet: its tools could change nothing.
    auto formed = BuildFrom(Column({"a"}), Column({"b"}));
    formed->Protect();
    user().Press(host::vbOK);
    ClickAt("A1", "［一］行表示");
    EXPECT_EQ(formed->Rows(2)->Hidden(), Value(false));

    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 7u);
    boxes.erase(boxes.begin() + 5);  // the summary of the build
    for (const auto& box : boxes) {
        EXPECT_EQ(box.title, "[ZVK]　３行目毎のみ数式セルの基本フォームが必要です　");
        EXPECT_EQ(
            box.text,
            " このシートからは実行できません  \r\n\r\n（比較結果シートが基本フォーム外か、シートが保護されています） ");
    }
}

}  // namespace
}  // namespace three_row_test
