#include "sim/io/cell_ref.h"

#include <algorithm>
#include <charconv>

namespace sim::io {

long ColumnNumber(std::string_view letters) {
    if (letters.empty() || letters.size() > 3) return 0;
    long n = 0;
    for (char c : letters) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') return 0;
        n = n * 26 + (c - 'A' + 1);
    }
    return n <= kMaxColumns ? n : 0;
}

std::string ColumnLetters(long column) {
    std::string s;
    while (column > 0) {
        long r = (column - 1) % 26;
        s.insert(s.begin(), static_cast<char>('A' + r));
        column = (column - 1) / 26;
    }
    return s;
}

void AppendCellRef(std::string& out, long row, long column) {
    char buf[4];
    int n = 0;
    while (column > 0) {
        buf[n++] = static_cast<char>('A' + (column - 1) % 26);
        column = (column - 1) / 26;
    }
    while (n > 0) out += buf[--n];
    char digits[12];
    auto [p, ec] = std::to_chars(digits, digits + sizeof digits, row);
    out.append(digits, p);
}

namespace {

// Splits "$AB$12" into letters and digits; either may be empty.
bool SplitRef(std::string_view text, std::string_view& letters, std::string_view& digits) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '$') ++i;
    std::size_t l0 = i;
    while (i < text.size() && ((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= 'a' && text[i] <= 'z'))) ++i;
    letters = text.substr(l0, i - l0);
    if (i < text.size() && text[i] == '$') ++i;
    std::size_t d0 = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    digits = text.substr(d0, i - d0);
    return i == text.size();
}

long RowNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 7) return 0;
    long n = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return n >= 1 && n <= kMaxRows ? n : 0;
}

}  // namespace

std::optional<CellRef> ParseCellRef(std::string_view text) {
    std::string_view letters, digits;
    if (!SplitRef(text, letters, digits)) return std::nullopt;
    long c = ColumnNumber(letters), r = RowNumber(digits);
    if (c == 0 || r == 0) return std::nullopt;
    return CellRef{r, c};
}

std::optional<RangeRef> ParseRangeRef(std::string_view text) {
    auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        auto c = ParseCellRef(text);
        if (!c) return std::nullopt;
        return RangeRef{*c, *c};
    }
    std::string_view a = text.substr(0, colon), b = text.substr(colon + 1);
    if (auto ca = ParseCellRef(a)) {
        auto cb = ParseCellRef(b);
        if (!cb) return std::nullopt;
        return RangeRef{{std::min(ca->row, cb->row), std::min(ca->column, cb->column)},
                        {std::max(ca->row, cb->row), std::max(ca->column, cb->column)}};
    }
    std::string_view la, da, lb, db;
    if (!SplitRef(a, la, da) || !SplitRef(b, lb, db)) return std::nullopt;
    if (da.empty() && db.empty()) {  // whole columns
        long c1 = ColumnNumber(la), c2 = ColumnNumber(lb);
        if (!c1 || !c2) return std::nullopt;
        return RangeRef{{1, std::min(c1, c2)}, {kMaxRows, std::max(c1, c2)}};
    }
    if (la.empty() && lb.empty()) {  // whole rows
        long r1 = RowNumber(da), r2 = RowNumber(db);
        if (!r1 || !r2) return std::nullopt;
        return RangeRef{{std::min(r1, r2), 1}, {std::max(r1, r2), kMaxColumns}};
    }
    return std::nullopt;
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

std::string FormatRangeRef(const RangeRef& ref) {
    if (ref.first == ref.last) return FormatCellRef(ref.first);
    if (ref.first.row == 1 && ref.last.row == kMaxRows)
        return ColumnLetters(ref.first.column) + ":" + ColumnLetters(ref.last.column);
    if (ref.first.column == 1 && ref.last.column == kMaxColumns)
        return std::to_string(ref.first.row) + ":" + std::to_string(ref.last.row);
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
