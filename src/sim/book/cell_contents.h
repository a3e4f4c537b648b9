// Reading and writing cell contents through the services: protection, the formula engine and the book's
// saved flag are looked after here, so every writer goes through these functions.
#pragma once

#include <string>
#include <vector>

#include "host/value.h"
#include "sim/book/area.h"
#include "sim/book/value_entry.h"
#include "sim/services.h"

namespace sim {

// Writes that would create more cells than this raise the host's out-of-memory error.
inline constexpr long long kMaxCellsPerWrite = 4'000'000;

// Raises 1004 when the sheet is protected and the area holds a locked cell.
void CheckEditable(const SheetData& sheet, const Area& area);
// Raises the host's out-of-memory error when a block of that many cells cannot be made.
void CheckBlockSize(long long cells);

// The value of a cell: a constant, or the result of its formula.
host::Value ReadValue(Services& services, SheetData& sheet, int32_t row, int32_t column);
// Range.Formula of a cell: the A1 formula, or the constant as text ("'" first for a text entered with it).
std::string ReadFormula(Services& services, SheetData& sheet, int32_t row, int32_t column);
std::string ReadFormulaR1C1(Services& services, SheetData& sheet, int32_t row, int32_t column);

// Writes one entry into every cell of the area. A formula is entered once at the area's first cell and shared.
void WriteEntry(Services& services, SheetData& sheet, const Area& area, const CellEntry& entry);
// Writes an R1C1 formula into every cell of the area.
void WriteFormulaR1C1(Services& services, SheetData& sheet, const Area& area, const std::string& text);
// Writes one entry into one cell.
void WriteCell(Services& services, SheetData& sheet, int32_t row, int32_t column, const CellEntry& entry);

// Clears values and formulas, keeping formats.
void ClearContents(Services& services, SheetData& sheet, const Area& area);
// Clears contents, formats and comments.
void ClearEverything(Services& services, SheetData& sheet, const Area& area);

}  // namespace sim
