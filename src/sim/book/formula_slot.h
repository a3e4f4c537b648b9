// What a formula cell keeps: its formula and the state of its result.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/value.h"
#include "sim/book/area.h"

namespace sim::formula {
class Formula;  // the formula engine's compiled form
}

namespace sim {

// An array formula: one formula over a block of cells, entered as an array ({=SUM(B1:B3*C1:C3)} in one cell,
// or {=B1:B3*2} over C1:C3), or a dynamic array formula of newer hosts (spilling from its first cell). Every cell
// of the block has its own FormulaSlot pointing at the same ArrayFormula. The slot of the block's first (top-left)
// cell is the formula's home: its text and compiled form belong to that cell, and the other cells' slots share
// the compiled form with the same origin. Each slot caches its own element of the array's result. The host
// refuses to change part of an array; Insert and Delete move the block as a whole.
struct ArrayFormula {
    Area area;             // the block, in cells of the formula's sheet
    bool dynamic = false;  // a dynamic (spilling) array formula; false for one entered as an array
};

// One per formula cell, on the heap so that its address stays put while the grid moves cells about.
// `text` is the A1 text as entered at (origin_row, origin_column): the cell itself, or the first cell of the
// block it was written with. The compiled form may be shared by all cells of such a block; the engine renders
// the text for each cell from it.
struct FormulaSlot {
    std::string text;  // "=A1+1"
    int32_t origin_row = 1;
    int32_t origin_column = 1;
    std::shared_ptr<const formula::Formula> compiled;  // null until an engine compiles it

    host::Value cached;        // the last result, or the result a file gave
    uint64_t generation = 0;   // the store generation `cached` was computed in; 0: not computed here
    bool evaluating = false;   // set while the engine computes it (a circular reference meets it)
    // Set on every cell of an array formula; the origin is then the block's first cell. Null for other formulas.
    std::shared_ptr<ArrayFormula> array;
};

using FormulaRef = std::shared_ptr<FormulaSlot>;

}  // namespace sim
