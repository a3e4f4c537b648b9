// Marking the differences between two books: fixed fills on the books, fills on test copies, live marks.
#include "report_fixture.h"

namespace report_test {
namespace {

using host::Value;
using Cells = std::vector<std::string>;

const Cells kDiffering = {"B2", "C3", "C4"};

class BookMarkingTest : public ReportTest {
protected:
    // Two books whose sheet "表" differs in B2 and in the block C3:C4; an apostrophe in a book name changes nothing.
    void TwoBooks(const std::string& second_name = "Bob's book.xlsx") {
        first_ = SavedBook("a.xlsx", {"表"});
        Fill(first_->Sheets()->Item("表"), "A1", {{"id", "x", "y"}, {1, 10, 100}, {2, 20, 200}, {3, 30, 300}});
        second_ = SavedBook(second_name, {"表"});
        Fill(second_->Sheets()->Item("表"), "A1", {{"id", "x", "y"}, {1, 11, 100}, {2, 20, 201}, {3, 30, 301}});
        first_->Activate();
    }
    host::Ref<host::Worksheet> Of(const host::Ref<host::Workbook>& book) { return book->Sheets()->Item("表"); }
    host::Ref<host::Workbook> first_, second_;
};

TEST_F(BookMarkingTest, FixedTwoWayFillsExactlyTheDifferingCellsOfBothBooks) {
    TwoBooks();
    user().Click("UserForm2", "Label8").Press(host::vbOK);
    Click(kFixedBooks);

    EXPECT_EQ(Filled(Of(first_), "A1:D5"), kDiffering);
    EXPECT_EQ(Filled(Of(second_), "A1:D5"), kDiffering);
    EXPECT_EQ(ReportRows(4, 8), (Cells{
                                    "[Address] | 表 | 表 |  | ",
                                    "B2 | 10 | 11 | 表 | 表",
                                    "C3 | 200 | 201 | 表 | 表",
                                    "C4 | 300 | 301 | 表 | 表",
                                    " |  |  |  | ",
                                }));
    EXPECT_EQ(ReportRows(3, 3), (Cells{"ブック名 | a.xlsx | Bob's book.xlsx | 第１ブック | 第２ブック"}));
    // The windows show the differing cells selected; the list of areas is used up.
    EXPECT_EQ(SelectionOf("a.xlsx", "表"), "B2,C3:C4");
    EXPECT_EQ(SelectionOf("Bob's book.xlsx", "表"), "B2,C3:C4");
    EXPECT_TRUE(ctx().DiffAreaList.empty());
    EXPECT_EQ(ctx().state.slots.Get(29), "0");
}

TEST_F(BookMarkingTest, AProtectedSheetIsAskedAboutUnlessOnlyTheUnmarkedSideIsProtected) {
    TwoBooks();
    Of(second_)->Protect();
    // One-way marks book 1 only: no question.
    user().Choose("UserForm2", "OptionButton4").Click("UserForm2", "Label8").Press(host::vbOK);
    Click(kFixedBooks);
    EXPECT_EQ(Filled(Of(first_), "A1:D5"), kDiffering);
    EXPECT_TRUE(Filled(Of(second_), "A1:D5").empty());
    ASSERT_EQ(Messages().size(), 1u);
    // The protected side's value column stays unfilled in the report.
    auto report = ReportBook()->Sheets()->Item(1);
    EXPECT_EQ(Filled(report, "B5:C7", 19), (Cells{"B5", "B6", "B7"}));
    EXPECT_TRUE(Filled(report, "B5:C7", 34).empty());
    ReportBook()->Close(false);

    // Two-way: the question; No stops before anything is made.
    user().ClearTranscript();
    first_->Activate();
    user().Click("UserForm2", "Label8").Press(host::vbNo);
    Click(kFixedBooks);
    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "[ZVK]　正しく表示するには保護解除が必要です　");
    EXPECT_EQ(boxes[0].buttons, host::vbYesNo);
    EXPECT_EQ(boxes[0].text.substr(0, boxes[0].text.find("\r\n")),
              " 比較対象に　＜保護されているシート＞　があります ");
    EXPECT_FALSE(ReportBook());
    EXPECT_TRUE(app->ScreenUpdating());
}

TEST_F(BookMarkingTest, TestMarkingWipesTheCopiesAndFillsOnlyTheirDifferingCells) {
    TwoBooks();
    Of(first_)->Range("A1")->Interior()->SetColorIndex(3);
    Of(first_)->Range("A1:D5")->FormatConditions()->Add(host::xlExpression, std::nullopt, "=TRUE");
    first_->Save();
    user().Click("UserForm2", "Label8").Press(host::vbOK);
    Click(kTestBooks);

    auto copy1 = app->Workbooks()->Item("copy1_quorlex.xls");
    auto copy2 = app->Workbooks()->Item("copy2_quorlex.xls");
    EXPECT_EQ(Filled(Of(copy1), "A1:D5"), kDiffering);
    EXPECT_EQ(Filled(Of(copy2), "A1:D5"), kDiffering);
    EXPECT_EQ(Of(copy1)->Range("A1")->Interior()->ColorIndex(), Value(host::xlNone));
    EXPECT_EQ(Of(copy1)->Range("A1")->FormatConditions()->Count(), 0);
    // The user's books keep what they had and get no marks.
    EXPECT_EQ(Of(first_)->Range("A1")->Interior()->ColorIndex(), Value(3));
    EXPECT_EQ(Of(first_)->Range("A1")->FormatConditions()->Count(), 1);
    EXPECT_TRUE(Filled(Of(second_), "A1:D5").empty());
    EXPECT_EQ(ReportRows(3, 3), (Cells{"Copy比較 | copy1_quorlex.xls | copy2_quorlex.xls | 第１ブック | 第２ブック"}));
}

TEST_F(BookMarkingTest, LiveMarkingPutsFollowingMarksOnBothBooks) {
    TwoBooks("b.xlsx");
    user().Click("UserForm2", "Label8").Press(host::vbOK);
    Click(kLiveBooks);

    // Marks between books show gold on book 1 and light purple on book 2.
    EXPECT_EQ(CellsShowing(Of(first_), "A1:D5", 44), kDiffering);
    EXPECT_EQ(CellsShowing(Of(second_), "A1:D5", 24), kDiffering);
    EXPECT_TRUE(Filled(Of(first_), "A1:D5").empty());
    Of(second_)->Range("A4")->SetValue(9);
    EXPECT_EQ(CellsShowing(Of(first_), "A1:D5", 44), (Cells{"B2", "C3", "A4", "C4"}));
    EXPECT_TRUE(ReportBook());
}

TEST_F(BookMarkingTest, LiveMarkingRefusesTwoBooksOfOneName) {
    auto first = SavedBook("同名.xlsx", {"表"});
    std::filesystem::create_directories(root_ / "other");
    std::filesystem::copy_file(root_ / "同名.xlsx", root_ / "other" / "同名.xlsx");
    user()
        .TypeInto("UserForm2", "TextBox2", (root_ / "other" / "同名.xlsx").string())
        .Click("UserForm2", "Label8")
        .Press(host::vbOK);
    Click(kLiveBooks);
    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "[ZVK] 同名の異なるブックの為リアルタイムマーキングは直接はできません ");
    EXPECT_EQ(
        boxes[0].text,
        "同名のブックを直接比較しようとしています（同時には開けません） \r\n\r\n（１）ブック名を変更して比較するか、 "
        "\r\n\r\n（２）差異レポート （ブック間） で差異を確認するか \r\n\r\n（３）テストマーキング（ブック間） ＆ "
        "差異レポート で確認してみてください ");
    EXPECT_FALSE(ReportBook());
}

}  // namespace
}  // namespace report_test
