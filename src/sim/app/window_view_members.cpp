// The members of a window that act on its view of the active sheet: zoom, split and frozen panes, scroll
// position, zero display and the visible range.
#include <algorithm>
#include <cmath>

#include "host/constants.h"
#include "host/error.h"
#include "sim/app/window_objects.h"
#include "sim/app/window_panes.h"
#include "sim/book/book_objects.h"

namespace sim {

namespace {

host::Error CannotSet(const char* property) {
    return host::MethodFailed(std::string("Unable to set the ") + property + " property of the Window class");
}

}  // namespace

SheetView& SimWindow::View(const char* property) const {
    WindowData& w = Data();
    if (!w.active_sheet)
        throw host::MethodFailed(std::string("Unable to get the ") + property + " property of the Window class");
    return w.View(*w.active_sheet);
}

host::Value SimWindow::Zoom() { return View("Zoom").zoom; }

// 10 to 400 percent; True fits the selection, which this host shows at 100 percent.
void SimWindow::SetZoom(const host::Value& zoom) {
    SheetView& v = View("Zoom");
    if (zoom.IsLogical() && zoom.Logical()) {
        v.zoom = 100;
        return;
    }
    if (!zoom.IsNumber() || zoom.Number() < 10 || zoom.Number() > 400) throw CannotSet("Zoom");
    v.zoom = std::round(zoom.Number());
}

bool SimWindow::Split() { return IsSplit(View("Split")); }

void SimWindow::SetSplit(bool on) {
    SheetView& v = View("Split");
    sim::SetSplit(v, on, VisibleExtent(UsableWidth(), UsableHeight(), v.zoom));
}

long SimWindow::SplitRow() { return View("SplitRow").split_rows; }

void SimWindow::SetSplitRow(long row) {
    if (row < 0 || row > services_->settings.Grid().rows) throw CannotSet("SplitRow");
    SetSplitRows(View("SplitRow"), static_cast<int32_t>(row));
}

long SimWindow::SplitColumn() { return View("SplitColumn").split_columns; }

void SimWindow::SetSplitColumn(long column) {
    if (column < 0 || column > services_->settings.Grid().columns) throw CannotSet("SplitColumn");
    SetSplitColumns(View("SplitColumn"), static_cast<int32_t>(column));
}

bool SimWindow::FreezePanes() { return View("FreezePanes").frozen; }

void SimWindow::SetFreezePanes(bool on) {
    SheetView& v = View("FreezePanes");
    SetFrozen(v, on, VisibleExtent(UsableWidth(), UsableHeight(), v.zoom));
}

long SimWindow::ScrollRow() { return sim::ScrollRow(View("ScrollRow")); }

void SimWindow::SetScrollRow(long row) {
    if (row < 1 || row > services_->settings.Grid().rows) throw CannotSet("ScrollRow");
    sim::SetScrollRow(View("ScrollRow"), static_cast<int32_t>(row));
}

long SimWindow::ScrollColumn() { return sim::ScrollColumn(View("ScrollColumn")); }

void SimWindow::SetScrollColumn(long column) {
    if (column < 1 || column > services_->settings.Grid().columns) throw CannotSet("ScrollColumn");
    sim::SetScrollColumn(View("ScrollColumn"), static_cast<int32_t>(column));
}

// Scrolls by whole rows and columns, stopping at the first row and column.
void SimWindow::SmallScroll(long down, long up, long to_right, long to_left) {
    GridSize grid = services_->settings.Grid();
    SheetView& v = View("SmallScroll");
    long row = std::clamp<long>(sim::ScrollRow(v) + down - up, 1, grid.rows);
    long column = std::clamp<long>(sim::ScrollColumn(v) + to_right - to_left, 1, grid.columns);
    sim::SetScrollRow(v, static_cast<int32_t>(row));
    sim::SetScrollColumn(v, static_cast<int32_t>(column));
}

bool SimWindow::DisplayZeros() { return View("DisplayZeros").display_zeros; }
void SimWindow::SetDisplayZeros(bool on) { View("DisplayZeros").display_zeros = on; }

// The cells the window shows, from its top left cell as far as its usable size reaches at its zoom.
host::Ref<host::Range> SimWindow::VisibleRange() {
    WindowData& w = Data();
    SheetView& v = View("VisibleRange");
    ViewExtent extent = VisibleExtent(UsableWidth(), UsableHeight(), v.zoom);
    GridSize grid = services_->settings.Grid();
    Area area{v.top_row, v.left_column, std::min(v.top_row + extent.rows - 1, grid.rows),
              std::min(v.left_column + extent.columns - 1, grid.columns)};
    return MakeRange(services_, w.active_sheet, {area});
}

}  // namespace sim
