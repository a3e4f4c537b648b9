// A finder for a kind of SpecialCells that another service owns (the conditional-format kinds): it returns the
// matching cells inside the scope as disjoint areas, in any order (a whole-sheet rule is one area, never 17
// billion cells); SpecialCells orders them and raises the host's error when there are none.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "sim/book/area.h"

namespace sim {

struct Services;
struct SheetData;

using SpecialCellFinder = std::function<std::vector<Area>(Services& services, SheetData& sheet,
                                                          const std::vector<Area>& scope, std::optional<long> value)>;

}  // namespace sim
