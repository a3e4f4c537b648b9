// Document windows as the window commands use them: captions by the host's rule, list order, arrangement
// styles that a later measurement of left and top edges can tell apart, panes, zoom and side-by-side.
#include <gtest/gtest.h>

#include <set>

#include "support/sim_fixture.h"

namespace {

class WindowsTest : public test::SimTest {
protected:
    std::vector<std::string> Captions() {
        std::vector<std::string> out;
        auto windows = app->Windows();
        for (long i = 1; i <= windows->Count(); ++i) out.push_back(windows->Item(i)->Caption());
        return out;
    }
    // Distinct left and top edges of the windows that are not minimised.
    std::pair<size_t, size_t> DistinctEdges() {
        std::set<double> lefts, tops;
        auto windows = app->Windows();
        for (long i = 1; i <= windows->Count(); ++i) {
            auto w = windows->Item(i);
            if (w->WindowState() == host::xlMinimized) continue;
            lefts.insert(w->Left());
            tops.insert(w->Top());
        }
        return {lefts.size(), tops.size()};
    }
};

TEST_F(WindowsTest, CaptionsNumberTheWindowsOfABookAndCloseRenumbers) {
    auto book = AddBook({"元", "比較"});
    auto first = app->ActiveWindow();
    EXPECT_EQ(first->Caption(), book->Name());
    auto second = first->NewWindow();
    auto third = book->NewWindow();
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Book1:3", "Book1:2", "Book1:1"}));
    EXPECT_EQ(third->Index(), 1);  // a new window comes to the front

    first->Activate();
    EXPECT_EQ(first->Index(), 1);
    EXPECT_EQ(app->Windows()->Item("book1:2")->Index(), 3);

    second->Close();
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Book1:1", "Book1:2"}));
    third->Close();
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Book1"}));

    // The book's last window closes the book; its handles then fail.
    book->SetSaved(true);
    first->Close();
    EXPECT_EQ(app->Workbooks()->Count(), 0);
    EXPECT_EQ(app->Windows()->Count(), 0);
    EXPECT_HOST_ERROR(first->Caption(), host::kErrObjectRequired);
}

TEST_F(WindowsTest, ANewWindowShowsTheSameSheetAndView) {
    auto book = AddBook({"元", "比較"});
    book->Sheets()->Item("比較")->Activate();
    auto first = app->ActiveWindow();
    first->SetZoom(75);
    first->SetScrollRow(20);
    auto second = first->NewWindow();
    EXPECT_EQ(second->ActiveSheet()->Name(), "比較");
    EXPECT_EQ(second->Zoom(), host::Value(75));
    EXPECT_EQ(second->ScrollRow(), 20);
    // From then on each window has its own view.
    second->SetZoom(120);
    EXPECT_EQ(first->Zoom(), host::Value(75));
}

TEST_F(WindowsTest, ArrangeStylesGiveTheLayoutsAMeasurementTellsApart) {
    for (int i = 0; i < 4; ++i) AddBook();
    auto windows = app->Windows();
    double width = app->UsableWidth(), height = app->UsableHeight();

    struct Case {
        long style;
        size_t windows;
        size_t lefts, tops;
    };
    std::vector<Case> cases = {
        {host::xlArrangeStyleVertical, 2, 2, 1}, {host::xlArrangeStyleHorizontal, 2, 1, 2},
        {host::xlArrangeStyleTiled, 4, 2, 2},    {host::xlArrangeStyleTiled, 2, 2, 1},
        {host::xlArrangeStyleCascade, 3, 3, 3},  {host::xlArrangeStyleVertical, 4, 4, 1},
    };
    for (const auto& c : cases) {
        for (long i = 1; i <= windows->Count(); ++i)
            windows->Item(i)->SetWindowState(i <= static_cast<long>(c.windows) ? host::xlNormal : host::xlMinimized);
        windows->Arrange(c.style);
        EXPECT_EQ(DistinctEdges(), std::make_pair(c.lefts, c.tops)) << "style " << c.style << ", " << c.windows;
    }

    // Side by side, the active window on the left, all inside the usable area.
    for (long i = 1; i <= 4; ++i) windows->Item(i)->SetWindowState(i <= 2 ? host::xlNormal : host::xlMinimized);
    windows->Arrange(host::xlArrangeStyleVertical);
    EXPECT_EQ(windows->Item(1)->Left(), 0);
    EXPECT_NEAR(windows->Item(2)->Left(), width / 2, 0.75);
    EXPECT_NEAR(windows->Item(2)->Width(), width / 2, 0.75);
    EXPECT_NEAR(windows->Item(1)->Height(), height, 0.75);
    EXPECT_EQ(windows->Item(3)->WindowState(), host::xlMinimized);  // minimised windows stay so

    // Tiled three: the active window takes the left column, the other two share the right one.
    windows->Item(3)->SetWindowState(host::xlMaximized);
    windows->Arrange(host::xlArrangeStyleTiled);
    EXPECT_EQ(windows->Item(3)->WindowState(), host::xlNormal);
    EXPECT_NEAR(windows->Item(1)->Height(), height, 0.75);
    EXPECT_EQ(windows->Item(2)->Left(), windows->Item(3)->Left());
    EXPECT_LT(windows->Item(2)->Top(), windows->Item(3)->Top());

    EXPECT_HOST_ERROR(windows->Arrange(99), host::kErrMethodFailed);
}

TEST_F(WindowsTest, ArrangingTheActiveWorkbookMovesOnlyItsWindows) {
    auto other = AddBook();
    auto other_window = app->ActiveWindow();
    other_window->SetLeft(300);
    auto book = AddBook();
    book->NewWindow();
    app->Windows()->Arrange(host::xlArrangeStyleVertical, true);
    EXPECT_EQ(other_window->Left(), 300);
    EXPECT_EQ(book->Windows()->Item(1)->Left(), 0);
    EXPECT_GT(book->Windows()->Item(2)->Left(), 0);
}

TEST_F(WindowsTest, PlaceAndSizeFollowTheWindowState) {
    AddBook();
    auto w = app->ActiveWindow();
    w->SetLeft(40);
    w->SetWidth(500);
    w->SetWindowState(host::xlMaximized);
    EXPECT_EQ(w->Width(), app->UsableWidth());
    EXPECT_HOST_ERROR(w->SetLeft(10), host::kErrMethodFailed);
    w->SetWindowState(host::xlNormal);
    EXPECT_EQ(w->Left(), 40);  // the normal place is kept
    EXPECT_EQ(w->Width(), 500);
    EXPECT_HOST_ERROR(w->SetWindowState(5), host::kErrMethodFailed);

    app->SetWindowState(host::xlMaximized);
    EXPECT_HOST_ERROR(app->SetWidth(800), host::kErrMethodFailed);
    EXPECT_GT(app->Width(), app->UsableWidth());
    EXPECT_GT(app->Height(), app->UsableHeight());
}

// The view transfer the comparison commands make: read the panes of one window (freezing to read them),
// remove the split for the top left cell, then rebuild both windows from the values read.
struct Panes {
    long kind, split_row, split_column, pane_row, pane_column, top_row, top_column;
};

Panes ReadPanes(const host::Ref<host::Window>& w) {
    Panes p{0, 0, 0, 0, 0, 0, 0};
    if (w->Split()) {
        p.kind = w->FreezePanes() ? 2 : 1;
        w->SetFreezePanes(true);
        p.split_row = w->SplitRow();
        p.split_column = w->SplitColumn();
        p.pane_row = w->ScrollRow();
        p.pane_column = w->ScrollColumn();
    }
    w->SetSplitRow(0);
    w->SetSplitColumn(0);
    p.top_row = w->ScrollRow();
    p.top_column = w->ScrollColumn();
    return p;
}

void ApplyPanes(const host::Ref<host::Window>& w, const Panes& p) {
    w->SetSplitRow(0);
    w->SetSplitColumn(0);
    w->SetScrollRow(p.top_row);
    w->SetScrollColumn(p.top_column);
    if (p.kind == 0) return;
    w->SetSplitRow(p.split_row);
    w->SetSplitColumn(p.split_column);
    w->SetFreezePanes(true);
    w->SetScrollRow(p.pane_row);
    w->SetScrollColumn(p.pane_column);
    if (p.kind == 1) w->SetFreezePanes(false);
}

TEST_F(WindowsTest, PanesSurviveBeingReadAndRebuiltInAnotherWindow) {
    auto book = AddBook({"元", "比較"});
    auto start = app->ActiveWindow();
    auto partner = start->NewWindow();
    partner->ActiveSheet();
    book->Sheets()->Item("比較")->Activate();

    struct Case {
        const char* what;
        bool freeze;
    };
    for (Case c : {Case{"frozen at row 3", true}, Case{"split, not frozen", false}}) {
        start->Activate();
        start->SetScrollRow(5);
        start->SetScrollColumn(2);
        start->SetSplitRow(3);
        start->SetSplitColumn(1);
        if (c.freeze) start->SetFreezePanes(true);
        start->SetScrollRow(40);

        Panes p = ReadPanes(start);
        EXPECT_EQ(p.kind, c.freeze ? 2 : 1) << c.what;
        EXPECT_EQ(p.split_row, 3) << c.what;
        EXPECT_EQ(p.pane_row, 40) << c.what;
        EXPECT_EQ(p.top_row, 5) << c.what;
        EXPECT_FALSE(start->Split()) << c.what;
        ApplyPanes(start, p);
        ApplyPanes(partner, p);
        for (const auto& w : {start, partner}) {
            EXPECT_EQ(w->FreezePanes(), c.freeze) << c.what;
            EXPECT_TRUE(w->Split()) << c.what;
            EXPECT_EQ(w->SplitRow(), 3) << c.what;
            EXPECT_EQ(w->SplitColumn(), 1) << c.what;
            EXPECT_EQ(w->ScrollRow(), 40) << c.what;
            EXPECT_EQ(w->ScrollColumn(), 3) << c.what;
        }
        start->SetSplit(false);
        partner->SetSplit(false);
        EXPECT_FALSE(start->FreezePanes());
    }
}

TEST_F(WindowsTest, FreezingWithoutASplitFreezesAtTheActiveCellAndUnfreezingRemovesIt) {
    auto book = AddBook({"Sheet1"});
    book->Sheets()->Item(1)->Range("C4")->Select();
    auto w = app->ActiveWindow();
    w->SetFreezePanes(true);
    EXPECT_EQ(w->SplitRow(), 3);
    EXPECT_EQ(w->SplitColumn(), 2);
    EXPECT_EQ(w->ScrollRow(), 4);
    w->SetScrollRow(2);  // the pane below a frozen line cannot scroll above it
    EXPECT_EQ(w->ScrollRow(), 4);
    w->SetFreezePanes(false);
    EXPECT_FALSE(w->Split());
    EXPECT_EQ(w->ScrollRow(), 1);
}

TEST_F(WindowsTest, ZoomAndScrollingBelongToEachSheetOfAWindow) {
    auto book = AddBook({"一", "二"});
    auto w = app->ActiveWindow();
    w->SetZoom(80);
    w->SetDisplayZeros(false);
    book->Sheets()->Item("二")->Activate();
    EXPECT_EQ(w->Zoom(), host::Value(100));
    EXPECT_TRUE(w->DisplayZeros());
    book->Sheets()->Item("一")->Activate();
    EXPECT_EQ(w->Zoom(), host::Value(80));
    EXPECT_FALSE(w->DisplayZeros());

    EXPECT_HOST_ERROR(w->SetZoom(5), host::kErrMethodFailed);
    EXPECT_HOST_ERROR(w->SetZoom(401), host::kErrMethodFailed);
    EXPECT_HOST_ERROR(w->SetScrollRow(0), host::kErrMethodFailed);

    // The visible range starts at the scroll position and shrinks as the zoom grows.
    w->SetScrollRow(10);
    w->SetScrollColumn(3);
    auto visible = w->VisibleRange();
    EXPECT_EQ(visible->Row(), 10);
    EXPECT_EQ(visible->Column(), 3);
    long rows_at_80 = visible->RowsCount();
    w->SetZoom(200);
    EXPECT_LT(w->VisibleRange()->RowsCount(), rows_at_80);
}

TEST_F(WindowsTest, GotoSelectsAndScrollsOnlyWhenAsked) {
    auto book = AddBook({"元", "比較"});
    book->Sheets()->Item("元")->Activate();
    auto target = book->Sheets()->Item("比較")->Range("E200:F201");
    app->Goto(target, true);
    EXPECT_EQ(app->ActiveSheet()->Name(), "比較");
    EXPECT_EQ(app->Selection()->Address(), "$E$200:$F$201");
    EXPECT_EQ(app->ActiveWindow()->ScrollRow(), 200);
    EXPECT_EQ(app->ActiveWindow()->ScrollColumn(), 5);

    app->Goto(book->Sheets()->Item("比較")->Range("E205"), false);  // in sight: no scrolling
    EXPECT_EQ(app->ActiveWindow()->ScrollRow(), 200);
    app->Goto(book->Sheets()->Item("比較")->Range("A1"), false);
    EXPECT_EQ(app->ActiveWindow()->ScrollRow(), 1);
}

TEST_F(WindowsTest, SideBySideExistsFromVersion11On) {
    auto book = AddBook({"元"});
    auto start = app->ActiveWindow();
    start->NewWindow();  // "Book1:2" is active, "Book1:1" behind it

    host.services().settings.version = "9.0";
    EXPECT_HOST_ERROR(app->Windows()->CompareSideBySideWith("Book1:1"), host::kErrUnsupported);
    EXPECT_HOST_ERROR(app->Windows()->BreakSideBySide(), host::kErrUnsupported);

    host.services().settings.version = "11.0";
    app->Windows()->CompareSideBySideWith("Book1:1");
    auto top = app->Windows()->Item(1), bottom = app->Windows()->Item(2);
    EXPECT_EQ(top->Left(), bottom->Left());
    EXPECT_LT(top->Top(), bottom->Top());
    app->Windows()->BreakSideBySide();
    EXPECT_HOST_ERROR(app->Windows()->CompareSideBySideWith("Book1:2"), host::kErrMethodFailed);  // itself
    EXPECT_HOST_ERROR(app->Windows()->CompareSideBySideWith("nothing"), host::kErrMethodFailed);
}

}  // namespace
