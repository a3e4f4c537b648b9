// The rich text of a sheet's cells: runs count only while the cell still holds the text they were made for.
#pragma once

#include <optional>
#include <string>

#include "sim/book/sheet_data.h"

namespace sim {

// The text of a constant text cell, which Characters work on; nothing for other cells.
std::optional<std::string> CharactersText(const SheetData& sheet, CellPos cell);
// The cell's runs, or nullptr when it has none or they belong to an earlier text.
const RichText* LiveRichText(const SheetData& sheet, CellPos cell);

}  // namespace sim
