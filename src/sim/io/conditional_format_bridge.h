// Conditional formats between the file and the host's rule store: cell-value and expression rules that set a fill
// or a font colour live in the store; any other rule stays with the file and is written back as it was read.
#pragma once

#include <string>
#include <vector>

#include "sim/io/document.h"

namespace sim {
struct Services;
struct SheetData;
}  // namespace sim

namespace sim::io {

// Moves the rules the store can hold from the file sheet into the store; the others stay in file_sheet.
void LoadConditionalFormats(Services& services, Worksheet& file_sheet, SheetData& sheet, const Document& doc,
                            std::vector<std::string>& warnings);
// Writes the store's rules of the sheet (first, in priority order) before the kept ones; new differential
// formats are added to styles.
void SaveConditionalFormats(Services& services, const SheetData& sheet, Worksheet& out, StyleTable& styles);

}  // namespace sim::io
