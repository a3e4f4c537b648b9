// The window buttons of the bar as a user clicks them, asserted on the windows the host ends with.
#include <algorithm>

#include "window_fixture.h"

namespace window_test {
namespace {

using Captions = std::vector<std::string>;

const std::vector<std::string> kAddWindow = {"OP", "[ ＋１ ] ActiveBook ウインドウ追加"};
const std::vector<std::string> kShowAll = {"OP", "全ブック全ウィンドウ全表示"};

class WindowLayoutTest : public WindowTest {
protected:
    // A book of sheets named as given, the named one active.
    host::Ref<host::Workbook> BookShowing(std::vector<std::string> sheets, const std::string& active) {
        auto book = AddBook(std::move(sheets));
        book->Sheets()->Item(active)->Activate();
        return book;
    }
    void OpenWindows(long count) {
        for (long i = 1; i < count; ++i) app->ActiveWindow()->NewWindow();
    }
};

// "日 " with one window: a second window on the book shows the visible sheet left of the active one (the first
// visible one to its right from the leftmost), the original window keeps the active sheet and comes out on top;
// side by side, or stacked when the windows were last measured stacked.
TEST_F(WindowLayoutTest, TwoWindowsShowTheNeighbourSheetBesideTheActiveOne) {
    struct Case {
        const char* active;
        std::int16_t stored_layout;
        const char* neighbour;
        const char* layout;
    };
    for (const Case& c : {Case{"売上", 0, "O'Brien", "side by side"}, Case{"O'Brien", 0, "売上", "side by side"},
                          Case{"売上", 2, "O'Brien", "stacked"}, Case{"在庫", 1, "売上", "side by side"}}) {
        test::AddInHost host;
        auto book = host.AddBook({"O'Brien", "隠し", "売上", "在庫"});
        book->Sheets()->Item("隠し")->SetVisible(host::xlSheetHidden);
        book->Sheets()->Item(c.active)->Activate();
        host.ctx().WindowLayoutState = c.stored_layout;
        host.Click("日 ");
        auto windows = host.app->Windows();
        ASSERT_EQ(windows->Count(), 2) << c.active;
        EXPECT_EQ(host.app->ActiveWindow()->Caption(), book->Name() + ":1") << c.active;
        EXPECT_EQ(host.app->ActiveSheet()->Name(), c.active);
        EXPECT_EQ(windows->Item(book->Name() + ":2")->ActiveSheet()->Name(), c.neighbour) << c.active;
        auto w1 = windows->Item(1), w2 = windows->Item(2);
        const bool lefts = w1->Left() != w2->Left(), tops = w1->Top() != w2->Top();
        EXPECT_EQ(lefts && !tops   ? "side by side"
                  : !lefts && tops ? "stacked"
                                   : "other",
                  std::string(c.layout))
            << c.active;
        EXPECT_EQ(host.ScriptLeftovers(), std::vector<std::string>{});
    }
}

// "日 " with five windows keeps the two in front at normal size and minimises the others.
TEST_F(WindowLayoutTest, TwoWindowsOutOfFiveMinimiseTheRest) {
    auto book = AddBook({"表"});
    OpenWindows(5);
    Click("日 ");
    auto shown = OnScreen();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(AllWindows().size(), 5u);
    EXPECT_EQ(Layout(), "side by side");
    EXPECT_EQ(CaptionsOnScreen(), (Captions{book->Name() + ":4", book->Name() + ":5"}));
}

// "品 " cycles vertical, horizontal, tiled and vertical again; with two windows vertical and horizontal.
TEST_F(WindowLayoutTest, ArrangeStyleCyclesThroughTheStyles) {
    AddBook({"表"});
    OpenWindows(3);  // new windows cascade
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        Click("品 ");
        seen.push_back(Layout());
    }
    EXPECT_EQ(seen, (Captions{"side by side", "stacked", "tiled", "side by side"}));

    app->Windows()->Item(3)->Close();
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        Click("品 ");
        seen.push_back(Layout());
    }
    EXPECT_EQ(seen, (Captions{"stacked", "side by side", "stacked"}));
}

// "品 " with a single window in view brings every book back to one window at normal size, tiled.
TEST_F(WindowLayoutTest, ArrangeStyleWithOneWindowInViewTilesOneWindowPerBook) {
    auto first = AddBook({"表"});
    auto second = AddBook({"データ"});
    OpenWindows(3);
    app->ActiveWindow()->SetZoom(host::Value(80));
    for (long i = 2; i <= app->Windows()->Count(); ++i) app->Windows()->Item(i)->SetWindowState(host::xlMinimized);
    Click("品 ");
    auto shown = OnScreen();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(AllWindows().size(), 2u);
    EXPECT_EQ(ActiveCaption(), second->Name());
    EXPECT_EQ(app->ActiveWindow()->Zoom(), host::Value(80));
    EXPECT_EQ(Layout(), "side by side");  // two tiled windows stand side by side
}

// "田 " with one window in view: one window per visible sheet, tiled, the active sheet still in the active window.
TEST_F(WindowLayoutTest, SplitPositionsWithOneWindowGiveEveryVisibleSheetAWindow) {
    auto book = BookShowing({"一", "二", "隠し", "三", "四"}, "三");
    book->Sheets()->Item("隠し")->SetVisible(host::xlSheetHidden);
    Click("田 ");
    auto windows = AllWindows();
    ASSERT_EQ(windows.size(), 4u);
    Captions sheets;
    for (auto& w : windows) sheets.push_back(w.sheet);
    std::sort(sheets.begin(), sheets.end());
    EXPECT_EQ(sheets, (Captions{"一", "三", "二", "四"}));
    EXPECT_EQ(app->ActiveSheet()->Name(), "三");
    EXPECT_EQ(Layout(), "tiled");
}

// "田 " with several windows gives the windows of plain sheets the active window's zoom, scroll position and
// frozen panes; a report's window keeps its own view.
TEST_F(WindowLayoutTest, SplitPositionsCarryTheActiveViewToLikeWindowsOnly) {
    auto report = AddBook({"レポート"});
    Fill(report->Sheets()->Item(1), "D1", {{"quorlex_SR", 40}});
    app->ActiveWindow()->SetZoom(host::Value(90));
    auto data = BookShowing({"旧", "新"}, "旧");
    app->ActiveWindow()->NewWindow();
    data->Sheets()->Item("新")->Activate();
    app->ActiveWindow()->SetZoom(host::Value(75));
    auto active = app->ActiveWindow();
    active->SetScrollRow(5);
    active->SetScrollColumn(2);
    app->ActiveSheet()->Range("C8")->Select();
    active->SetFreezePanes(true);
    active->SetScrollRow(20);
    const std::string caption = ActiveCaption();

    Click("田 ");
    EXPECT_EQ(ActiveCaption(), caption);
    EXPECT_EQ(active->ScrollRow(), 20);
    const long pane_column = active->ScrollColumn();
    auto other = app->Windows()->Item(data->Name() + ":1");
    EXPECT_EQ(other->ActiveSheet()->Name(), "旧");
    for (auto& w : {active, other}) {
        EXPECT_EQ(w->Zoom(), host::Value(75)) << w->Caption();
        EXPECT_TRUE(w->FreezePanes()) << w->Caption();
        EXPECT_EQ(w->SplitRow(), 3) << w->Caption();
        EXPECT_EQ(w->SplitColumn(), 1) << w->Caption();
        EXPECT_EQ(w->ScrollRow(), 20) << w->Caption();
        EXPECT_EQ(w->ScrollColumn(), pane_column) << w->Caption();
    }
    // Without the split the window's own top-left cell is the active window's.
    other->SetFreezePanes(false);
    other->SetSplitRow(0);
    other->SetSplitColumn(0);
    EXPECT_EQ(other->ScrollRow(), 5);
    EXPECT_EQ(other->ScrollColumn(), 2);
    auto untouched = app->Windows()->Item(report->Name());
    EXPECT_EQ(untouched->Zoom(), host::Value(90));
    EXPECT_FALSE(untouched->Split());
}

// "[ ＋１ ]" adds a window on the active book showing a sheet no window shows yet, and arranges side by side.
TEST_F(WindowLayoutTest, AddWindowShowsASheetNotYetShown) {
    auto book = BookShowing({"一", "二", "三"}, "二");
    Click(kAddWindow);
    EXPECT_EQ(CaptionsOnScreen().size(), 2u);
    EXPECT_EQ(app->Windows()->Item(book->Name() + ":2")->ActiveSheet()->Name(), "一");
    Click(kAddWindow);
    auto windows = AllWindows();
    ASSERT_EQ(windows.size(), 3u);
    Captions sheets;
    for (auto& w : windows) sheets.push_back(w.sheet);
    std::sort(sheets.begin(), sheets.end());
    EXPECT_EQ(sheets, (Captions{"一", "三", "二"}));
    EXPECT_EQ(Layout(), "side by side");
    Click(kAddWindow);  // every sheet shown: the new window shows its origin's sheet
    EXPECT_EQ(AllWindows().size(), 4u);
}

// "全ブック全ウィンドウ全表示" brings minimised windows back and tiles all; "□ " reduces to the active book's one
// window; without any window "□ " starts a new book.
TEST_F(WindowLayoutTest, ShowAllAndShowOneRestoreAndReduce) {
    auto other = AddBook({"他"});
    auto book = BookShowing({"表", "裏"}, "裏");
    OpenWindows(2);
    app->ActiveWindow()->SetZoom(host::Value(60));
    other->Windows()->Item(1)->SetWindowState(host::xlMinimized);
    Click(kShowAll);
    EXPECT_EQ(OnScreen().size(), 3u);
    EXPECT_EQ(Layout(), "tiled");

    Click("□ ");
    EXPECT_EQ(CaptionsOnScreen(), Captions{book->Name()});
    EXPECT_EQ(AllWindows().size(), 2u);
    EXPECT_EQ(app->ActiveSheet()->Name(), "裏");
    EXPECT_EQ(app->ActiveWindow()->Zoom(), host::Value(60));
    EXPECT_EQ(app->ActiveWindow()->WindowState(), host::xlNormal);

    while (app->Workbooks()->Count() > 0) app->Workbooks()->Item(1)->Close(false);
    ASSERT_EQ(app->Windows()->Count(), 0);
    Click("□ ");
    EXPECT_EQ(app->Windows()->Count(), 1);
    Click("日 ");  // still fine with the new book
    EXPECT_EQ(app->Windows()->Count(), 2);
}

}  // namespace
}  // namespace window_test
