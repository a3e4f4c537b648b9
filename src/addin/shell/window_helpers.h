// Window helpers shared by the commands: arrange, measure the layout, reduce to one window, restore, scroll.
#pragma once

#include <cstdint>

#include "addin/shell/context.h"

namespace addin {

// Layout states (among the windows that are not minimised): 0 same left and top edges (or never measured),
// 1 side by side, 2 stacked, 3 tiled or scattered. They double as arrangement codes 0 to 3.
enum : std::int16_t { kLayoutSame = 0, kLayoutSideBySide = 1, kLayoutStacked = 2, kLayoutTiled = 3 };

// Codes 0-3 arrange all windows (cascade, vertical, horizontal, tiled); 4-7 the active workbook's only.
// Host errors propagate to the caller, which skips the step.
void ArrangeWindows(Context& ctx, std::int16_t code);

// measure 0 returns the stored state; otherwise measures, stores and returns it (fewer than two visible
// windows: 0, the stored state unchanged).
std::int16_t GetWindowLayout(Context& ctx, std::int16_t measure);

// Closes every book's extra windows, minimises the rest and brings back the active book's window
// (restore 1: at normal size) with the sheet and zoom it had.
void ReduceToOneWindow(Context& ctx, std::int16_t restore);

void RestoreAllWindows(Context& ctx);

// Shows the active cell; scrolls up or left only when it lies closer than rows / columns to the top / left edge.
// Host errors propagate to the caller.
void ScrollWithMargin(Context& ctx, long rows, long columns);

// Side-by-side comparison of windows (the host offers it from version 11 on; errors propagate).
void BreakWindowsSideBySide(Context& ctx);
void CompareWindowsSideBySide(Context& ctx, const std::string& caption);

// The integer part of the host's version ("11.0" gives 11); 0 when unreadable.
int HostVersion(Context& ctx);

}  // namespace addin
