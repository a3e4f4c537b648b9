// One filled cell of the sparse grid.
#pragma once

#include <cstdint>

#include "host/value.h"
#include "sim/book/formula_slot.h"
#include "sim/book/style_table.h"

namespace sim {

// A cell exists in the grid only while it holds a value, a formula or a format other than the default.
// 64 bytes: the members are ordered so that no padding comes between them.
struct Cell {
    host::Value value;   // the constant; empty for a formula cell (its result lives in the slot)
    FormulaRef formula;  // null for a constant
    int32_t column = 1;
    StyleIndex style = kDefaultStyle;
    bool text_prefix = false;  // entered with a leading apostrophe ("'=abc" keeps "=abc" as text)

    bool HasFormula() const { return formula != nullptr; }
    bool HasContents() const { return formula != nullptr || !value.IsEmpty(); }
    bool IsBlank() const { return !HasContents() && style == kDefaultStyle; }
    void ClearContents() {
        value = host::Value();
        formula.reset();
        text_prefix = false;
    }
};
static_assert(sizeof(Cell) <= 64);

}  // namespace sim
