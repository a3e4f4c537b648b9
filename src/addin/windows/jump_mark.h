// The jump mark: a bordered rectangle "quorlex_shape" laid over the cell a jump went to, at most one per sheet.
#pragma once

#include <cstdint>

#include "addin/shell/context.h"

namespace addin {

inline constexpr const char* kJumpMarkName = "quorlex_shape";

// The modes of PlaceJumpMark.
inline constexpr std::int16_t kJumpMarkRemove = 0;
inline constexpr std::int16_t kJumpMarkDraw = 1;
inline constexpr std::int16_t kJumpMarkReplace = 2;
inline constexpr std::int16_t kJumpMarkRemoveEverywhere = 3;

// Modes: 0 removes the active sheet's mark, 1 draws one over the active cell, 2 replaces the active sheet's
// mark, 3 removes the marks of every window's sheet. Protected sheets are left alone.
void PlaceJumpMark(Context& ctx, std::int16_t mode);

}  // namespace addin
