// Changing and reading the formats of cells, whole rows and whole columns through the book's style table.
// The cost follows the filled cells and the row and column records, never the area of a whole-sheet range.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/value.h"
#include "sim/book/area.h"
#include "sim/services.h"

namespace sim {

using StyleChange = std::function<void(StyleRecord&)>;

// Raises 1004 "Unable to set the <what>" when the sheet is protected: a protected sheet refuses formatting.
void CheckFormattable(const SheetData& sheet, const std::string& what);

// Applies the change to every cell of the areas. Whole rows (columns) change their row (column) records and
// the cells that exist; cells where a formatted column (row) crosses them get a format of their own first,
// so they keep what the crossing gave them. Other areas change each cell.
void ChangeStyle(Services& services, SheetData& sheet, const std::vector<Area>& areas, const StyleChange& change,
                 const std::string& what);

// Calls visit with the styles the cells of the areas show (repeats possible): the cells' own, and for cells
// without one their row's or column's. Large areas are judged from the row and column records.
void ForEachStyleIn(const Services& services, const SheetData& sheet, const std::vector<Area>& areas,
                    const std::function<void(StyleIndex)>& visit);

// A property over the areas: its value when every cell agrees, else Null (an empty Value). `read` answers
// Null itself for a cell whose parts disagree (a Borders collection whose edges differ).
host::Value ReadStyleProperty(const Services& services, const SheetData& sheet, const std::vector<Area>& areas,
                              const std::function<host::Value(const StyleRecord&)>& read);

}  // namespace sim
