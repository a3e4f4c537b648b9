// How the host reads a value written to a cell: a text that looks like a number becomes a number, "TRUE" a
// logical, "#N/A" an error, "=..." a formula, and a leading apostrophe keeps the rest as text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/value.h"

namespace sim {

struct CellEntry {
    host::Value value;
    std::optional<std::string> formula;  // "=..." when the entry is a formula
    bool text_prefix = false;
    // The text as typed (without an apostrophe): a cell formatted as text ("@") keeps it as it is.
    std::optional<std::string> typed;
};

// Reads a value given to Range.Value.
CellEntry ReadValueEntry(const host::Value& v);
// Reads a text given to Range.Formula (constants read as typed text).
CellEntry ReadFormulaEntry(const std::string& text);
// A number as the host reads typed text: "12", "-1.5", "1e3", "1,234", "50%", with blanks around; nothing else.
std::optional<double> ParseTypedNumber(std::string_view text);

}  // namespace sim
