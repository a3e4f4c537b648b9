// The whole-sheet names through which the comparison conditions look up the other sheet.
#include "addin/live/sheet_range_name.h"

#include "live_fixture.h"

namespace live_test {
namespace {

using addin::EnsureSheetRangeName;

class SheetRangeNameTest : public LiveTest {};

TEST_F(SheetRangeNameTest, DefinesOneNamePerSheetAndReusesItOnTheNextRun) {
    auto book = AddBook({"Sheet1", "Sheet2"});
    const std::string name = book->Name();

    EXPECT_EQ(EnsureSheetRangeName(ctx(), name, "Sheet1"), "zvk⇔");
    EXPECT_EQ(EnsureSheetRangeName(ctx(), name, "Sheet2"), "zvk⇔1");
    EXPECT_EQ(book->Names()->Item("zvk⇔")->Value(), "=Sheet1!$1:$1048576");
    EXPECT_EQ(book->Names()->Item("zvk⇔1")->Value(), "=Sheet2!$1:$1048576");
    // Left with the sheet and its A1 selected.
    EXPECT_EQ(app->ActiveSheet()->Name(), "Sheet2");
    EXPECT_EQ(app->ActiveCell()->Address(), "$A$1");

    EXPECT_EQ(EnsureSheetRangeName(ctx(), name, "Sheet1"), "zvk⇔");
    EXPECT_EQ(EnsureSheetRangeName(ctx(), name, "Sheet2"), "zvk⇔1");
    EXPECT_EQ(NamesOf(book), (std::vector<std::string>{"zvk⇔", "zvk⇔1"}));
}

TEST_F(SheetRangeNameTest, QuotedSheetNamesAreFoundAgain) {
    auto book = AddBook({"売上 2024", "前年"});
    EXPECT_EQ(EnsureSheetRangeName(ctx(), book->Name(), "売上 2024"), "zvk⇔");
    EXPECT_EQ(book->Names()->Item("zvk⇔")->Value(), "='売上 2024'!$1:$1048576");
    EXPECT_EQ(EnsureSheetRangeName(ctx(), book->Name(), "売上 2024"), "zvk⇔");
    EXPECT_EQ(NamesOf(book).size(), 1u);
}

TEST_F(SheetRangeNameTest, NamesOfDeletedSheetsAreRemoved) {
    auto book = AddBook({"Sheet1", "Sheet2", "Sheet3"});
    EnsureSheetRangeName(ctx(), book->Name(), "Sheet3");
    book->Names()->Add("予算", "=Sheet1!$A$1");
    app->SetDisplayAlerts(false);
    book->Sheets()->Item("Sheet3")->Delete();
    ASSERT_NE(book->Names()->Item("zvk⇔")->Value().find("#REF!"), std::string::npos);

    EXPECT_EQ(EnsureSheetRangeName(ctx(), book->Name(), "Sheet1"), "zvk⇔");
    EXPECT_EQ(book->Names()->Item("zvk⇔")->Value(), "=Sheet1!$1:$1048576");
    EXPECT_EQ(NamesOf(book), (std::vector<std::string>{"zvk⇔", "予算"}));
}

// A sheet called "1" occurs inside "zvk⇔1"; that name belongs to another sheet and stays.
TEST_F(SheetRangeNameTest, ASheetNameInsideAnotherSheetsNameDoesNotRemoveIt) {
    auto book = AddBook({"Sheet1", "Sheet2", "1"});
    EnsureSheetRangeName(ctx(), book->Name(), "Sheet1");
    EnsureSheetRangeName(ctx(), book->Name(), "Sheet2");

    EXPECT_EQ(EnsureSheetRangeName(ctx(), book->Name(), "1"), "zvk⇔2");
    EXPECT_EQ(book->Names()->Item("zvk⇔1")->Value(), "=Sheet2!$1:$1048576");
    EXPECT_EQ(book->Names()->Item("zvk⇔2")->Value(), "='1'!$1:$1048576");
}

}  // namespace
}  // namespace live_test
