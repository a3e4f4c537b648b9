// What a formula cell keeps: its formula and the state of its result.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/value.h"

namespace sim::formula {
class Formula;  // the formula engine's compiled form
}

namespace sim {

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
};

using FormulaRef = std::shared_ptr<FormulaSlot>;

}  // namespace sim
