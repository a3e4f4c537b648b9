// Fixed marking and selection of the differences between two ranges: the host evaluates one block of
// comparison formulas in a temporary workbook, and the differing cells come back as whole areas.
#pragma once

#include <string>

#include "addin/shell/context.h"
#include "host/range.h"

namespace addin {

// Fill colour of fixed marks (pink).
inline constexpr long kFixedMarkColor = 38;

// The formula of one cell of the comparison block: 1 where the two cells differ, else the empty text.
// start_cell and partner_cell are external references such as '[Book1]Sheet1'!C3 (relative).
std::string RangeComparisonFormula(const std::string& start_cell, const std::string& partner_cell);

// Selects (and for the fixed codes colours) the differing cells of the start range and, two-way, of the
// partner range, in every window of their books. The temporary workbook is always closed again.
void MarkRangeDifferences(Context& ctx, const std::string& direction, const std::string& start_full_name,
                          const std::string& start_book, const std::string& start_sheet,
                          const std::string& partner_full_name, const std::string& partner_book,
                          const std::string& partner_sheet, host::Ref<host::Range> start_range,
                          host::Ref<host::Range> partner_range);

}  // namespace addin
