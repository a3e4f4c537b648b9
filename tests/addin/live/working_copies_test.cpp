// Opening the books of a comparison, and working copies in the folder "tmp_quorlex" of the documents folder.
#include "addin/books/working_copies.h"

#include <filesystem>

#include "live_fixture.h"

namespace live_test {
namespace {

namespace fs = std::filesystem;

class WorkingCopiesTest : public LiveTest {
protected:
    const fs::path root_ = Folder();
};

TEST_F(WorkingCopiesTest, AMissingFileAbandonsTheOpening) {
    auto book = AddBook({"Sheet1"});
    auto& slots = ctx().state.slots;
    slots.Set(1, book->FullName());
    slots.Set(2, book->Name());
    slots.Set(11, (root_ / "無い.xlsx").string());
    slots.Set(12, "無い.xlsx");
    user().Press(host::vbOK);

    EXPECT_EQ(addin::OpenComparisonBook(ctx(), 2, 2), "NG");
    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "ブックのオープン処理を中止します　");
    EXPECT_EQ(boxes[0].title, "[ZVK] ブックオープン ");
}

// Two books of one file name from two folders: book 2 cannot open beside book 1, so it is compared through
// a copy of its file in the working folder.
TEST_F(WorkingCopiesTest, ANamesakeFromAnotherFolderIsComparedThroughAWorkingCopy) {
    auto book = AddBook({"明細"});
    Fill(book->Sheets()->Item(1), "A1", {{"旧", 1}});
    fs::create_directories(root_ / "a");
    fs::create_directories(root_ / "b");
    const std::string first = (root_ / "a" / "同名.xlsx").string();
    const std::string second = (root_ / "b" / "同名.xlsx").string();
    book->SaveAs(first);
    fs::copy_file(first, second);
    auto& slots = ctx().state.slots;
    slots.Set(1, first);
    slots.Set(2, "同名.xlsx");
    slots.Set(3, "明細");
    slots.Set(11, second);
    slots.Set(12, "同名.xlsx");
    slots.Set(13, "明細");
    slots.Set(23, "0");

    EXPECT_EQ(addin::OpenComparisonBook(ctx(), 10, 2), "OK");

    const std::string copy = (root_ / "Documents" / "tmp_quorlex" / "tmp2_quorlex.xls").string();
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_EQ(slots.Get(26), "1");
    EXPECT_EQ(slots.Get(14), copy);
    EXPECT_EQ(slots.Get(15), "tmp2_quorlex.xls");
    EXPECT_EQ(slots.Get(16), "明細");
    EXPECT_EQ(app->Workbooks()->Item("tmp2_quorlex.xls")->Sheets()->Item("明細")->Range("A1")->Value(),
              host::Value("旧"));
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace live_test

namespace live_test {
namespace {

// Live marks need both books open, and the host cannot hold two books of one name: modes 1 and 2 refuse.
TEST_F(WorkingCopiesTest, LiveMarkingRefusesAFileNamedLikeTheStartBook) {
    auto book = AddBook({"明細", "控え"});
    fs::create_directories(root_ / "a");
    fs::create_directories(root_ / "b");
    const std::string first = (root_ / "a" / "同名.xlsx").string();
    const std::string second = (root_ / "b" / "同名.xlsx").string();
    book->SaveAs(first);
    fs::copy_file(first, second);
    book->Sheets()->Item("明細")->Activate();
    user().Click("UserForm1", "Label2").ChooseFile(second).Press(host::vbOK);
    Click(kSheetTwoWay);

    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "同名ブックを選んでいます。比較対象ブックを変更してください。　");
    EXPECT_EQ(boxes[0].title, "[ZVK] 同名ブックを直接開いてのリアルタイム比較はできません　");
    EXPECT_EQ(app->Workbooks()->Count(), 1);
    EXPECT_EQ(book->Sheets()->Item("明細")->Range("A1")->FormatConditions()->Count(), 0);
}

}  // namespace
}  // namespace live_test
