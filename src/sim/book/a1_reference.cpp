#include "sim/book/a1_reference.h"

#include <cctype>

#include "host/text.h"

namespace sim {

std::string ColumnLetters(int32_t column) {
    std::string s;
    while (column > 0) {
        int32_t d = (column - 1) % 26;
        s.insert(s.begin(), static_cast<char>('A' + d));
        column = (column - 1) / 26;
    }
    return s;
}

int32_t ColumnNumber(std::string_view letters) {
    if (letters.empty() || letters.size() > 3) return 0;
    int32_t n = 0;
    for (char ch : letters) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (c < 'A' || c > 'Z') return 0;
        n = n * 26 + (c - 'A' + 1);
    }
    return n;
}

namespace {

std::string RowPart(int32_t row, const AddressStyle& s) {
    if (!s.r1c1) return (s.row_absolute ? "$" : "") + std::to_string(row);
    if (s.row_absolute) return "R" + std::to_string(row);
    int32_t d = row - s.base.row;
    return d == 0 ? "R" : "R[" + std::to_string(d) + "]";
}

std::string ColumnPart(int32_t column, const AddressStyle& s) {
    if (!s.r1c1) return (s.column_absolute ? "$" : "") + ColumnLetters(column);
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

// "A1", "XFD1048576", "R1C1", "R", "C", "RC", "R2C" ... read as references by the host's parser.
bool LooksLikeCellReference(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsAsciiLetter(s[i])) ++i;
    size_t letters = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    if (i == s.size() && letters >= 1 && letters <= 3 && letters < s.size()) return true;
    // R1C1 forms
    std::string up = host::text::ToUpper(s);
    size_t k = 0;
    if (k < up.size() && up[k] == 'R') {
        ++k;
        while (k < up.size() && IsDigit(up[k])) ++k;
        if (k == up.size()) return true;
    } else {
        k = 0;
    }
    if (k < up.size() && up[k] == 'C') {
        ++k;
        while (k < up.size() && IsDigit(up[k])) ++k;
        return k == up.size();
    }
    return false;
}

}  // namespace

bool NeedsQuotes(std::string_view name) {
    if (name.empty()) return true;
    if (IsDigit(name[0]) || name[0] == '.') return true;
    for (unsigned char c : name) {
        if (c >= 0x80) continue;  // letters of other scripts need no quotes
        if (!(IsAsciiLetter(static_cast<char>(c)) || IsDigit(static_cast<char>(c)) || c == '_' || c == '.')) return true;
    }
    // The ideographic space is a blank, not a letter.
    if (name.find("\xE3\x80\x80") != std::string_view::npos) return true;
    if (LooksLikeCellReference(name)) return true;
    return host::text::EqualsIgnoreCase(name, "TRUE") || host::text::EqualsIgnoreCase(name, "FALSE");
}

std::string SheetPrefix(std::string_view sheet, std::optional<std::string_view> book) {
    std::string body = book ? "[" + std::string(*book) + "]" + std::string(sheet) : std::string(sheet);
    bool quote = NeedsQuotes(sheet) || (book && NeedsQuotes(*book));
    if (!quote) return body + "!";
    std::string out = "'";
    for (char c : body) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'!";
}

namespace {

struct RefPoint {
    int32_t row = 0;     // 0: none given
    int32_t column = 0;  // 0: none given
};

std::optional<RefPoint> ParsePoint(std::string_view s) {
    size_t i = 0;
    RefPoint p;
    if (i < s.size() && s[i] == '$') ++i;
    size_t start = i;
    while (i < s.size() && IsAsciiLetter(s[i])) ++i;
    size_t letters = i - start;
    if (letters > 0) {
        p.column = ColumnNumber(s.substr(start, letters));
        if (p.column == 0) return std::nullopt;
    }
    bool row_dollar = false;
    if (i < s.size() && s[i] == '$') {
        if (letters == 0) return std::nullopt;
        row_dollar = true;
        ++i;
    }
    size_t dstart = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    size_t digits = i - dstart;
    if (i != s.size() || (letters == 0 && digits == 0) || (row_dollar && digits == 0)) return std::nullopt;
    if (digits > 0) {
        if (digits > 8) return std::nullopt;
        p.row = std::stoi(std::string(s.substr(dstart, digits)));
        if (p.row == 0) return std::nullopt;
    }
    return p;
}

}  // namespace

std::optional<Area> ParseArea(std::string_view text, const GridSize& grid) {
    auto colon = text.find(':');
    std::string_view a = text.substr(0, colon);
    std::string_view b = colon == std::string_view::npos ? text : text.substr(colon + 1);
    if (b.find(':') != std::string_view::npos) return std::nullopt;
    auto p = ParsePoint(a);
    auto q = ParsePoint(b);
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
