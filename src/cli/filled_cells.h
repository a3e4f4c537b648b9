// The areas of a range whose cells hold a constant or a formula, as SpecialCells finds them: what costs in
// proportion to the filled cells, never to the area of the used range.
#pragma once

#include <vector>

#include "host/host.h"

namespace cli {

struct FilledArea {
    host::Ref<host::Range> range;
    long row = 0, column = 0, rows = 0, columns = 0;  // the area on the sheet
    bool formulas = false;                            // the area's cells hold formulas (else constants)
};

// Constants first, then formulas, each kind area by area as the host lists them. A single cell's SpecialCells
// looks at the whole used range: the caller drops what lies outside the range. Host errors other than "No
// cells were found." propagate.
std::vector<FilledArea> FilledAreas(const host::Ref<host::Range>& range, bool constants = true, bool formulas = true);

}  // namespace cli
