// Merged cells, comments and direct dependents, as the marker-cell search and the mark-comment cleanup use them.
#include "support/sim_fixture.h"

namespace {

using test::SimTest;

TEST_F(SimTest, MergingKeepsTheTopLeftValueAndMergeAreaFindsTheBlock) {
    auto sheet = AddBook({"集計"})->Sheets()->Item(1);
    Fill(sheet, "B2", {{"見出し", "消える"}, {1, 2}});
    auto block = sheet->Range("B2:C3");
    EXPECT_EQ(block->MergeCells(), host::Value(false));
    block->Merge();
    EXPECT_EQ(sheet->Range("B2")->Value(), host::Value("見出し"));
    EXPECT_EQ(sheet->Range("C2")->Value(), host::Value());
    EXPECT_EQ(sheet->Range("C3")->Value(), host::Value());
    EXPECT_EQ(sheet->Range("C3")->MergeArea()->Address(), "$B$2:$C$3");
    EXPECT_EQ(sheet->Range("D4")->MergeArea()->Address(), "$D$4");
    EXPECT_EQ(sheet->Range("C3")->MergeCells(), host::Value(true));
    EXPECT_EQ(sheet->Range("C3:D3")->MergeCells(), host::Value());
    // Merging a range that touches a merged area takes it in.
    sheet->Range("C3:D3")->SetMergeCells(true);
    EXPECT_EQ(sheet->Range("B2")->MergeArea()->Address(), "$B$2:$D$3");
    // All cells of the sheet unmerged at once, as the three-row builder does.
    sheet->Cells()->SetMergeCells(false);
    EXPECT_EQ(sheet->Cells()->MergeCells(), host::Value(false));
    EXPECT_EQ(sheet->Range("C3")->MergeArea()->Address(), "$C$3");
}

TEST_F(SimTest, CommentsAddReadChangeAndClear) {
    auto sheet = AddBook()->Sheets()->Item(1);
    auto cell = sheet->Range("E5");
    EXPECT_EQ(cell->Comment(), nullptr);
    auto comment = cell->AddComment("quorlex-");
    comment->SetAutoSize(true);
    EXPECT_TRUE(cell->Comment()->AutoSize());
    EXPECT_EQ(cell->Comment()->Text(), "quorlex-");
    EXPECT_FALSE(cell->Comment()->Visible());
    EXPECT_HOST_ERROR(cell->AddComment("二つ目"), 1004);  // one comment per cell
    cell->Comment()->SetText("quorlex-/home/利用者/資料");
    EXPECT_EQ(comment->Text(), "quorlex-/home/利用者/資料");
    sheet->Range("A1")->AddComment("利用者のメモ");
    EXPECT_EQ(sheet->Range("A1")->SpecialCells(host::xlCellTypeComments)->Address(), "$A$1,$E$5");
    sheet->Range("A1:E5")->ClearComments();
    EXPECT_EQ(cell->Comment(), nullptr);
    EXPECT_HOST_ERROR(comment->Text(), 1004);  // the comment is gone
    EXPECT_HOST_ERROR(sheet->Cells()->SpecialCells(host::xlCellTypeComments), 1004);
    // Deleting one comment leaves the others.
    sheet->Range("B2")->AddComment("x");
    sheet->Range("B3")->AddComment("y");
    sheet->Range("B2")->Comment()->Delete();
    EXPECT_EQ(sheet->Range("A1")->SpecialCells(host::xlCellTypeComments)->Address(), "$B$3");
}

TEST_F(SimTest, DirectDependentsFindTheFormulasThatReferToACell) {
    auto book = AddBook({"Sheet1", "他のシート"});
    auto sheet = book->Sheets()->Item(1);
    Fill(sheet, "A1", {{1, "=A1*2", "=SUM(A1:A3)"}, {2, "=\"A2\"&B9", "=Sheet1!$A$2"}});
    book->Sheets()->Item(2)->Range("A1")->SetValue("=Sheet1!A1");
    EXPECT_EQ(sheet->Range("A1")->DirectDependents()->Address(), "$B$1:$C$1");
    EXPECT_EQ(sheet->Range("A2")->DirectDependents()->Address(), "$C$1:$C$2");
    EXPECT_EQ(sheet->Range("B9")->DirectDependents()->Address(), "$B$2");
    // A reference inside a text, a function name or a cell nobody refers to: none.
    EXPECT_HOST_ERROR(sheet->Range("D1")->DirectDependents(), 1004);
    auto raised = test::Raised([&] { sheet->Range("A4")->DirectDependents(); });
    EXPECT_EQ(raised.description, "No cells were found.");
    // The answer follows later edits.
    sheet->Range("D1")->SetValue("=D1+A4");
    EXPECT_EQ(sheet->Range("A4")->DirectDependents()->Address(), "$D$1");
}

// The marker-cell search: the first cell from a start column that is empty, has no dependents, is not merged
// and has no comment.
TEST_F(SimTest, FindingAFreeCellForTheMarker) {
    auto sheet = AddBook()->Sheets()->Item(1);
    Fill(sheet, "C1", {{"使用中", {}, {}, {}, {}, "=G1"}});
    sheet->Range("D1:E1")->Merge();
    sheet->Range("F1")->AddComment("メモ");
    auto first_free = [&] {
        for (long row = 1; row <= 1000; ++row)
            for (long column = 3; column <= 256; ++column) {
                auto cell = sheet->Cells(row, column);
                if (!cell->Value().IsEmpty() || cell->Comment() != nullptr) continue;
                if (cell->MergeCells() != host::Value(false)) continue;
                if (test::Raised([&] { cell->DirectDependents(); }).number == 0) continue;
                return cell->Address();
            }
        return std::string();
    };
    EXPECT_EQ(first_free(), "$I$1");
    sheet->Range("I1")->SetValue("=C1");
    EXPECT_EQ(first_free(), "$J$1");
}

}  // namespace
