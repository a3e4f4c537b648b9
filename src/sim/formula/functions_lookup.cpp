// References and lookups: INDEX, INDIRECT, CHOOSE, VLOOKUP, HLOOKUP, MATCH, ROW, COLUMN, ADDRESS.
#include <cmath>

#include "host/reference_text.h"
#include "host/text.h"
#include "sim/formula/array_ops.h"
#include "sim/formula/call.h"
#include "sim/formula/coercion.h"
#include "sim/formula/criteria.h"
#include "sim/formula/functions.h"
#include "sim/formula/whole_number.h"

namespace sim::formula {

namespace {

using host::ErrorValue;
using host::Value;

// INDEX(reference, row, [column], [area]) gives a reference; INDEX(array, row, [column]) a value.
// Row or column 0 takes the whole column or row; with one number on a one-row range it counts columns.
Operand Index(Call& c) {
    const Operand& source = c.Raw(0);
    if (IsErrorValue(source)) return source;
    bool has_col = c.Count() > 2 && !c.Missing(2);
    long row = c.Missing(1) ? 0 : Whole(c.Number(1));
    long col = has_col ? Whole(c.Number(2)) : 0;
    long area_no = c.Count() > 3 && !c.Missing(3) ? Whole(c.Number(3)) : 1;
    if (row < 0 || col < 0) return Value(ErrorValue::Value);

    long rows, cols;
    const Reference* ref = std::get_if<Reference>(&source);
    const Array* array = ArrayIn(source);
    Area area;
    if (ref) {
        if (area_no < 1 || static_cast<size_t>(area_no) > ref->Count()) return Value(ErrorValue::Ref);
        area = (*ref)[static_cast<size_t>(area_no - 1)];
        rows = area.rect.Rows();
        cols = area.rect.Columns();
    } else if (array) {
        rows = array->rows;
        cols = array->columns;
    } else {
        rows = cols = 1;
    }
    if (!has_col && rows == 1 && cols > 1) {
        col = row;
        row = 1;
    } else if (!has_col && cols == 1) {
        col = 1;
    }
    if (row > rows || col > cols) return Value(ErrorValue::Ref);
    if (ref) {
        Rect r = area.rect;
        if (row > 0) r.top = r.bottom = area.rect.top + row - 1;
        if (col > 0) r.left = r.right = area.rect.left + col - 1;
        return Reference(Area{area.sheet, r});
    }
    if (array) {
        if (row > 0 && col > 0) return array->At(row - 1, col - 1);
        // Row or column 0: the whole column or row (or, with both 0, the array itself).
        if (row == 0 && col == 0) return source;
        Array part;
        part.rows = row > 0 ? 1 : array->rows;
        part.columns = col > 0 ? 1 : array->columns;
        auto keep = [&](long r, long k) { return (row == 0 || r == row - 1) && (col == 0 || k == col - 1); };
        if (array->sparse) {
            part.sparse = true;
            part.background = array->background;
            for (const auto& [index, v] : array->entries) {
                long r = static_cast<long>(index / static_cast<size_t>(array->columns));
                long k = static_cast<long>(index % static_cast<size_t>(array->columns));
                if (keep(r, k)) part.entries.emplace_back(static_cast<size_t>(row > 0 ? k : r), v);
            }
            return Share(std::move(part));
        }
        part.cells.reserve(part.Size());
        for (long r = 0; r < part.rows; ++r)
            for (long k = 0; k < part.columns; ++k)
                part.cells.push_back(array->At(row > 0 ? row - 1 : r, col > 0 ? col - 1 : k));
        return Share(std::move(part));
    }
    return std::get<Value>(source);
}

Operand Indirect(Call& c) {
    bool a1 = c.Count() < 2 || c.Missing(1) ? true : c.Logical(1);
    auto r = c.engine().ReferenceFromText(c.Text(0), a1, c.place());
    if (!r) return Value(ErrorValue::Ref);
    return std::move(*r);
}

Operand Choose(Call& c) {
    const Value& index = c.Value(0);
    if (index.IsError()) return index;
    auto n = ToNumber(index);
    if (!n) return Value(ErrorValue::Value);
    long k = Whole(*n);
    if (k < 1 || static_cast<size_t>(k) >= c.Count()) return Value(ErrorValue::Value);
    return c.Lazy(static_cast<size_t>(k));
}

// The values along the first column (or row) of a lookup table, non-empty cells only, in order.
struct Line {
    std::vector<std::pair<long, Value>> cells;  // 0-based position along the line, value
};

std::optional<Line> ReadLine(Call& c, const Operand& o, bool along_rows) {
    Line line;
    if (const auto* a = ArrayIn(o)) {
        long n = along_rows ? a->rows : a->columns;
        for (long i = 0; i < n; ++i) line.cells.emplace_back(i, along_rows ? a->At(i, 0) : a->At(0, i));
        return line;
    }
    const auto* r = std::get_if<Reference>(&o);
    if (!r || r->Count() > 1) return std::nullopt;
    Area first = r->first;
    if (along_rows)
        first.rect.right = first.rect.left;
    else
        first.rect.bottom = first.rect.top;
    c.engine().ForEachValue(first, [&](long row, long col, const Value& v) {
        line.cells.emplace_back(along_rows ? row - first.rect.top : col - first.rect.left, v);
    });
    return line;
}

bool SameType(const Value& a, const Value& b) {
    return (a.IsNumber() && b.IsNumber()) || (a.IsText() && b.IsText()) || (a.IsLogical() && b.IsLogical());
}

bool ExactMatch(const Value& cell, const Value& wanted) {
    if (wanted.IsText() && cell.IsText()) return WildcardMatch(cell.Text(), wanted.Text());
    return SameType(cell, wanted) && CompareValues(cell, wanted) == 0;
}

// Position (0-based) of the match: exact, the last value not above (ascending, type 1) or the last value not
// below (descending, type -1) among values of the wanted type; -1 for none.
long Find(const Line& line, const Value& wanted, int type) {
    long found = -1;
    for (const auto& [pos, v] : line.cells) {
        if (type == 0) {
            if (ExactMatch(v, wanted)) return pos;
            continue;
        }
        if (!SameType(v, wanted)) continue;
        int cmp = CompareValues(v, wanted);
        if (type > 0) {
            if (cmp > 0) break;
            found = pos;
        } else {
            if (cmp < 0) break;
            found = pos;
        }
    }
    return found;
}

Operand Lookup(Call& c, bool vertical) {
    const Value& wanted = c.Value(0);
    long index = Whole(c.Number(2));
    bool approximate = c.Count() < 4 || c.Missing(3) ? true : c.Logical(3);
    const Operand& table = c.Raw(1);
    if (IsErrorValue(table)) return table;
    if (index < 1) return Value(ErrorValue::Value);
    auto line = ReadLine(c, table, vertical);
    if (!line) return Value(ErrorValue::Value);
    long pos = Find(*line, wanted, approximate ? 1 : 0);
    if (pos < 0) return Value(ErrorValue::NA);
    if (const auto* a = ArrayIn(table)) {
        if (vertical ? index > a->columns : index > a->rows) return Value(ErrorValue::Ref);
        return vertical ? a->At(pos, index - 1) : a->At(index - 1, pos);
    }
    const Area& area = std::get<Reference>(table).first;
    if (vertical ? index > area.rect.Columns() : index > area.rect.Rows()) return Value(ErrorValue::Ref);
    long row = vertical ? area.rect.top + pos : area.rect.top + index - 1;
    long col = vertical ? area.rect.left + index - 1 : area.rect.left + pos;
    return c.engine().CellValue(area.sheet, row, col);
}

Operand VLookup(Call& c) { return Lookup(c, true); }
Operand HLookup(Call& c) { return Lookup(c, false); }

Operand Match(Call& c) {
    const Operand& o = c.Raw(1);
    if (IsErrorValue(o)) return o;
    long given = c.Count() < 3 || c.Missing(2) ? 1 : Whole(c.Number(2));
    int type = given > 0 ? 1 : given < 0 ? -1 : 0;
    bool along_rows;
    if (const auto* a = ArrayIn(o)) {
        if (a->rows > 1 && a->columns > 1) return Value(ErrorValue::NA);
        along_rows = a->columns == 1;
    } else if (const auto* r = std::get_if<Reference>(&o)) {
        const Rect& rect = r->first.rect;
        if (rect.Rows() > 1 && rect.Columns() > 1) return Value(ErrorValue::NA);
        along_rows = rect.Columns() == 1;
    } else {
        return Value(ErrorValue::NA);
    }
    auto line = ReadLine(c, o, along_rows);
    if (!line) return Value(ErrorValue::NA);
    long pos = Find(*line, c.Value(0), type);
    if (pos < 0) return Value(ErrorValue::NA);
    return Value(static_cast<double>(pos + 1));
}

// ROW and COLUMN: the first row or column of the reference; in array mode every row (or column) of it, as an
// array of one column (or one row).
Operand RowOrColumn(Call& c, bool row) {
    if (c.Count() == 0 || c.Missing(0)) return Value(static_cast<double>(row ? c.place().row : c.place().col));
    const Operand& o = c.Raw(0);
    if (IsErrorValue(o)) return o;
    const auto* r = std::get_if<Reference>(&o);
    if (!r) return Value(ErrorValue::Value);
    const Rect& rect = r->first.rect;
    long first = row ? rect.top : rect.left;
    long count = row ? rect.Rows() : rect.Columns();
    if (!c.ArrayMode() || count == 1) return Value(static_cast<double>(first));
    if (static_cast<size_t>(count) > kMaxDenseArray) return Value(ErrorValue::Num);
    Array out;
    out.rows = row ? count : 1;
    out.columns = row ? 1 : count;
    out.cells.reserve(static_cast<size_t>(count));
    for (long k = 0; k < count; ++k) out.cells.emplace_back(static_cast<double>(first + k));
    return Share(std::move(out));
}

Operand Row(Call& c) { return RowOrColumn(c, true); }
Operand Column(Call& c) { return RowOrColumn(c, false); }

Operand Rows(Call& c) {
    const Operand& o = c.Raw(0);
    if (const auto* r = std::get_if<Reference>(&o)) return Value(static_cast<double>(r->first.rect.Rows()));
    if (const auto* a = ArrayIn(o)) return Value(static_cast<double>(a->rows));
    return IsErrorValue(o) ? o : Operand(Value(1.0));
}

Operand Columns(Call& c) {
    const Operand& o = c.Raw(0);
    if (const auto* r = std::get_if<Reference>(&o)) return Value(static_cast<double>(r->first.rect.Columns()));
    if (const auto* a = ArrayIn(o)) return Value(static_cast<double>(a->columns));
    return IsErrorValue(o) ? o : Operand(Value(1.0));
}

// ADDRESS(row, column, [abs 1..4], [a1], [sheet]).
Operand Address(Call& c) {
    long row = Whole(c.Number(0)), col = Whole(c.Number(1));
    long abs = c.Count() > 2 && !c.Missing(2) ? Whole(c.Number(2)) : 1;
    bool a1 = c.Count() > 3 && !c.Missing(3) ? c.Logical(3) : true;
    GridSize grid = c.engine().Grid();
    if (row < 1 || col < 1 || row > grid.rows || col > grid.columns || abs < 1 || abs > 4)
        return Value(ErrorValue::Value);
    bool row_abs = abs == 1 || abs == 2;
    bool col_abs = abs == 1 || abs == 3;
    std::string text;
    if (a1) {
        text = CellAddressA1(row, col, row_abs, col_abs);
    } else {
        text = "R" + (row_abs ? std::to_string(row) : "[" + std::to_string(row) + "]") + "C" +
               (col_abs ? std::to_string(col) : "[" + std::to_string(col) + "]");
    }
    if (c.Count() > 4 && !c.Missing(4)) text = host::reference::SheetPrefix(c.Text(4)) + text;
    return Value(text);
}

}  // namespace

const std::vector<FunctionSpec>& LookupFunctions() {
    static const std::vector<FunctionSpec> specs = {
        {"INDEX", 2, 4, "AN", false, Index},
        {"INDIRECT", 1, 2, "SB", true, Indirect},
        {"CHOOSE", 2, 255, "CL", false, Choose},
        {"VLOOKUP", 3, 4, "VRNB", false, VLookup},
        {"HLOOKUP", 3, 4, "VRNB", false, HLookup},
        {"MATCH", 2, 3, "VRN", false, Match},
        {"ROW", 0, 1, "R", false, Row},
        {"COLUMN", 0, 1, "R", false, Column},
        {"ROWS", 1, 1, "R", false, Rows},
        {"COLUMNS", 1, 1, "R", false, Columns},
        {"ADDRESS", 2, 5, "NNNBS", false, Address},
    };
    return specs;
}

}  // namespace sim::formula
