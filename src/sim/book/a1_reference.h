// Reference texts as the host writes and reads them: "$A$1:$B$2", "A:C", "1:3", "R[1]C", "'My Sheet'!A1".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/book/area.h"

namespace sim {

// "A", "Z", "AA", ... "XFD".
std::string ColumnLetters(int32_t column);
// 0 when the text is not a column name.
int32_t ColumnNumber(std::string_view letters);

struct AddressStyle {
    bool row_absolute = true;
    bool column_absolute = true;
    bool r1c1 = false;
    CellPos base;  // the cell that relative R1C1 references count from
};

// One area as the host writes it. Whole rows become "$1:$3" ("R1:R3"), whole columns "$A:$C" ("C1:C3"), the
// whole sheet "$1:$1048576" (rows win over columns, as the host writes Cells.Address).
std::string FormatArea(const Area& area, const GridSize& grid, const AddressStyle& style);

// Whether a sheet or book name must be quoted in a reference: anything but letters, digits, "_" and "." (a
// leading digit or period too), or a name that reads as a cell reference or a logical.
bool NeedsQuotes(std::string_view name);
// "Sheet1!", "'My Sheet'!", "[Book1]Sheet1!", "'[Book 1.xlsx]My Sheet'!" (apostrophes doubled inside quotes).
std::string SheetPrefix(std::string_view sheet, std::optional<std::string_view> book = std::nullopt);

// One area text without sheet prefix: "A1", "$A$1:B2", "A:C", "$3:$5". Nothing when it is no reference or lies
// outside the grid.
std::optional<Area> ParseArea(std::string_view text, const GridSize& grid);

// A reference text split into its parts: "[Book1]Sheet1!A1:B2" gives book "Book1", sheet "Sheet1", "A1:B2".
struct ReferenceParts {
    std::optional<std::string> book;
    std::optional<std::string> sheet;
    std::string local;  // the area text, or a defined name
};
std::optional<ReferenceParts> SplitReference(std::string_view text);

// Splits at commas that are outside quotes.
std::vector<std::string> SplitTopLevel(std::string_view text, char separator = ',');

}  // namespace sim
