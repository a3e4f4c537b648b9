// Writes a compiled formula back as text, in A1 or R1C1 style, for the cell it is shown for.
#pragma once

#include <string>

#include "sim/formula/formula.h"
#include "sim/formula/tokenizer.h"

namespace sim::formula {

struct PrintOptions {
    RefStyle style = RefStyle::A1;
    long base_row = 1;  // the cell the formula is shown for: relative references count from it
    long base_col = 1;
    GridSize grid;
    // Relative references that leave the grid wrap around (conditional formats and names) instead of
    // printing as #REF! (cell formulas).
    bool wrap = false;
};

// The formula with its leading "=", function names and references in upper case, blanks as typed.
std::string PrintFormula(const Formula& formula, const PrintOptions& options);

// One reference as the printer writes it ("Sheet1!$A$1:B2", "R[-1]C").
std::string PrintReference(const RefSpec& ref, const PrintOptions& options);

}  // namespace sim::formula
