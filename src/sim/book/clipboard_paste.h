// Pasting what Range.Copy put on the host's clipboard.
#pragma once

#include <memory>
#include <vector>

#include "sim/book/area.h"
#include "sim/services.h"

namespace sim {

// Pastes the clipboard at the destination (its first area) with one of the host's paste types and returns
// the cells it filled. Raises 1004 when nothing is on the clipboard (CutCopyMode is False) or its sheet is gone.
Area PasteClipboard(Services& services, SheetData& sheet, const std::vector<Area>& destination, long paste,
                    bool skip_blanks, const char* member);

}  // namespace sim
