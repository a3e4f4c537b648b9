// Sort, AutoFill, Insert, Delete and Replace as the three-row builder, the alignment tools, the name inventory
// and the formula-text helper call them.
#include "support/sim_fixture.h"

namespace {

using test::SimTest;

std::vector<host::Value> Column(const host::Ref<host::Worksheet>& sheet, const std::string& range) {
    std::vector<host::Value> out;
    host::Matrix m = sheet->Range(range)->Values();
    for (long r = 1; r <= m.Rows(); ++r) out.push_back(m.At(r, 1));
    return out;
}

// The three-row builder: start rows, partner rows and difference rows are given keys 1, 2 ..., 1.2, 2.2 ...
// and 1.4, 2.4 ... by AutoFill and sorted into triples.
TEST_F(SimTest, KeysFilledAndSortedInterleaveThreeBlocks) {
    auto sheet = AddBook()->Sheets()->Item(1);
    const long R = 3, N = 3 * R, K = 2;
    Fill(sheet, "A1", {{"始1"}, {"始2"}, {"始3"}, {"相1"}, {"相2"}, {"相3"}});
    sheet->Cells(2 * R + 1, 1)->SetFormulaR1C1("=R[-2]C&R[-1]C");
    sheet->Cells(2 * R + 1, 1)->Copy(sheet->Range(sheet->Cells(2 * R + 1, 1), sheet->Cells(N, 1)));
    sheet->Range("A1")->AddComment("始1のメモ");
    const std::pair<long, const char*> blocks[] = {{1, "1"}, {R + 1, "1.2"}, {2 * R + 1, "1.4"}};
    for (const auto& [first, key] : blocks) {
        sheet->Cells(first, K)->SetValue(key);
        sheet->Cells(first, K)->AutoFill(sheet->Range(sheet->Cells(first, K), sheet->Cells(first + R - 1, K)),
                                         host::xlFillSeries);
    }
    EXPECT_EQ(Column(sheet, "B1:B9"), (std::vector<host::Value>{1.0, 2.0, 3.0, 1.2, 2.2, 3.2, 1.4, 2.4, 3.4}));

    host::SortOptions sort;
    sort.key1 = sheet->Cells(1, K);
    sort.order1 = host::xlAscending;
    sort.header = host::xlGuess;
    sheet->Range(sheet->Cells(1, 1), sheet->Cells(N, K))->Sort(sort);
    EXPECT_EQ(Column(sheet, "A1:A2"), (std::vector<host::Value>{"始1", "相1"}));
    EXPECT_EQ(Column(sheet, "A4:A5"), (std::vector<host::Value>{"始2", "相2"}));
    EXPECT_EQ(sheet->Range("A3,A6,A9")->HasFormula(), host::Value(true));
    EXPECT_EQ(sheet->Range("A9")->FormulaR1C1(), "=R[-2]C&R[-1]C");  // still the two rows above it
    EXPECT_EQ(sheet->Range("A1")->Comment()->Text(), "始1のメモ");
    EXPECT_EQ(Column(sheet, "B7:B9"), (std::vector<host::Value>{3.0, 3.2, 3.4}));
}

TEST_F(SimTest, SortOrderOfKindsBlanksLastAndStable) {
    auto sheet = AddBook()->Sheets()->Item(1);
    Fill(sheet, "A1", {{"b", 1}, {{}, 2}, {true, 3}, {10, 4}, {"#N/A", 5}, {"A", 6}, {-1, 7}, {"B", 8}, {false, 9}});
    host::SortOptions sort;
    sort.key1 = sheet->Range("A1");
    sort.header = host::xlNo;
    sheet->Range("A1:B9")->Sort(sort);
    EXPECT_EQ(Column(sheet, "B1:B9"), (std::vector<host::Value>{7.0, 4.0, 6.0, 1.0, 8.0, 9.0, 3.0, 5.0, 2.0}));
    sort.order1 = host::xlDescending;
    sheet->Range("A1:B9")->Sort(sort);
    EXPECT_EQ(Column(sheet, "B1:B9"), (std::vector<host::Value>{5.0, 3.0, 9.0, 1.0, 8.0, 6.0, 4.0, 7.0, 2.0}));
}

TEST_F(SimTest, HeaderGuessAndWholeColumnSort) {
    auto sheet = AddBook()->Sheets()->Item(1);
    Fill(sheet, "A5", {{"名前", "行"}, {"zvk⇔2", 3}, {"zvk⇔", 1}, {{}, 9}, {"zvk⇔1", 2}});
    host::SortOptions sort;
    sort.key1 = sheet->Range("A5");
    sheet->Range("A5:B9")->Sort(sort);  // a text over a text: no header guessed, "名前" sorts too
    EXPECT_EQ(Column(sheet, "A5:A9"), (std::vector<host::Value>{"zvk⇔", "zvk⇔1", "zvk⇔2", "名前", {}}));
    sheet->Range("A4")->SetValue("見出し");
    sheet->Range("A5")->SetValue(5);
    sheet->Range("A6")->SetValue(4);
    sort.key1 = sheet->Range("A4");
    sheet->Range("A4:B9")->Sort(sort);  // a text over a number: the first row is a header
    EXPECT_EQ(Column(sheet, "A4:A6"), (std::vector<host::Value>{"見出し", 4.0, 5.0}));
    // Sorting whole columns costs the filled rows only.
    sheet->Columns(1)->Resize(1048576, 2)->Sort(sort);
    EXPECT_EQ(sheet->Range("A1")->Value(), host::Value(4.0));
}

TEST_F(SimTest, AutoFillKinds) {
    auto sheet = AddBook()->Sheets()->Item(1);
    struct Case {
        std::vector<host::Value> source;
        long type;
        std::vector<host::Value> filled;
    };
    const Case cases[] = {
        {{1}, host::xlFillSeries, {2.0, 3.0}},
        {{1}, host::xlFillDefault, {1.0, 1.0}},
        {{1, 3}, host::xlFillDefault, {5.0, 7.0}},
        {{0, 1, 5}, host::xlFillSeries, {7.0, 9.5}},  // the straight line through them
        {{"第1回"}, host::xlFillDefault, {"第2回", "第3回"}},
        {{"項目7"}, host::xlFillSeries, {"項目8", "項目9"}},
        {{"項目7"}, host::xlFillCopy, {"項目7", "項目7"}},
        {{"あ", "い"}, host::xlFillSeries, {"あ", "い"}},
    };
    for (const Case& c : cases) {
        sheet->Cells()->Clear();
        long n = static_cast<long>(c.source.size());
        for (long i = 0; i < n; ++i) sheet->Cells(i + 1, 1)->SetValue(c.source[static_cast<size_t>(i)]);
        sheet->Range("A1")->Resize(n, 1)->AutoFill(sheet->Range("A1")->Resize(n + 2, 1), c.type);
        EXPECT_EQ(Column(sheet, "A" + std::to_string(n + 1) + ":A" + std::to_string(n + 2)), c.filled)
            << c.source.front().ToDisplayText() << " type " << c.type;
    }
    sheet->Range("C1")->SetValue(5);
    sheet->Range("C1")->AutoFill(sheet->Range("C1:E1"), host::xlFillSeries);
    EXPECT_EQ(sheet->Range("E1")->Value(), host::Value(7.0));
    EXPECT_HOST_ERROR(sheet->Range("C1")->AutoFill(sheet->Range("D1:E1"), host::xlFillSeries), 1004);
    EXPECT_HOST_ERROR(sheet->Range("C1")->AutoFill(sheet->Range("C1:D2"), host::xlFillSeries), 1004);
}

TEST_F(SimTest, InsertedRowsMoveCellsAndEverythingThatPointsAtThem) {
    auto book = AddBook({"三行", "別"});
    auto sheet = book->Sheets()->Item(1);
    Fill(sheet, "A1", {{1, "=A2"}, {2, "=SUM(A1:A3)"}, {3, "=$A$3*2"}});
    sheet->Range("A2")->AddComment("二行目");
    sheet->Range("C2:D3")->Merge();
    sheet->Rows(2)->SetRowHeight(30);
    sheet->Range("A2")->Interior()->SetColorIndex(4);
    sheet->Range("A3")->SetName("三番目");
    book->Sheets()->Item(2)->Range("A1")->SetValue("='三行'!A3+1");
    auto mark = sheet->Shapes()->AddShape(host::msoShapeRectangle, 0, sheet->Range("A3")->Top(), 48, 13.5);

    sheet->Range("2:3")->Insert(host::xlShiftDown);
    EXPECT_EQ(Column(sheet, "A1:A5"), (std::vector<host::Value>{1.0, {}, {}, 2.0, 3.0}));
    EXPECT_EQ(sheet->Range("B1")->Formula(), "=A4");
    EXPECT_EQ(sheet->Range("B4")->Formula(), "=SUM(A1:A5)");
    EXPECT_EQ(sheet->Range("B5")->Formula(), "=$A$5*2");
    auto other = book->Sheets()->Item(2);
    other->Range("B1")->SetFormula("='三行'!A5+1");  // as the engine writes that reference
    EXPECT_EQ(other->Range("A1")->Formula(), other->Range("B1")->Formula());
    EXPECT_EQ(book->Names()->Item("三番目")->RefersToRange()->Address(), "$A$5");
    EXPECT_EQ(sheet->Range("A4")->Comment()->Text(), "二行目");
    EXPECT_EQ(sheet->Range("D5")->MergeArea()->Address(), "$C$4:$D$5");
    EXPECT_EQ(sheet->Range("A4")->RowHeight(), host::Value(30.0));
    EXPECT_EQ(sheet->Range("A4")->Interior()->ColorIndex(), host::Value(4L));
    EXPECT_EQ(sheet->Range("A2:A3")->Interior()->ColorIndex(), host::Value(static_cast<long>(host::xlNone)));
    EXPECT_DOUBLE_EQ(mark->Top(), sheet->Range("A5")->Top());

    // Inserting to the right within rows moves only those rows.
    sheet->Range("A4:A5")->Insert(host::xlShiftToRight);
    EXPECT_EQ(sheet->Range("B4")->Value(), host::Value(2.0));
    EXPECT_EQ(sheet->Range("B1")->Formula(), "=B4");
    EXPECT_EQ(sheet->Range("A1")->Value(), host::Value(1.0));
    // A merged area cut by the moving block is refused.
    EXPECT_HOST_ERROR(sheet->Range("D4")->Insert(host::xlShiftDown), 1004);
    // Whole columns can only move right: any shift argument is taken (the alignment tool passes xlRight), while
    // a block of cells still wants one of the two shifts.
    sheet->Range("A:A")->Insert(host::xlRight);
    EXPECT_EQ(sheet->Range("B1")->Value(), host::Value(1.0));
    EXPECT_HOST_ERROR(sheet->Range("B1")->Insert(host::xlRight), 1004);
    // Filled cells cannot be pushed off the grid.
    sheet->Range("A1048576")->SetValue("末尾");
    EXPECT_HOST_ERROR(sheet->Rows(1)->Insert(), 1004);
}

TEST_F(SimTest, DeletedRowsCloseTheGapAndLostReferencesBecomeRefErrors) {
    auto sheet = AddBook()->Sheets()->Item(1);
    Fill(sheet, "A1", {{1, "=A3"}, {2, "=A2"}, {3, "=SUM(A1:A4)"}, {4, "=A4"}});
    sheet->Range("2:2")->Delete();
    EXPECT_EQ(Column(sheet, "A1:A3"), (std::vector<host::Value>{1.0, 3.0, 4.0}));
    EXPECT_EQ(sheet->Range("B1")->Formula(), "=A2");
    EXPECT_EQ(sheet->Range("B2")->Formula(), "=SUM(A1:A3)");
    EXPECT_EQ(sheet->Range("B3")->Formula(), "=A3");
    sheet->Range("A1:B1")->Delete(host::xlShiftUp);
    EXPECT_EQ(sheet->Range("B2")->Formula(), "=A2");
    sheet->Range("A2")->Delete(host::xlShiftToLeft);
    EXPECT_EQ(sheet->Range("A2")->Formula(), "=#REF!");
}

TEST_F(SimTest, ReplaceTurnsFormulasIntoTextThatTheReverseReplaceLeavesText) {
    auto sheet = AddBook()->Sheets()->Item(1);
    Fill(sheet, "B5", {{"=IF(C9=1,2,3)", "x=1"}, {"/tmp_quorlex/copy1.xls", 7}});
    host::ReplaceOptions options;
    options.look_at = host::xlPart;
    options.search_order = host::xlByRows;
    auto range = sheet->Range("B5:C6");
    EXPECT_TRUE(range->Replace("=", "'=", options));
    EXPECT_EQ(sheet->Range("B5")->HasFormula(), host::Value(false));
    EXPECT_EQ(sheet->Range("B5")->Value(), host::Value("=IF(C9'=1,2,3)"));
    EXPECT_EQ(sheet->Range("C5")->Value(), host::Value("x'=1"));
    // The apostrophe that makes the text is not seen: the inner ones are mended, the formula stays text.
    EXPECT_TRUE(range->Replace("'=", "=", options));
    EXPECT_EQ(sheet->Range("B5")->HasFormula(), host::Value(false));
    EXPECT_EQ(sheet->Range("B5")->Value(), host::Value("=IF(C9=1,2,3)"));
    EXPECT_EQ(sheet->Range("B5")->Formula(), "'=IF(C9=1,2,3)");
    EXPECT_EQ(sheet->Range("C5")->Value(), host::Value("x=1"));
    sheet->Range("B5")->Replace("'", "", options);
    EXPECT_EQ(sheet->Range("B5")->Formula(), "'=IF(C9=1,2,3)");
    // Part of a text, without regard to case; a whole match; a text-formatted cell keeps text.
    EXPECT_TRUE(range->Replace("/TMP_QUORLEX/", "", options));
    EXPECT_EQ(sheet->Range("B6")->Value(), host::Value("copy1.xls"));
    options.look_at = host::xlWhole;
    range->Replace("7", "8", options);
    EXPECT_EQ(sheet->Range("C6")->Value(), host::Value(8.0));
    sheet->Range("D1")->SetNumberFormat("@");
    sheet->Range("D1")->SetValue("abc");
    sheet->Range("D1")->Replace("abc", "=1+1", options);
    EXPECT_EQ(sheet->Range("D1")->HasFormula(), host::Value(false));
    EXPECT_TRUE(sheet->Range("E1:E3")->Replace("無い", "x", options));  // nothing to replace is no error
}

}  // namespace
