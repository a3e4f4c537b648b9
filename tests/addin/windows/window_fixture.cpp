#include "window_fixture.h"

#include <algorithm>

#include "cli/window_listing.h"

namespace window_test {

namespace {

std::string Relative(const host::Ref<host::Range>& range) {
    host::AddressOptions a1;
    a1.row_absolute = false;
    a1.column_absolute = false;
    return range->Address(a1);
}

}  // namespace

std::vector<ShownWindow> WindowTest::AllWindows() {
    std::vector<ShownWindow> all;
    auto windows = app->Windows();
    for (long i = 1; i <= windows->Count(); ++i) {
        auto w = windows->Item(i);
        ShownWindow s;
        s.caption = w->Caption();
        s.state = w->WindowState();
        s.left = w->Left();
        s.top = w->Top();
        s.width = w->Width();
        s.height = w->Height();
        s.sheet = w->ActiveSheet()->Name();
        s.cell = Relative(w->ActiveCell());
        auto zoom = w->Zoom();
        s.zoom = zoom.IsNumber() ? zoom.Number() : 0;
        s.scroll_row = w->ScrollRow();
        s.scroll_column = w->ScrollColumn();
        all.push_back(s);
    }
    return all;
}

std::vector<ShownWindow> WindowTest::OnScreen() {
    std::vector<ShownWindow> shown;
    for (auto& w : AllWindows())
        if (w.state != host::xlMinimized) shown.push_back(w);
    std::stable_sort(shown.begin(), shown.end(), [](const ShownWindow& a, const ShownWindow& b) {
        return a.left < b.left || (a.left == b.left && a.top < b.top);
    });
    return shown;
}

std::vector<std::string> WindowTest::CaptionsOnScreen() {
    std::vector<std::string> captions;
    for (auto& w : OnScreen()) captions.push_back(w.caption);
    return captions;
}

std::string WindowTest::Layout() {
    auto shown = OnScreen();
    if (shown.size() < 2) return "one";
    bool lefts = false, tops = false;
    for (auto& w : shown) {
        lefts = lefts || w.left != shown[0].left;
        tops = tops || w.top != shown[0].top;
    }
    if (lefts && tops) return "tiled";
    if (lefts) return "side by side";
    if (tops) return "stacked";
    return "overlapping";
}

std::string WindowTest::MarkOn(const host::Ref<host::Worksheet>& sheet) {
    std::string found;
    int marks = 0;
    auto shapes = sheet->Shapes();
    for (long i = 1; i <= shapes->Count(); ++i) {
        auto shape = shapes->Item(i);
        if (shape->Name() != "quorlex_shape") continue;
        ++marks;
        found = cli::CellUnder(sheet, shape->Left(), shape->Top());
        // The mark lies exactly over its cell.
        auto cell = sheet->Range(found);
        EXPECT_DOUBLE_EQ(shape->Width(), cell->Width());
        EXPECT_DOUBLE_EQ(shape->Height(), cell->Height());
    }
    EXPECT_LE(marks, 1) << sheet->Name();
    return found;
}

}  // namespace window_test
