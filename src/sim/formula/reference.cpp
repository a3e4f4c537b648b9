#include "sim/formula/reference.h"

#include <algorithm>
#include <cctype>

#include "host/reference_text.h"

namespace sim::formula {

std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom), std::min(a.right, b.right)};
    if (r.top > r.bottom || r.left > r.right) return std::nullopt;
    return r;
}

std::string CellAddressA1(long row, long col, bool row_abs, bool col_abs) {
    // CELL("address") asks for it once per cell of a large grid: one short text, appended to.
    char buf[2];
    int n = 0;
    if (col_abs) buf[n++] = '$';
    std::string out(buf, static_cast<size_t>(n));
    host::reference::AppendColumnLetters(out, col);
    if (row_abs) out += '$';
    char digits[16];
    int d = 0;
    for (long r = row; r > 0 && d < 16; r /= 10) digits[d++] = static_cast<char>('0' + r % 10);
    if (d == 0) digits[d++] = '0';
    while (d > 0) out += digits[--d];
    return out;
}

std::string RectAddressA1(const Rect& rect, const GridSize& grid, bool row_abs, bool col_abs) {
    bool all_rows = rect.top == 1 && rect.bottom == grid.rows;
    bool all_cols = rect.left == 1 && rect.right == grid.columns;
    std::string r = row_abs ? "$" : "";
    std::string c = col_abs ? "$" : "";
    if (all_cols) return r + std::to_string(rect.top) + ":" + r + std::to_string(rect.bottom);
    if (all_rows)
        return c + host::reference::ColumnLetters(rect.left) + ":" + c + host::reference::ColumnLetters(rect.right);
    std::string s = CellAddressA1(rect.top, rect.left, row_abs, col_abs);
    if (rect.bottom != rect.top || rect.right != rect.left)
        s += ":" + CellAddressA1(rect.bottom, rect.right, row_abs, col_abs);
    return s;
}

}  // namespace sim::formula
