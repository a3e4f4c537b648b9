// Range.Sort by one key column, top to bottom, in the host's order: numbers, then texts (without regard to
// case unless asked), then logicals (FALSE before TRUE), then errors; blanks last in either direction. The
// sort is stable. Whole rows of the range move: values, formulas (their relative references move with them),
// formats, comments and rich text.
#pragma once

#include "sim/book/area.h"
#include "sim/services.h"

namespace sim {

struct SortSpec {
    int32_t key_column = 1;  // a column of the sheet inside the range
    bool descending = false;
    long header = 0;  // xlGuess, xlYes or xlNo
    bool match_case = false;
};

void SortRows(Services& services, SheetData& sheet, const Area& area, const SortSpec& entry_def);

// xlGuess: the first row is a header when its key cell holds a text and the cell below holds a number,
// logical or error, or when its key cell is bold and the one below is not.
bool GuessHeader(Services& services, SheetData& sheet, const Area& area, int32_t key_column);

}  // namespace sim
