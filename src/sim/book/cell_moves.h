// Range.Insert and Range.Delete: cells move to make room or to close a gap, and everything that points at
// them follows as the host does it: formulas anywhere in the book (their references to the sheet), defined
// names, merged areas, comments, rich text, row and column records of whole rows and columns, and shapes.
// Inserted cells take the format of the cells above (left of) them. The cost follows the cells that move and
// the book's formula cells.
#pragma once

#include "sim/book/area.h"
#include "sim/services.h"

namespace sim {

// Inserts cells over the area, moving the cells there and below (down) or to the right (not down). Raises 1004
// when filled cells would leave the grid or a merged area would be cut.
void InsertCells(Services& services, SheetData& sheet, const Area& area, bool down);
// Deletes the area's cells; the cells below (up) or to the right (not up) close the gap. References to the
// deleted cells become #REF!.
void DeleteCells(Services& services, SheetData& sheet, const Area& area, bool up);

}  // namespace sim
