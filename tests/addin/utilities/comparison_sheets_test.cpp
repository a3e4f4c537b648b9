// Stories of the "⇔V" sheet housekeeping: hiding and showing the copy sheets, deleting them one question at a
// time, and showing every sheet of a book in a window of its own.
#include <algorithm>

#include "host/constants.h"
#include "support/addin_host.h"

namespace {

using host::xlSheetHidden;
using host::xlSheetVisible;

class ComparisonSheetsTest : public test::AddInTest {
protected:
    std::vector<std::string> SheetNames(const host::Ref<host::Workbook>& book) {
        std::vector<std::string> names;
        for (long i = 1; i <= book->Worksheets()->Count(); ++i) names.push_back(book->Worksheets()->Item(i)->Name());
        return names;
    }
    long VisibilityOf(const host::Ref<host::Workbook>& book, const std::string& sheet) {
        return book->Worksheets()->Item(sheet)->Visible();
    }
};

constexpr const char* kInner = "⇔V(内_O'Brien 表";
constexpr const char* kOuter = "⇔V(外_相手";
constexpr const char* kInside = "集計⇔V";  // the mark after other characters: offered for deletion only

TEST_F(ComparisonSheetsTest, HideAndShowTouchOnlySheetsThatBeginWithTheMark) {
    auto book = AddBook({"元", kInner, kOuter, kInside});

    Click("⇔ シート 全て非表示");
    EXPECT_EQ(VisibilityOf(book, kInner), xlSheetHidden);
    EXPECT_EQ(VisibilityOf(book, kOuter), xlSheetHidden);
    EXPECT_EQ(VisibilityOf(book, kInside), xlSheetVisible);
    EXPECT_EQ(VisibilityOf(book, "元"), xlSheetVisible);

    book->Worksheets()->Item(kInside)->SetVisible(xlSheetHidden);
    Click("⇔ シート 全て再表示");
    EXPECT_EQ(VisibilityOf(book, kInner), xlSheetVisible);
    EXPECT_EQ(VisibilityOf(book, kOuter), xlSheetVisible);
    EXPECT_EQ(VisibilityOf(book, kInside), xlSheetHidden);
    EXPECT_TRUE(Messages().empty());
}

// A book whose only worksheet is a copy sheet counts as having none; after the message the host's screen is
// live again (the message comes after the frame has handed the screen back).
TEST_F(ComparisonSheetsTest, NothingToHideOrShowIsToldAndLeavesTheScreenLive) {
    struct Case {
        const char* caption;
        const char* title;
        std::vector<std::string> sheets;
    };
    for (const Case& c : {Case{"⇔ シート 全て非表示", "[ZVK] ⇔Vシート の非表示", {kInner}},
                          Case{"⇔ シート 全て再表示", "[ZVK] ⇔Vシート の再表示", {"元", kInside}}}) {
        SCOPED_TRACE(c.caption);
        user().ClearTranscript();
        auto book = AddBook(c.sheets);
        user().Press(host::vbOK);
        Click(c.caption);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].text, "アクティブブックに 【 ⇔V 】シートがありません　");
        EXPECT_EQ(Messages()[0].title, c.title);
        EXPECT_EQ(Messages()[0].buttons, host::vbOKOnly);
        EXPECT_TRUE(app->ScreenUpdating());
        EXPECT_EQ(VisibilityOf(book, c.sheets[0]), xlSheetVisible);
    }
}

TEST_F(ComparisonSheetsTest, DeleteAnsweredYesNoCancelDeletesKeepsAndStopsWithoutClosingMessage) {
    auto book = AddBook({"元", kInner, kInside, kOuter});
    book->Worksheets()->Item(kInside)->SetVisible(xlSheetHidden);
    book->Worksheets()->Item(kOuter)->SetVisible(xlSheetHidden);
    user().Press(host::vbYes).Press(host::vbNo).Press(host::vbCancel);

    Click("⇔ シート の連続削除");

    EXPECT_EQ(SheetNames(book), (std::vector<std::string>{"元", kInside, kOuter}));
    EXPECT_EQ(VisibilityOf(book, kInside), xlSheetHidden);  // kept: hidden again
    EXPECT_EQ(VisibilityOf(book, kOuter), xlSheetVisible);  // the stop leaves it as shown for the question
    auto shown = Messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].title, "[ZVK]　⇔Vシート の削除 ");
    EXPECT_EQ(shown[0].text, std::string("シート  \r\n\r\n　< ") + kInner + " >　を \r\n\r\n削除しますか ");
    EXPECT_EQ(shown[0].buttons, host::vbYesNoCancel);
    EXPECT_EQ(shown[1].text, std::string("シート  \r\n\r\n　< ") + kInside + " >　を \r\n\r\n削除しますか ");
    // Each sheet is shown while the user is asked about it.
    EXPECT_EQ(shown[1].screen_updating, true);
    EXPECT_TRUE(app->ScreenUpdating());
}

TEST_F(ComparisonSheetsTest, DeleteEndsWithTheMessageThatFitsWhatHappened) {
    struct Case {
        const char* what;
        std::vector<std::string> sheets;
        long answer;
        std::vector<std::string> left;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {"all kept",
         {"元", kInner, kOuter},
         host::vbNo,
         {"元", kInner, kOuter},
         " 【 ⇔V 】シートの 選択削除 を終了します　",
         "[ZVK]　⇔Vシート の削除　"},
        {"only copy sheets, all confirmed",
         {kInner, kOuter},
         host::vbYes,
         {kOuter},
         " 【 ⇔V 】シートだけの場合、最後の１枚のシートは削除できません　",
         "[ZVK] ⇔Vシート の削除　"},
        {"none there",
         {"元", "先"},
         0,
         {"元", "先"},
         "アクティブブックに 【 ⇔V 】シートがありません　",
         "[ZVK]　⇔シート の削除　"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user().ClearTranscript();
        auto book = AddBook(c.sheets);
        if (c.answer)
            user().AnswerUnscriptedBoxes({c.answer, host::vbOK});
        else
            user().Press(host::vbOK);
        Click("⇔ シート の連続削除");
        user().AnswerUnscriptedBoxes({});
        EXPECT_EQ(SheetNames(book), c.left);
        auto shown = Messages();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().text, c.text);
        EXPECT_EQ(shown.back().title, c.title);
        EXPECT_EQ(shown.back().buttons, host::vbOKOnly);
    }
}

TEST_F(ComparisonSheetsTest, ShowAllSheetsGivesEverySheetATiledWindowWithTheZoomItHad) {
    auto book = AddBook({"表 1", "隠し", "O'Neil"});
    book->Worksheets()->Item("O'Neil")->Activate();
    app->ActiveWindow()->SetZoom(60);
    book->Worksheets()->Item("隠し")->SetVisible(xlSheetHidden);
    book->Worksheets()->Item("表 1")->Activate();
    app->ActiveWindow()->SetZoom(75);

    Click("ActiveBook 全シート表示 (含非)");

    auto windows = app->Windows();
    ASSERT_EQ(windows->Count(), 3);
    std::vector<std::string> shown;
    for (long i = 1; i <= 3; ++i) {
        auto w = windows->Item(i);
        shown.push_back(w->ActiveSheet()->Name());
        EXPECT_EQ(w->WindowState(), host::xlNormal);
        const std::string name = w->ActiveSheet()->Name();
        EXPECT_EQ(w->Zoom(), host::Value(name == "表 1" ? 75 : name == "O'Neil" ? 60 : 100)) << name;
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"O'Neil", "表 1", "隠し"}));
    EXPECT_EQ(app->ActiveSheet()->Name(), "表 1");
    EXPECT_EQ(VisibilityOf(book, "隠し"), xlSheetVisible);
    // Tiled: the windows do not all share one corner.
    EXPECT_FALSE(windows->Item(1)->Left() == windows->Item(2)->Left() &&
                 windows->Item(1)->Top() == windows->Item(2)->Top());
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
