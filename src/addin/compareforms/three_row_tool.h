// The worker of the three-row sheet's tools, on the active sheet: the row display toggles (modes 13 to 15) and
// the realignment (21 rows down, 22 columns right, 23 two chosen cells). It leaves the host's status bar to the
// host and screen updating off on every way out.
#pragma once

#include <cstdint>

#include "addin/shell/context.h"

namespace addin {

void RunThreeRowTool(Context& ctx, std::int16_t mode);

// Modes 13 (start rows only), 14 (start and partner rows) and 15 (all three rows, shaded).
void RunRowDisplay(Context& ctx, std::int16_t mode);

}  // namespace addin
