// Formula text converted between reference styles and absolute forms, as Application.ConvertFormula does.
#pragma once

#include <optional>
#include <string>

#include "sim/formula/tokenizer.h"

namespace sim::formula {

// Reads `text` in `from` style relative to (base_row, base_col) and writes it in `to` style; with `to_absolute`
// (xlAbsolute 1, xlAbsRowRelColumn 2, xlRelRowAbsColumn 3, xlRelative 4) every reference takes that form.
// Raises SyntaxError for text that is not a formula.
std::string ConvertFormulaText(const std::string& text, RefStyle from, RefStyle to, std::optional<long> to_absolute,
                               long base_row, long base_col, const GridSize& grid);

}  // namespace sim::formula
