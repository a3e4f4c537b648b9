#include "sim/formula/reference.h"

#include <algorithm>
#include <cctype>

namespace sim::formula {

std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom), std::min(a.right, b.right)};
    if (r.top > r.bottom || r.left > r.right) return std::nullopt;
    return r;
}

std::string ColumnLetters(long column) {
    char buf[8];
    int n = 0;
    while (column > 0 && n < 8) {
        buf[7 - n++] = static_cast<char>('A' + (column - 1) % 26);
        column = (column - 1) / 26;
    }
    return std::string(buf + 8 - n, static_cast<size_t>(n));
}

long ColumnNumber(std::string_view letters) {
    if (letters.empty() || letters.size() > 3) return 0;
    long n = 0;
    for (char ch : letters) {
        int c = std::toupper(static_cast<unsigned char>(ch));
        if (c < 'A' || c > 'Z') return 0;
        n = n * 26 + (c - 'A' + 1);
    }
    return n;
}

std::string CellAddressA1(long row, long col, bool row_abs, bool col_abs) {
    // Built in a buffer: CELL("address") asks for it once per cell of a large grid.
    char buf[32];
    int n = 0;
    if (col_abs) buf[n++] = '$';
    char letters[8];
    int k = 0;
    for (long c = col; c > 0 && k < 8; c = (c - 1) / 26) letters[k++] = static_cast<char>('A' + (c - 1) % 26);
    while (k > 0) buf[n++] = letters[--k];
    if (row_abs) buf[n++] = '$';
    char digits[16];
    int d = 0;
    for (long r = row; r > 0 && d < 16; r /= 10) digits[d++] = static_cast<char>('0' + r % 10);
    if (d == 0) digits[d++] = '0';
    while (d > 0) buf[n++] = digits[--d];
    return std::string(buf, static_cast<size_t>(n));
}

std::string RectAddressA1(const Rect& rect, const GridSize& grid, bool row_abs, bool col_abs) {
    bool all_rows = rect.top == 1 && rect.bottom == grid.rows;
    bool all_cols = rect.left == 1 && rect.right == grid.columns;
    std::string r = row_abs ? "$" : "";
    std::string c = col_abs ? "$" : "";
    if (all_cols) return r + std::to_string(rect.top) + ":" + r + std::to_string(rect.bottom);
    if (all_rows) return c + ColumnLetters(rect.left) + ":" + c + ColumnLetters(rect.right);
    std::string s = CellAddressA1(rect.top, rect.left, row_abs, col_abs);
    if (rect.bottom != rect.top || rect.right != rect.left)
        s += ":" + CellAddressA1(rect.bottom, rect.right, row_abs, col_abs);
    return s;
}

namespace {

bool PlainNameChar(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '.' || c >= 0x80;
}

// "A1", "XFD1048576", "R1C1", "R", "C", "R2", "C3": texts the host would read as references.
bool ReadsAsReference(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
    size_t letters = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i == s.size() && letters >= 1 && letters <= 3 && letters < s.size()) return true;
    std::string up;
    for (char ch : s) up += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (up == "R" || up == "C") return true;
    // R<n>, C<n>, R<n>C<n>
    size_t k = 0;
    auto digits = [&] {
        size_t start = k;
        while (k < up.size() && std::isdigit(static_cast<unsigned char>(up[k]))) ++k;
        return k > start;
    };
    if (k < up.size() && up[k] == 'R') {
        ++k;
        digits();
        if (k == up.size()) return true;
        if (up[k] != 'C') return false;
        ++k;
        digits();
        return k == up.size();
    }
    if (k < up.size() && up[k] == 'C') {
        ++k;
        return digits() && k == up.size();
    }
    return false;
}

}  // namespace

bool NeedsQuotes(std::string_view name) {
    if (name.empty()) return true;
    unsigned char first = static_cast<unsigned char>(name[0]);
    if (std::isdigit(first) || first == '.') return true;
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (!PlainNameChar(c)) return true;
        // The ideographic space U+3000 (E3 80 80) is a blank, not a letter.
        if (c == 0xE3 && i + 2 < name.size() && static_cast<unsigned char>(name[i + 1]) == 0x80 &&
            static_cast<unsigned char>(name[i + 2]) == 0x80)
            return true;
    }
    return ReadsAsReference(name);
}

std::string SheetPrefix(std::string_view book, std::string_view sheet) {
    bool quote = NeedsQuotes(sheet);
    if (!book.empty()) {
        for (unsigned char c : book)
            if (!PlainNameChar(c)) quote = true;
    }
    std::string inner;
    if (!book.empty()) inner += "[" + std::string(book) + "]";
    inner += sheet;
    if (!quote) return inner + "!";
    std::string s = "'";
    for (char ch : inner) {
        s += ch;
        if (ch == '\'') s += '\'';
    }
    return s + "'!";
}

}  // namespace sim::formula
