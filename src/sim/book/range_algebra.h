// Union and intersection of area lists, as Application.Union and Application.Intersect compute them.
#pragma once

#include <vector>

#include "sim/book/area.h"

namespace sim {

// Appends `more` to `areas` as the host's Union does: areas stay as given (overlaps are kept), except that an
// area lying inside the last area is dropped and one that continues the last area (same columns on the next
// rows, or same rows on the next columns) joins it.
void UnionInto(std::vector<Area>& areas, const std::vector<Area>& more);
// The cells both lists cover, one area per overlapping pair, in the order of the first list.
std::vector<Area> IntersectAreas(const std::vector<Area>& a, const std::vector<Area>& b);

}  // namespace sim
