// Array formulas in the grid (see ArrayFormula in formula_slot.h): the blocks a range touches, the host's refusal
// to change part of one, and giving the cells of a copied sheet blocks of their own.
#pragma once

#include <memory>
#include <vector>

#include "sim/book/area.h"
#include "sim/book/formula_slot.h"

namespace sim {

struct SheetData;

// The array formulas with a cell inside the area, each once, in the order of their first cells met.
std::vector<std::shared_ptr<ArrayFormula>> ArraysTouching(const SheetData& sheet, const Area& area);

// Raises 1004 "You can't change part of an array." when the area holds some but not all cells of an array
// formula's block, as the host refuses such a change.
void CheckWholeArrays(const SheetData& sheet, const Area& area);

// The same check; then the blocks inside the area stop being arrays, so that their cells can be written one by one.
void ReleaseWholeArrays(SheetData& sheet, const Area& area);

}  // namespace sim
