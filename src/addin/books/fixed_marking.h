// Fixed marking of a compared pair: once its differing cells are listed, they are filled with the pink mark
// (modes 7, 8, 20, 30) or only selected (modes 9, 10) on the sides the mode marks, and their areas are kept in
// DiffAreaList for the window arrangement. Before live marking (mode 6) and test marking (mode 8) the marked
// sheets are wiped of earlier marks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "addin/shell/context.h"

namespace addin {

// Fill colour index of fixed marks between sheets (pink).
inline constexpr long kFixedSheetMarkColor = 38;

// After the list of a pair with differing cells: areas are their relative A1 addresses in the host's order.
void MarkPairDifferences(Context& ctx, std::int16_t mode, const std::string& sheet1, const std::string& sheet2,
                         const std::vector<std::string>& areas);
// After a pair without differing cells: shows the sheets (wiping them in modes 6 and 8); nothing is filled.
void MarkPairWithoutDifferences(Context& ctx, std::int16_t mode, const std::string& sheet1, const std::string& sheet2);

// Selects the last pair's differing areas on the active sheet (nothing when the list is empty).
void SelectDifferenceAreas(Context& ctx);

}  // namespace addin
