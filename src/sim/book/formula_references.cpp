#include "sim/book/formula_references.h"

#include <cctype>

#include "host/reference_text.h"

namespace sim {

namespace {

bool WordByte(char ch) {
    auto c = static_cast<unsigned char>(ch);
    return std::isalnum(c) || c == '_' || c == '.' || c == '$' || c == '\\' || c >= 0x80;
}

enum class PartKind { None, Cell, Row, Column };

// Reads one corner: "$A$1", "A1", "$3" (a row), "$C" (a column).
PartKind ReadCorner(std::string_view w, const GridSize& grid, RefCorner& out) {
    auto corner = ParseCorner(w, grid);
    if (!corner) return PartKind::None;
    out = *corner;
    if (corner->row && corner->column) return PartKind::Cell;
    return corner->row ? PartKind::Row : PartKind::Column;
}

size_t WordEnd(std::string_view s, size_t i) {
    while (i < s.size() && WordByte(s[i])) ++i;
    return i;
}

// Reads the address starting at i; fills the reference and returns its end, or 0 when there is none.
size_t ReadAddress(std::string_view s, size_t i, const GridSize& grid, TextReference& ref) {
    size_t end = WordEnd(s, i);
    if (end == i || (end < s.size() && (s[end] == '(' || s[end] == '!'))) return 0;
    PartKind a = ReadCorner(s.substr(i, end - i), grid, ref.first);
    if (a == PartKind::None) return 0;
    if (end < s.size() && s[end] == ':') {
        size_t end2 = WordEnd(s, end + 1);
        RefCorner second;
        PartKind b = ReadCorner(s.substr(end + 1, end2 - end - 1), grid, second);
        bool follows = end2 == s.size() || (s[end2] != '(' && s[end2] != '!');
        if (b == a && follows) {
            ref.second = second;
            ref.kind = a == PartKind::Cell  ? TextReference::Kind::Range
                       : a == PartKind::Row ? TextReference::Kind::Rows
                                            : TextReference::Kind::Columns;
            return end2;
        }
    }
    if (a != PartKind::Cell) return 0;  // a lone row number or column letters is no reference
    ref.second = ref.first;
    ref.kind = TextReference::Kind::Cell;
    return end;
}

std::string CornerText(const RefCorner& c, TextReference::Kind kind) {
    std::string s;
    if (kind != TextReference::Kind::Rows)
        s += (c.column_absolute ? "$" : "") + host::reference::ColumnLetters(c.column);
    if (kind != TextReference::Kind::Columns) s += (c.row_absolute ? "$" : "") + std::to_string(c.row);
    return s;
}

// Moves one coordinate of a corner along one axis, as Insert and Delete move the cells under it.
struct Axis {
    int32_t moved_first, moved_last, by;
    std::optional<std::pair<int32_t, int32_t>> removed;
};

}  // namespace

Area TextReference::Covered(const GridSize& grid) const {
    switch (kind) {
    case Kind::Rows:
        return {std::min(first.row, second.row), 1, std::max(first.row, second.row), grid.columns};
    case Kind::Columns:
        return {1, std::min(first.column, second.column), grid.rows, std::max(first.column, second.column)};
    default:
        return {std::min(first.row, second.row), std::min(first.column, second.column), std::max(first.row, second.row),
                std::max(first.column, second.column)};
    }
}

std::vector<TextReference> FindReferences(std::string_view s, const GridSize& grid) {
    std::vector<TextReference> out;
    size_t i = 0;
    while (i < s.size()) {
        char ch = s[i];
        if (ch == '"') {  // a text literal; "" inside stands for one quote
            for (++i; i < s.size(); ++i)
                if (s[i] == '"') {
                    if (i + 1 < s.size() && s[i + 1] == '"') {
                        ++i;
                    } else {
                        break;
                    }
                }
            ++i;
            continue;
        }
        TextReference ref;
        ref.begin = i;
        size_t address = i;
        if (ch == '\'') {  // a quoted prefix: '[Book]Sheet'! or 'Sheet'!
            std::string name;
            size_t j = i + 1;
            for (; j < s.size(); ++j) {
                if (s[j] == '\'') {
                    if (j + 1 < s.size() && s[j + 1] == '\'') {
                        name += '\'';
                        ++j;
                        continue;
                    }
                    break;
                }
                name += s[j];
            }
            if (j + 1 >= s.size() || s[j + 1] != '!') {
                i = j + 1;
                continue;
            }
            if (!name.empty() && name[0] == '[' && name.find(']') != std::string::npos) {
                ref.book = name.substr(1, name.find(']') - 1);
                name = name.substr(name.find(']') + 1);
            }
            ref.sheet = name;
            address = j + 2;
        } else if (ch == '[') {  // an unquoted external prefix: [Book]Sheet!
            size_t close = s.find(']', i);
            if (close == std::string_view::npos) break;
            size_t end = WordEnd(s, close + 1);
            if (end >= s.size() || s[end] != '!') {
                i = close + 1;
                continue;
            }
            ref.book = std::string(s.substr(i + 1, close - i - 1));
            ref.sheet = std::string(s.substr(close + 1, end - close - 1));
            address = end + 1;
        } else if (WordByte(ch)) {
            size_t end = WordEnd(s, i);
            if (end < s.size() && s[end] == '!') {  // Sheet!
                ref.sheet = std::string(s.substr(i, end - i));
                address = end + 1;
            }
        } else {
            ++i;
            continue;
        }
        ref.address_begin = address;
        size_t end = ReadAddress(s, address, grid, ref);
        if (end) {
            ref.end = end;
            out.push_back(ref);
            i = end;
        } else {
            i = std::max(WordEnd(s, address), address + 1);
        }
    }
    return out;
}

std::string AddressText(const TextReference& ref) {
    if (ref.kind == TextReference::Kind::Cell) return CornerText(ref.first, ref.kind);
    return CornerText(ref.first, ref.kind) + ":" + CornerText(ref.second, ref.kind);
}

namespace {

// Whether the shift moves whole rows (its columns span the grid) or whole columns.
bool SpansColumns(const Area& a, const GridSize& g) { return a.left == 1 && a.right == g.columns; }
bool SpansRows(const Area& a, const GridSize& g) { return a.top == 1 && a.bottom == g.rows; }

// New corners for an area, or nothing when all its cells were removed.
std::optional<Area> ShiftCorners(Area a, const CellShift& shift) {
    if (shift.removed && shift.removed->Contains(a)) return std::nullopt;
    auto move = [&](int32_t& row, int32_t& col, bool far_corner) {
        if (shift.removed && shift.removed->Contains(row, col)) {
            // A corner on removed cells stays at the first cell after (near corner) or before (far corner) them.
            if (shift.rows && far_corner) row = shift.removed->top - 1;
            if (shift.columns && far_corner) col = shift.removed->left - 1;
            if (!far_corner) {
                if (shift.rows) row = shift.removed->bottom + 1 + shift.rows;
                if (shift.columns) col = shift.removed->right + 1 + shift.columns;
            }
            return;
        }
        if (shift.moved.Contains(row, col)) {
            row += shift.rows;
            col += shift.columns;
        }
    };
    move(a.top, a.left, false);
    move(a.bottom, a.right, true);
    if (a.top > a.bottom || a.left > a.right) return std::nullopt;
    return a;
}

}  // namespace

std::optional<Area> ShiftArea(const Area& area, const GridSize& grid, const CellShift& shift) {
    // A whole-row area follows a shift of whole rows only, a whole-column area one of whole columns.
    if (SpansColumns(area, grid) && shift.columns) return area;
    if (SpansRows(area, grid) && shift.rows) return area;
    return ShiftCorners(area, shift);
}

std::string ShiftFormulaText(std::string_view formula, const GridSize& grid, const CellShift& shift,
                             const std::function<bool(const TextReference&)>& on_sheet) {
    std::string out;
    size_t done = 0;
    for (const TextReference& ref : FindReferences(formula, grid)) {
        if (!on_sheet(ref)) continue;
        Area before = ref.Covered(grid);
        std::optional<Area> after = ShiftArea(before, grid, shift);
        if (after == before) continue;
        TextReference moved = ref;
        std::string address;
        if (!after) {
            address = "#REF!";
        } else {
            bool row_flip = ref.first.row > ref.second.row, col_flip = ref.first.column > ref.second.column;
            RefCorner& top = row_flip ? moved.second : moved.first;
            RefCorner& bottom = row_flip ? moved.first : moved.second;
            RefCorner& left = col_flip ? moved.second : moved.first;
            RefCorner& right = col_flip ? moved.first : moved.second;
            if (ref.kind != TextReference::Kind::Columns) {
                top.row = after->top;
                bottom.row = after->bottom;
            }
            if (ref.kind != TextReference::Kind::Rows) {
                left.column = after->left;
                right.column = after->right;
            }
            address = AddressText(moved);
        }
        out.append(formula.substr(done, ref.address_begin - done));
        out += address;
        done = ref.end;
    }
    out.append(formula.substr(done));
    return out;
}

std::string MoveRelativeReferences(std::string_view formula, int32_t rows, int32_t columns, const GridSize& grid) {
    std::string out;
    size_t done = 0;
    for (const TextReference& ref : FindReferences(formula, grid)) {
        TextReference moved = ref;
        bool fits = true;
        for (RefCorner* c : {&moved.first, &moved.second}) {
            if (ref.kind != TextReference::Kind::Columns && !c->row_absolute) {
                c->row += rows;
                fits = fits && c->row >= 1 && c->row <= grid.rows;
            }
            if (ref.kind != TextReference::Kind::Rows && !c->column_absolute) {
                c->column += columns;
                fits = fits && c->column >= 1 && c->column <= grid.columns;
            }
        }
        out.append(formula.substr(done, ref.address_begin - done));
        out += fits ? AddressText(moved) : std::string("#REF!");
        done = ref.end;
    }
    out.append(formula.substr(done));
    return out;
}

}  // namespace sim
