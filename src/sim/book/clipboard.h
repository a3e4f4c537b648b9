// The host's clipboard after Range.Copy without a destination: the copied range, read again when it is
// pasted (as the host pastes what the marked range holds). Application.CutCopyMode tells whether it is set.
#pragma once

#include <memory>

#include "sim/book/area.h"

namespace sim {

struct SheetData;

struct Clipboard {
    std::shared_ptr<SheetData> sheet;
    Area area;
};

}  // namespace sim
