// A1 cell and range references as workbook parts write them ("B3", "$B$3", "A1:C4", "A1:B2 D5"), read with the
// embedded host's one reader of A1 addresses (sim/book/a1_reference.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim::io {

inline constexpr long kMaxRows = 1048576;
inline constexpr long kMaxColumns = 16384;

struct CellRef {
    long row = 1;  // 1-based
    long column = 1;
    bool operator==(const CellRef&) const = default;
};

struct RangeRef {
    CellRef first;
    CellRef last;
    bool operator==(const RangeRef&) const = default;
};

// "B3" or "$B$3"; nullopt when the text is not a cell within the sheet's bounds.
std::optional<CellRef> ParseCellRef(std::string_view text);
// "A1:C4", "A1" (one cell), "A:C" (whole columns), "2:5" (whole rows).
std::optional<RangeRef> ParseRangeRef(std::string_view text);
// A blank-separated list of ranges (sqref); parts that do not parse are left out.
std::vector<RangeRef> ParseRangeList(std::string_view text);
std::string FormatCellRef(CellRef ref);
std::string FormatRangeRef(const RangeRef& ref);  // "A1" for one cell, else "A1:C4", whole rows and columns too
std::string FormatRangeList(const std::vector<RangeRef>& refs);
void AppendCellRef(std::string& out, long row, long column);

}  // namespace sim::io
