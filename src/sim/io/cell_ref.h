// A1 cell and range references as workbook parts write them ("B3", "$B$3", "A1:C4", "A1:B2 D5").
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

// "A" -> 1, "XFD" -> 16384; 0 for text that is not a column within the sheet.
long ColumnNumber(std::string_view letters);
std::string ColumnLetters(long column);
// "B3" or "$B$3"; nullopt when the text is not a cell within the sheet's bounds.
std::optional<CellRef> ParseCellRef(std::string_view text);
// "A1:C4", "A1" (one cell), "A:C" (whole columns), "2:5" (whole rows).
std::optional<RangeRef> ParseRangeRef(std::string_view text);
// A blank-separated list of ranges (sqref); parts that do not parse are left out.
std::vector<RangeRef> ParseRangeList(std::string_view text);
std::string FormatCellRef(CellRef ref);
std::string FormatRangeRef(const RangeRef& ref);  // one cell is written "A1"
std::string FormatRangeList(const std::vector<RangeRef>& refs);
void AppendCellRef(std::string& out, long row, long column);

}  // namespace sim::io
