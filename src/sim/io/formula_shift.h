// Moving the relative references of a formula by a number of rows and columns, as a shared formula is copied
// from its first cell to the others of its range.
#pragma once

#include <string>
#include <string_view>

namespace sim::io {

// Shifts every relative row and column reference of an A1 formula (without "="). Absolute parts ($A$1),
// texts in quotes, sheet names, function names and structured references stay as they are. A reference moved
// off the sheet becomes #REF!.
std::string ShiftFormula(std::string_view formula, long row_delta, long column_delta);

}  // namespace sim::io
