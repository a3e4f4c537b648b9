// The windows after a comparison: one window per compared sheet (and the report or result), arranged side by
// side or stacked, the partner window showing the same zoom, panes and scroll position as the start window.
#pragma once

#include <cstdint>
#include <string>

#include "addin/shell/context.h"

namespace addin {

// Mode 1 to 10, 20 or 30, read with the comparison context in CompareSlots. Leaves the start window active for
// modes 1 to 3, the report window for the book and report modes, a window of the result book for modes 4 and 5.
void ArrangeComparisonWindows(Context& ctx, std::int16_t mode);

// Gives the window captioned other_caption the active window's zoom, split or frozen panes and scroll
// position. With side_by_side 1 (on hosts from version 11) the two windows are then compared side by side.
void MirrorWindowView(Context& ctx, const std::string& other_caption, std::int16_t side_by_side);

}  // namespace addin
