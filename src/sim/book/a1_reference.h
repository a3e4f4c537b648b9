// Reference texts as the host writes and reads them: "$A$1:$B$2", "A:C", "1:3", "R[1]C", "'My Sheet'!A1".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/book/area.h"

namespace sim {

// One corner of an A1 reference: a cell ("$A$1", "B2"), a row ("3", "$3") or a column ("C", "$C"). A row or
// column that the text does not give is 0.
struct RefCorner {
    int32_t row = 0;
    int32_t column = 0;
    bool row_absolute = false;
    bool column_absolute = false;
};

// Reads one corner; nothing when the text is not one or it lies outside the grid (more than three letters or
// seven digits included). This is the one reader of A1 addresses: areas, formula texts and file parts use it.
std::optional<RefCorner> ParseCorner(std::string_view text, const GridSize& grid);

struct AddressStyle {
    bool row_absolute = true;
    bool column_absolute = true;
    bool r1c1 = false;
    CellPos base;  // the cell that relative R1C1 references count from
};

// One area as the host writes it. Whole rows become "$1:$3" ("R1:R3"), whole columns "$A:$C" ("C1:C3"), the
// whole sheet "$1:$1048576" (rows win over columns, as the host writes Cells.Address).
std::string FormatArea(const Area& area, const GridSize& grid, const AddressStyle& style);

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
