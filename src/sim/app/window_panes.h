// The rules of a window's view of one sheet: scroll position, split and frozen panes.
//
// A view shows rows from top_row (and columns from left_column). A split puts split_rows rows above the
// split line; the pane below starts at pane_row. While frozen, the top pane stays fixed and the pane below
// cannot scroll above the split line. ScrollRow is the first row of the pane below the split when the view
// is split by rows, the first row of the window otherwise; so removing the split shows the window's own top
// row again. Columns follow the same rules.
#pragma once

#include <cstdint>

#include "sim/app/window_list.h"

namespace sim {

// How many rows and columns a window of that usable size shows at its zoom (standard row height 15 points,
// standard column width 48 points; a row or column cut at the edge counts).
struct ViewExtent {
    int32_t rows = 1;
    int32_t columns = 1;
};
ViewExtent VisibleExtent(double usable_width, double usable_height, double zoom);

int32_t ScrollRow(const SheetView& v);
int32_t ScrollColumn(const SheetView& v);
void SetScrollRow(SheetView& v, int32_t row);
void SetScrollColumn(SheetView& v, int32_t column);

bool IsSplit(const SheetView& v);
// 0 removes the split in that direction; no split left in either direction unfreezes the panes.
void SetSplitRows(SheetView& v, int32_t rows);
void SetSplitColumns(SheetView& v, int32_t columns);
// Splitting splits at the active cell, or in the middle of the window when the active cell is its top left
// cell; removing the split unfreezes the panes.
void SetSplit(SheetView& v, bool on, ViewExtent extent);
// Freezing freezes at the split, or splits first as SetSplit does. Unfreezing keeps a split that was there
// before the panes were frozen and removes one that freezing made.
void SetFrozen(SheetView& v, bool on, ViewExtent extent);

}  // namespace sim
