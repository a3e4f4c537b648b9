// Steps of other subsystems that the live comparison and the workbook utilities hand over to: the three-table
// builder, the window alignment and the jump mark of the window tools. They are defined beside their subsystems; until those land,
// later_parts_pending.cpp stands in for them.
#pragma once

#include <cstdint>
#include <string>

#include "addin/shell/context.h"

namespace addin {

// Builds the three-table form from two sheets of the active workbook (the start copy and the partner copy);
// false when the builder refused.
bool BuildThreeTableSheet(Context& ctx, const std::string& start_sheet, const std::string& partner_sheet);

// Aligns zoom, scroll position and panes of like windows to the active one; returns 0.
std::int16_t AlignWindowSplits(Context& ctx);

// The jump mark "quorlex_shape": mode 0 removes the active sheet's, 1 draws one over the active cell, 2 replaces
// the active sheet's, 3 removes the marks of every window's sheet.
inline constexpr std::int16_t kJumpMarkRemove = 0;
void PlaceJumpMark(Context& ctx, std::int16_t mode);

} // namespace addin
