// The host objects of conditional formats: a range's FormatConditions, one FormatCondition with its Interior
// and Font, and a cell's DisplayFormat.
#pragma once

#include "host/format_conditions.h"
#include "sim/format/conditional_formats.h"

namespace sim::format {

host::Ref<host::FormatConditions> MakeFormatConditions(ServicesRef services, std::shared_ptr<SheetData> sheet,
                                                       std::vector<Area> areas);
host::Ref<host::DisplayFormat> MakeDisplayFormat(ServicesRef services, std::shared_ptr<SheetData> sheet, CellPos cell);

}  // namespace sim::format
