// What a comparison compares in a sheet's cells, read through the host: the values the cells show, their
// formula texts, or formula texts and constant values, as the difference report compares them. Values that
// the host finds equal (texts without regard to case, numbers by value) share one fingerprint.
#pragma once

#include <optional>
#include <string>

#include "align/grid.h"
#include "host/host.h"

namespace cli {

enum class Compared { kValues, kFormulasAndValues, kFormulas };

// "values", "formulas-and-values" or "formulas"; nothing for any other text.
std::optional<Compared> ParseCompared(const std::string& text);

// The fingerprint of a compared value (align::kEmpty for the empty cell).
align::ValueId Fingerprint(const host::Value& value);

// Every filled cell of the sheet, read area by area; the grid reaches from A1 to the last filled row and column.
align::Grid ReadComparedGrid(const host::Ref<host::Worksheet>& sheet, Compared what);

// What is compared of one cell (1-based row and column): its value, or its formula text.
host::Value ComparedValue(const host::Ref<host::Worksheet>& sheet, long row, long column, Compared what);

}  // namespace cli
