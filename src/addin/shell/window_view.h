// A window's panes as the comparison arrangement and the window tools carry them from one window to another: the
// top-left cell without any split and, for a split or frozen window, the split lines and the lower-right pane's first
// cell.
#pragma once

#include "host/fwd.h"

namespace addin {

struct PaneView {
    int kind = 0;  // 0 no split, 1 split, 2 frozen panes
    long split_row = 0, split_column = 0;
    long pane_row = 1, pane_column = 1;
    long top_row = 1, top_column = 1;
};

// Reads the window's panes: a split window is frozen to read the split lines and the pane's first cell; then
// the panes are unfrozen, the split removed and the window's own top-left cell read. The window is left without a
// split.
PaneView CapturePanes(const host::Ref<host::Window>& window);

// Gives the window the view: no split and the top-left cell, then for kinds 1 and 2 the split lines, frozen,
// the pane's first cell, and for kind 1 unfrozen again. row_offset is added to both scroll rows (a block
// further down the sheet). Every step that fails is skipped.
void ApplyPanes(const host::Ref<host::Window>& window, const PaneView& view, long row_offset = 0);

}  // namespace addin
