// Stories of closing the books that were never saved: one question listing them, newest first; books with a
// file are never closed.
#include <filesystem>

#include "host/constants.h"
#include "support/addin_host.h"

namespace {

class UnsavedBooksTest : public test::AddInTest {
protected:
    // A book saved to a file and changed since: it has a path, so it is not "unsaved".
    host::Ref<host::Workbook> SavedAndChangedBook() {
        auto book = AddBook({"売上"});
        std::filesystem::create_directories(Folder() / "files");
        book->SaveAs((Folder() / "files" / "O'Brien 予算.xlsx").string());
        book->Worksheets()->Item(1)->Range("A1")->SetValue(5);
        return book;
    }
    std::vector<std::string> OpenBooks() {
        std::vector<std::string> names;
        for (long i = 1; i <= app->Workbooks()->Count(); ++i) names.push_back(app->Workbooks()->Item(i)->Name());
        return names;
    }
};

TEST_F(UnsavedBooksTest, ConfirmingClosesExactlyTheNeverSavedBooksListedNewestFirst) {
    auto first = AddBook();
    auto saved = SavedAndChangedBook();
    auto second = AddBook();
    const std::string first_name = first->Name(), second_name = second->Name();
    user().Press(host::vbOK);

    Click("未保存ファイルの削除");

    auto shown = Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "[ZVK]　現在 開いている 「未保存ファイル 」 ");
    EXPECT_EQ(shown[0].text, "以下のファイルを全て閉じます　\r\n\r\n" + second_name + "\n" + first_name + "\n");
    EXPECT_EQ(shown[0].buttons, host::vbOKCancel);
    EXPECT_EQ(OpenBooks(), std::vector<std::string>{"O'Brien 予算.xlsx"});
    EXPECT_FALSE(saved->Saved());  // closed nothing of it, not even its changes
    EXPECT_TRUE(app->ScreenUpdating());
}

TEST_F(UnsavedBooksTest, CancelClosesNothing) {
    AddBook();
    AddBook();
    const auto before = OpenBooks();
    user().Press(host::vbCancel);
    Click("未保存ファイルの削除");
    EXPECT_EQ(OpenBooks(), before);
}

TEST_F(UnsavedBooksTest, WithOnlySavedBooksOpenTheUserIsToldThereIsNone) {
    SavedAndChangedBook();
    user().Press(host::vbOK);
    Click("未保存ファイルの削除");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "現在「 開いている未保存ファイル 」はありません　");
    EXPECT_EQ(Messages()[0].title, "[ZVK]　未保存ファイル削除");
    EXPECT_EQ(OpenBooks().size(), 1u);
}

TEST_F(UnsavedBooksTest, ClosingEveryBookLeavesTheHostWithoutAnyAndRestored) {
    AddBook();
    AddBook();
    user().Press(host::vbOK);
    Click("未保存ファイルの削除");
    EXPECT_EQ(app->Workbooks()->Count(), 0);
    EXPECT_EQ(app->Windows()->Count(), 0);
    EXPECT_TRUE(app->ScreenUpdating());
    EXPECT_TRUE(app->EnableEvents());
    EXPECT_TRUE(app->DisplayAlerts());
}

}  // namespace
