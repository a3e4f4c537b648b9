#include "sim/io/cell_ref.h"

#include <algorithm>
#include <charconv>

#include "host/reference_text.h"
#include "sim/book/a1_reference.h"

namespace sim::io {

void AppendCellRef(std::string& out, long row, long column) {
    host::reference::AppendColumnLetters(out, column);
    char digits[24];
    auto [p, ec] = std::to_chars(digits, digits + sizeof digits, row);
    out.append(digits, p);
}

std::optional<CellRef> ParseCellRef(std::string_view text) {
    auto corner = ParseCorner(text, GridSize{});
    if (!corner || !corner->row || !corner->column) return std::nullopt;
    return CellRef{corner->row, corner->column};
}

std::optional<RangeRef> ParseRangeRef(std::string_view text) {
    auto area = ParseArea(text, GridSize{});
    if (!area) return std::nullopt;
    return RangeRef{{area->top, area->left}, {area->bottom, area->right}};
}

std::vector<RangeRef> ParseRangeList(std::string_view text) {
    std::vector<RangeRef> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',')) ++i;
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != ',') ++j;
        if (j > i)
            if (auto r = ParseRangeRef(text.substr(i, j - i))) out.push_back(*r);
        i = j;
    }
    return out;
}

std::string FormatCellRef(CellRef ref) {
    std::string s;
    AppendCellRef(s, ref.row, ref.column);
    return s;
}

// Whole rows and columns are written with cell references too ("A1:XFD1048576", "J1:J1048576"), as the host
// writes them: other readers drop or empty a range written "A:XFD" or "1:1" here.
std::string FormatRangeRef(const RangeRef& ref) {
    if (ref.first == ref.last) return FormatCellRef(ref.first);
    return FormatCellRef(ref.first) + ":" + FormatCellRef(ref.last);
}

std::string FormatRangeList(const std::vector<RangeRef>& refs) {
    std::string s;
    for (const auto& r : refs) {
        if (!s.empty()) s += ' ';
        s += FormatRangeRef(r);
    }
    return s;
}

}  // namespace sim::io
