// What a formula cell keeps besides its cached result.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace sim {

// The formula engine's compiled form; the engine defines it.
class CompiledFormula;

// A formula as stored in a cell. Slots are immutable and may be shared by a filled block of cells; `text` is the
// A1 text as entered at (origin_row, origin_column), and the engine renders it for the other cells of the block.
struct FormulaSlot {
    std::string text;  // "=A1+1"
    int32_t origin_row = 1;
    int32_t origin_column = 1;
    std::shared_ptr<const CompiledFormula> compiled;  // null until an engine compiles it
};

using FormulaRef = std::shared_ptr<const FormulaSlot>;

}  // namespace sim
