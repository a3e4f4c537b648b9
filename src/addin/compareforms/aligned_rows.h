// The three-row form built on rows already paired: the caller (the command line, from its alignment of the two
// sheets) gives the pairing of their rows and columns; empty rows and columns are put into both sheets so that
// each pair stands on one row (column), the three-row build then lays each pair into one triple, and the
// vacated rows are marked as the alignment tools mark them. The bar's three-row command does not use this.
#pragma once

#include <vector>

#include "addin/shell/context.h"
#include "host/range.h"

namespace addin {

// One line (row or column) of each sheet that belong together, 1-based; 0 where one sheet has none.
struct LinePair {
    long start = 0;
    long partner = 0;
};
using LinePairing = std::vector<LinePair>;

// Inserts empty whole rows and columns into both sheets, so that pair k of each pairing stands on row
// (column) k of both. Steps that fail are skipped.
void SpreadToPairing(Context& ctx, const host::Ref<host::Worksheet>& start, const host::Ref<host::Worksheet>& partner,
                     const LinePairing& rows, const LinePairing& columns);

// On a three-row sheet built from sheets spread so: the start or partner row of every triple whose pair lacks
// that side, and the cells of such a side's rows in a column it lacks, are marked vacated.
void MarkVacatedLines(Context& ctx, const host::Ref<host::Worksheet>& form, const LinePairing& rows,
                      const LinePairing& columns);

}  // namespace addin
