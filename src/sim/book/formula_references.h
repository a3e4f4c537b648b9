// Cell references inside an A1 formula text, found and rewritten without the formula engine: the workbook model
// needs them to follow cells that Insert and Delete move and to answer DirectDependents. String literals are
// skipped; a word followed by "(" is a function; names and other words that do not read as addresses stay.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/book/a1_reference.h"
#include "sim/book/area.h"

namespace sim {

struct TextReference {
    enum class Kind { Cell, Range, Rows, Columns };
    Kind kind = Kind::Cell;
    size_t begin = 0;  // byte span of the whole reference, prefix included
    size_t end = 0;
    size_t address_begin = 0;          // where the address starts (after the "!" of a prefix)
    std::optional<std::string> book;   // the "[Book1.xlsx]" part, without brackets
    std::optional<std::string> sheet;  // the sheet name, unquoted
    RefCorner first;
    RefCorner second;  // equals `first` for a single cell

    // The cells it covers on its sheet.
    Area Covered(const GridSize& grid) const;
};

std::vector<TextReference> FindReferences(std::string_view formula, const GridSize& grid);

// The address text of a reference ("$A$1", "A1:B2", "3:5", "$C:$D").
std::string AddressText(const TextReference& ref);

// What Insert or Delete did to a sheet's cells: those inside `moved` went `rows` down and `columns` right
// (negative: up and left); those inside `removed` are gone.
struct CellShift {
    Area moved;
    int32_t rows = 0;
    int32_t columns = 0;
    std::optional<Area> removed;
};

// The formula with its references to the shifted sheet (those `on_sheet` accepts) following the cells:
// a corner inside `moved` moves with it, a reference whose cells are all removed becomes #REF!.
std::string ShiftFormulaText(std::string_view formula, const GridSize& grid, const CellShift& shift,
                             const std::function<bool(const TextReference&)>& on_sheet);

// The formula written one block further, as a shared formula reads at another cell of its block: relative rows and
// columns move by (rows, columns); a reference moved off the grid becomes #REF!.
std::string MoveRelativeReferences(std::string_view formula, int32_t rows, int32_t columns, const GridSize& grid);

// The same for a reference kept outside a formula (a defined name's areas): nothing when all its cells are gone.
std::optional<Area> ShiftArea(const Area& area, const GridSize& grid, const CellShift& shift);

}  // namespace sim
