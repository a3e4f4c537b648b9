// The sheet-to-sheet commands: live marking one-way (mode 1) and two-way (mode 2), the copy-sheet insert
// (mode 3), and the hand-over of a pair to the comparison forms (modes 4 and 5).
#pragma once

#include <cstdint>
#include <string>

#include "addin/shell/context.h"

namespace addin {

// The command entry of a sheet mode: nothing without a window; otherwise the mode runs inside the frame.
void RunSheetPairCommand(Context& ctx, std::int16_t mode);

// Selects the pair, runs the mode, arranges the windows and shows the summary.
void RunSheetPairMode(Context& ctx, std::int16_t mode);

// The summary message shown after a sheet mode, from the pair in CompareSlots.
std::string SheetPairSummary(const Context& ctx, std::int16_t mode);
inline constexpr const char* kSummaryTitle = " ■　ＺＶＫ比較 （Excel コルマナ） Ｖer ４．０　";

}  // namespace addin
