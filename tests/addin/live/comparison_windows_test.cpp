// The partner window takes over the start window's view: zoom, split or frozen panes and scroll position.
#include "addin/live/comparison_windows.h"
#include "addin/shell/window_helpers.h"

#include "live_fixture.h"

namespace live_test {
namespace {

class ComparisonWindowsTest : public LiveTest {};

TEST_F(ComparisonWindowsTest, PartnerWindowMirrorsZoomPanesAndScrollPosition) {
    struct Case {
        const char* what;
        bool frozen;
    };
    for (const Case& c : {Case{"frozen panes", true}, Case{"split window", false}}) {
        SCOPED_TRACE(c.what);
        auto book = AddBook({"Sheet1", "Sheet2"});
        auto start = app->ActiveWindow();
        start->NewWindow();
        auto partner = app->ActiveWindow();
        start->Activate();
        start->SetZoom(85);
        start->SetScrollRow(10);
        start->SetSplitRow(2);
        start->SetFreezePanes(c.frozen);
        const long pane_scroll_row = start->ScrollRow();

        addin::MirrorWindowView(ctx(), partner->Caption(), 0);

        EXPECT_EQ(app->ActiveWindow()->Caption(), start->Caption());
        for (const auto& w : {start, partner}) {
            EXPECT_EQ(w->Zoom(), host::Value(85));
            EXPECT_TRUE(w->Split());
            EXPECT_EQ(w->FreezePanes(), c.frozen);
            EXPECT_EQ(w->SplitRow(), 2);
            EXPECT_EQ(w->ScrollRow(), pane_scroll_row);
        }
        app->SetDisplayAlerts(false);
        book->Close(false);
    }
}

// Two sheets of one book end in two windows of that book, side by side unless the user had them stacked.
TEST_F(ComparisonWindowsTest, SameBookPairShowsBothSheetsInTwoWindowsKeepingTheUsersStacking) {
    for (bool stacked : {false, true}) {
        SCOPED_TRACE(stacked ? "stacked" : "side by side");
        test::AddInHost fresh;
        auto fresh_app = fresh.app;
        auto other = fresh_app->Workbooks()->Add();
        auto book = fresh_app->Workbooks()->Add();
        book->Sheets()->Add(nullptr, book->Sheets()->Item(1))->SetName("相手");
        book->Sheets()->Item(1)->Activate();
        fresh_app->Windows()->Arrange(stacked ? host::xlArrangeStyleHorizontal : host::xlArrangeStyleVertical);
        auto& ctx = fresh.ctx();
        addin::GetWindowLayout(ctx, 1);
        auto& slots = ctx.state.slots;
        slots.Set(2, book->Name());
        slots.Set(3, book->Sheets()->Item(1)->Name());
        slots.Set(12, book->Name());
        slots.Set(13, "相手");

        addin::ArrangeComparisonWindows(ctx, 2);

        auto windows = fresh_app->Windows();
        auto first = windows->Item(book->Name() + ":1");
        auto second = windows->Item(book->Name() + ":2");
        EXPECT_EQ(fresh_app->ActiveWindow()->ActiveSheet()->Name(), slots.Get(3));
        EXPECT_EQ(second->ActiveSheet()->Name(), "相手");
        EXPECT_EQ(first->Left() != second->Left(), !stacked);
        EXPECT_EQ(first->Top() != second->Top(), stacked);
        EXPECT_EQ(windows->Item(other->Name())->WindowState(), host::xlMinimized);
    }
}

}  // namespace
}  // namespace live_test
