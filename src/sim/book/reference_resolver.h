// Application.Range(text): an address with or without book and sheet, or a defined name.
#pragma once

#include <optional>
#include <string_view>

#include "sim/book/defined_names.h"
#include "sim/services.h"

namespace sim {

// Reads "A1", "Sheet1!A1:B2", "[Book1]Sheet1!A1", "'[Book 1.xlsx]Sheet 1'!A1", "name", "Sheet1!name",
// "Book1!name" in the view of the active book and sheet. Nothing when it names no live cells.
std::optional<SheetAreas> ResolveReference(Services& services, std::string_view text);

}  // namespace sim
