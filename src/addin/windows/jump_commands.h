// The jump and zoom commands: "JP " goes from a cell or report line to the matching cells of the compared
// sheets, "↑" and "↓" step through report lines or zoom the active window along a fixed ladder.
#pragma once

#include <cstdint>

#include "addin/shell/command_table.h"
#include "addin/shell/context.h"

namespace addin {

void BindJumpCommands(CommandTable& table);

void JumpBetweenWindows(Context& ctx);
void ZoomInOrStepUp(Context& ctx);
void ZoomOutOrStepDown(Context& ctx);

// From the active report line to its cell in the windows of both compared sheets, with marks in mode 1 (and in
// mode 2 every other time: the mark switch); from any other sheet to the same cell of the next window (mode 0).
void JumpFromReportLine(Context& ctx, std::int16_t mode);

// The zoom ladder 25, 40, 50, 75, 100: the next zoom up or down from z (anything off the ladder gives 100).
long NextZoom(long z, bool up);

}  // namespace addin
