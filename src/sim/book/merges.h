// Merged cells of a sheet: areas that show as one cell, their value kept in the top-left cell.
#pragma once

#include <optional>
#include <vector>

#include "sim/book/area.h"
#include "sim/services.h"

namespace sim {

// The merged area holding the cell, if any.
std::optional<Area> MergedAreaAt(const SheetData& sheet, int32_t row, int32_t column);
// The merged areas that share a cell with the area.
std::vector<Area> MergesTouching(const SheetData& sheet, const Area& area);
// How many cells of the area lie in merged areas.
long long MergedCellCount(const SheetData& sheet, const Area& area);
// Merges the area together with the merged areas it touches. Only the top-left value stays, as the host keeps
// it (with alerts on the host would warn first; the embedded host does not ask).
void Merge(Services& services, SheetData& sheet, const Area& area);
// Removes every merged area that shares a cell with the area.
void UnmergeWithin(SheetData& sheet, const Area& area);

}  // namespace sim
