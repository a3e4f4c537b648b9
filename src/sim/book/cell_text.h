// What a cell shows (Range.Text). Number formats change this; until then every cell shows the General format.
#pragma once

#include <string>

#include "sim/services.h"

namespace sim {

std::string CellText(Services& services, SheetData& sheet, int32_t row, int32_t column);

}  // namespace sim
