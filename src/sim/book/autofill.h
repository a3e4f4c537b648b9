// Range.AutoFill: extends the source cells over the destination, down, up, right or left.
//  - xlFillCopy repeats the source cells.
//  - xlFillSeries continues numbers: one number steps by 1, several numbers follow their straight line (for
//    two, their difference); texts ending in a number count that number on; anything else is repeated.
//  - xlFillDefault is a series for several numbers and for texts ending in a number, a copy otherwise.
// Formulas are copied with their relative references moved; formats go with the cells.
#pragma once

#include "sim/book/area.h"
#include "sim/services.h"

namespace sim {

// Raises 1004 unless the destination holds the source and reaches beyond it on exactly one side.
void FillCells(Services& services, SheetData& sheet, const Area& source, const Area& destination, long type);

}  // namespace sim
