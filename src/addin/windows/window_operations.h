// The window operations the window commands share with the comparison and jump commands.
#pragma once

#include <cstdint>
#include <string>

#include "addin/shell/context.h"

namespace addin {

// Windows that are not minimised.
long VisibleWindowCount(Context& ctx);

// Gives the windows that show sheets of the active sheet's kind (plain, three-row, three-table, report) the
// active window's zoom, scroll position and panes; a three-table sheet in its three windows is aligned block by
// block. With one visible window every window is restored and tiled. Returns 0.
std::int16_t AlignWindowSplits(Context& ctx);

// The next arrangement style: vertical, then horizontal, then tiled (two windows: vertical and horizontal).
void CycleArrangement(Context& ctx);

// One window per workbook, all at normal size; the active book's window keeps its sheet and zoom.
void CloseExtraWindows(Context& ctx);

// Three or more windows around a report (window 1): the report in a narrow column beside the two compared
// sheets stacked, or along the bottom below them side by side, by the report window's size before.
void ArrangeReportWindows(Context& ctx);

// Activates the visible window after the active one in screen order (left to right, top to bottom, the last
// followed by the first); returns its caption, empty when the active window is not among the visible ones.
std::string ActivateNextWindow(Context& ctx);

// The sheet a new window of the active book shows: the last visible worksheet before the active sheet, else
// the first visible one after it; empty when there is none.
std::string NeighbourSheet(Context& ctx);

// Arranges by the stored layout: side by side or stacked as measured, otherwise side by side.
void ApplyFinalArrangement(Context& ctx);

}  // namespace addin
