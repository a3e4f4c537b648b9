// Range.Replace: each cell's formula text (the formula of a formula cell, the typed text of a constant) has
// `what` replaced, part or whole, with or without regard to case; a changed text is entered again as if typed,
// so "=" to "'=" turns formulas into texts. As in the host, the apostrophe that marks a text entered with one
// is not part of what Replace sees, and such a text stays text when Replace changes it: "'=" to "=" mends
// the inner "'=" of a formula turned into text but does not turn it back into a formula.
#pragma once

#include <string>
#include <vector>

#include "host/range.h"
#include "sim/book/area.h"
#include "sim/services.h"

namespace sim {

void ReplaceInCells(Services& services, SheetData& sheet, const std::vector<Area>& areas, const std::string& what,
                    const std::string& replacement, const host::ReplaceOptions& options);

// `text` with every occurrence of `what` replaced (the host's LookAt xlPart), counted in UTF-16 units.
std::string ReplaceAll(const std::string& text, const std::string& what, const std::string& replacement,
                       bool match_case);

}  // namespace sim
