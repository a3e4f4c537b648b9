// How many cells a live marking shows as differing: the cells of a marked range whose comparison conditions
// hold. The count visits only the cells filled on either side, so it costs in proportion to the filled cells,
// never to the area of the used range.
#pragma once

#include "host/host.h"

namespace cli {

// The marked range and the range it is compared with (cell (i, j) of one against cell (i, j) of the other).
// Counts the marked range's cells that show the difference colour of its first comparison condition; cells
// filled on neither side cannot differ. The marker cells of a cross-book marking are not counted: they hold
// the add-in's reference text, not the user's data. Host errors propagate.
long CountDifferingCells(const host::Ref<host::Range>& marked, const host::Ref<host::Range>& other);

// Both ways of a two-way marking at once: the differing cells of `a` (against `b`) and of `b` (against `a`).
struct DifferingCells {
    long a = 0;
    long b = 0;
};
DifferingCells CountDifferingCellsBothWays(const host::Ref<host::Range>& a, const host::Ref<host::Range>& b);

}  // namespace cli
