// Finding the partner of a live-marked sheet from its comparison conditional formats.
#pragma once

#include <string>

#include "addin/shell/context.h"

namespace addin {

// The partner sheet of a same-book comparison: the sheet the active cell's conditions reach through a
// "zvk⇔" name. Selects the book and sheet first and the sheet again at the end; empty when none is found.
// Host errors of the first selection propagate.
std::string FindPartnerSheet(Context& ctx, const std::string& book, const std::string& sheet);

// The marker cell of a cross-book comparison that the conditions of the cell at the address read through
// INDIRECT: its address, empty when none. Host errors of selecting the cell propagate.
std::string FindPartnerMarker(Context& ctx, const std::string& address);

// The partner book and sheet a marker value names: "'[Book 2.xlsx]O''Brien'!zvk⇔1" gives "Book 2.xlsx" and
// "O'Brien" (the doubled apostrophes of the reference undone).
struct MarkerTarget {
    std::string book;
    std::string sheet;
};
MarkerTarget ReadMarkerValue(const std::string& value);

}  // namespace addin
