// Row heights, column widths and hidden rows and columns copied from the active window's sheet to the sheet of
// the one other shown window, so both show their cells at the same places.
#pragma once

#include "addin/shell/context.h"

namespace addin {

void AlignRowHeightsColumnWidths(Context& ctx);

}  // namespace addin
