#include "sim/book/a1_reference.h"

#include "host/reference_text.h"
#include "host/text.h"

namespace sim {

namespace {

std::string RowPart(int32_t row, const AddressStyle& s) {
    if (!s.r1c1) return (s.row_absolute ? "$" : "") + std::to_string(row);
    if (s.row_absolute) return "R" + std::to_string(row);
    int32_t d = row - s.base.row;
    return d == 0 ? "R" : "R[" + std::to_string(d) + "]";
}

std::string ColumnPart(int32_t column, const AddressStyle& s) {
    if (!s.r1c1) return (s.column_absolute ? "$" : "") + host::reference::ColumnLetters(column);
    if (s.column_absolute) return "C" + std::to_string(column);
    int32_t d = column - s.base.column;
    return d == 0 ? "C" : "C[" + std::to_string(d) + "]";
}

std::string CellText(int32_t row, int32_t column, const AddressStyle& s) {
    return s.r1c1 ? RowPart(row, s) + ColumnPart(column, s) : ColumnPart(column, s) + RowPart(row, s);
}

}  // namespace

std::string FormatArea(const Area& a, const GridSize& grid, const AddressStyle& s) {
    if (a.WholeRows(grid)) {
        std::string first = RowPart(a.top, s);
        if (s.r1c1 && a.top == a.bottom) return first;
        return first + ":" + RowPart(a.bottom, s);
    }
    if (a.WholeColumns(grid)) {
        std::string first = ColumnPart(a.left, s);
        if (s.r1c1 && a.left == a.right) return first;
        return first + ":" + ColumnPart(a.right, s);
    }
    std::string first = CellText(a.top, a.left, s);
    if (a.IsCell()) return first;
    return first + ":" + CellText(a.bottom, a.right, s);
}

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<RefCorner> ParseCorner(std::string_view s, const GridSize& grid) {
    RefCorner p;
    size_t i = 0;
    bool first_dollar = i < s.size() && s[i] == '$';
    if (first_dollar) ++i;
    size_t start = i;
    while (i < s.size() && IsAsciiLetter(s[i]) && i - start < 4) ++i;
    size_t letters = i - start;
    if (letters > 3) return std::nullopt;
    if (letters > 0) {
        p.column = static_cast<int32_t>(host::reference::ColumnNumber(s.substr(start, letters)));
        p.column_absolute = first_dollar;
    }
    bool row_dollar = false;
    if (letters > 0 && i < s.size() && s[i] == '$') {
        row_dollar = true;
        ++i;
    }
    size_t dstart = i;
    while (i < s.size() && IsDigit(s[i]) && i - dstart < 8) ++i;
    size_t digits = i - dstart;
    if (i != s.size() || (letters == 0 && digits == 0) || (row_dollar && digits == 0) || digits > 7)
        return std::nullopt;
    if (digits > 0) {
        int32_t row = 0;
        for (size_t k = dstart; k < i; ++k) row = row * 10 + (s[k] - '0');
        if (row == 0) return std::nullopt;
        p.row = row;
        p.row_absolute = letters > 0 ? row_dollar : first_dollar;  // "$3": the dollar belongs to the row
    }
    if (p.column > grid.columns || p.row > grid.rows) return std::nullopt;
    return p;
}

std::optional<Area> ParseArea(std::string_view text, const GridSize& grid) {
    auto colon = text.find(':');
    std::string_view a = text.substr(0, colon);
    std::string_view b = colon == std::string_view::npos ? text : text.substr(colon + 1);
    if (b.find(':') != std::string_view::npos) return std::nullopt;
    auto p = ParseCorner(a, grid);
    auto q = ParseCorner(b, grid);
    if (!p || !q) return std::nullopt;
    bool p_cell = p->row && p->column, q_cell = q->row && q->column;
    Area r;
    if (p_cell && q_cell) {
        r = {std::min(p->row, q->row), std::min(p->column, q->column), std::max(p->row, q->row),
             std::max(p->column, q->column)};
    } else if (colon == std::string_view::npos) {
        return std::nullopt;  // "A" or "3" alone is no reference
    } else if (!p->row && !q->row && p->column && q->column) {
        r = {1, std::min(p->column, q->column), grid.rows, std::max(p->column, q->column)};
    } else if (!p->column && !q->column && p->row && q->row) {
        r = {std::min(p->row, q->row), 1, std::max(p->row, q->row), grid.columns};
    } else {
        return std::nullopt;
    }
    if (!r.Fits(grid)) return std::nullopt;
    return r;
}

std::vector<std::string> SplitTopLevel(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::string cur;
    bool quoted = false;
    for (char c : text) {
        if (c == '\'') quoted = !quoted;  // a doubled apostrophe toggles twice
        if (c == separator && !quoted) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

std::optional<ReferenceParts> SplitReference(std::string_view text) {
    ReferenceParts parts;
    std::string prefix;
    std::string_view rest = text;
    if (!text.empty() && text[0] == '\'') {
        size_t i = 1;
        for (; i < text.size(); ++i) {
            if (text[i] == '\'') {
                if (i + 1 < text.size() && text[i + 1] == '\'') {
                    prefix += '\'';
                    ++i;
                    continue;
                }
                break;
            }
            prefix += text[i];
        }
        if (i + 1 >= text.size() || text[i + 1] != '!') return std::nullopt;
        rest = text.substr(i + 2);
    } else {
        auto bang = text.rfind('!');
        if (bang == std::string_view::npos) {
            parts.local = std::string(text);
            return parts;
        }
        prefix = std::string(text.substr(0, bang));
        rest = text.substr(bang + 1);
    }
    if (!prefix.empty() && prefix[0] == '[') {
        auto close = prefix.find(']');
        if (close == std::string::npos) return std::nullopt;
        parts.book = prefix.substr(1, close - 1);
        prefix = prefix.substr(close + 1);
    }
    if (!prefix.empty()) parts.sheet = prefix;
    parts.local = std::string(rest);
    return parts;
}

}  // namespace sim
