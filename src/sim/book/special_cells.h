// Range.SpecialCells: the cells of a kind inside a range, as areas.
#pragma once

#include <optional>
#include <vector>

#include "sim/book/area.h"
#include "sim/services.h"

namespace sim {

// The cells of `type` (xlCellTypeConstants, xlCellTypeFormulas, xlCellTypeBlanks, xlCellTypeComments,
// xlCellTypeLastCell) with value kinds `kinds` (xlNumbers + xlTextValues + xlLogical + xlErrors; all when
// unset) inside `scope`. A scope of one cell stands for the whole used range, as the host takes it.
// Raises "No cells were found." when none match. The cost follows the filled cells, never the area.
std::vector<Area> SpecialCells(Services& services, SheetData& sheet, const std::vector<Area>& scope, long type,
                               std::optional<long> kinds);

// Joins cells (sorted row by row, left to right, no repeats) into areas. The rule: the cells of a row that
// follow each other without a gap form one run; a run whose columns equal those of an area that ended on the
// row above extends that area downwards. Areas come in the order of their first cell, row by row, left to right.
std::vector<Area> CoalesceCells(const std::vector<CellPos>& cells);

// The used range: from the first to the last row and column holding a cell with contents or a format.
std::optional<Area> UsedArea(const SheetData& sheet);

}  // namespace sim
