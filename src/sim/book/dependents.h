// Range.DirectDependents: the cells of the same sheet whose formulas refer directly to the range.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "sim/book/area.h"
#include "sim/services.h"

namespace sim {

// The references the formulas of one sheet make to cells of that sheet, from their A1 texts. Kept on the sheet
// and rebuilt when the store's generation has moved on, so repeated questions cost one look over the list.
struct ReferenceIndex {
    uint64_t generation = 0;
    std::vector<std::pair<CellPos, Area>> references;  // formula cell, cells it refers to
};

// The formula cells referring to any cell of the areas, as areas row by row. Raises "No cells were found."
// when there are none. References through defined names are not followed.
std::vector<Area> DirectDependents(Services& services, SheetData& sheet, const std::vector<Area>& areas);

}  // namespace sim
