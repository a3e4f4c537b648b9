// What a cell shows (Range.Text): its value through its number format, as TEXT formats it.
#pragma once

#include <string>

#include "sim/services.h"

namespace sim {

std::string CellText(Services& services, SheetData& sheet, int32_t row, int32_t column);

}  // namespace sim
