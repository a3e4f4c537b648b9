// The texts of the three comparison conditions that live marking puts on a sheet or range. Every cell of the
// marked range looks up the cell at the same offset on the other side through INDEX over a whole-sheet name
// (same workbook) or over INDIRECT of a marker cell that holds an external reference (different workbooks).
#pragma once

#include <string>

namespace addin {

// The cell-position part of the lookup: CELL("row",A1),CELL("col",A1) for the other side's first cell A1.
// The second side of a same-workbook pair is written with a blank before the comma; the host accepts both.
std::string CellPositionPart(const std::string& other_first_cell, bool blank_before_comma);

struct ComparisonFormulas {
    std::string not_equal;  // condition 1: xlCellValue, xlNotEqual
    std::string differs;    // condition 2: xlExpression (errors on either side, or empty against non-empty)
    std::string equal;      // condition 3: xlCellValue, xlEqual, clears the pattern
};

// lookup is what INDEX looks into: a sheet range name, or INDIRECT($X$5) of a marker cell.
ComparisonFormulas MakeComparisonFormulas(const std::string& self_first_cell, const std::string& lookup,
                                          const std::string& cell_position);

// The lookup of a cross-book pair: INDIRECT of the marker cell's absolute address.
std::string IndirectLookup(const std::string& marker_address);

// Palette indexes of the difference colour per side.
inline constexpr long kSameBookStartColor = 6;      // yellow
inline constexpr long kSameBookPartnerColor = 37;   // light blue
inline constexpr long kCopySheetColor = 4;          // green
inline constexpr long kCrossBookStartColor = 44;    // gold
inline constexpr long kCrossBookPartnerColor = 24;  // light purple

}  // namespace addin
