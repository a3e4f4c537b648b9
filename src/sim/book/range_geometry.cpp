// Range members for column widths, row heights, hidden rows and columns, and the range's place in points.
#include <optional>

#include "host/error.h"
#include "sim/book/book_data.h"
#include "sim/book/range_object.h"
#include "sim/book/sheet_geometry.h"
#include "sim/book/style_edit.h"

namespace sim {

namespace {

using Lines = std::map<int32_t, LineRecord>;

// One value when every line from `first` to `last` has it, else Null. Lines without a record take `standard`.
host::Value Uniform(const Lines& lines, int32_t first, int32_t last, const host::Value& standard,
                    const std::function<host::Value(const LineRecord&)>& read, std::optional<host::Value>& seen) {
    long long recorded = 0;
    auto take = [&](const host::Value& v) {
        if (seen && *seen != v) return false;
        seen = v;
        return true;
    };
    for (auto it = lines.lower_bound(first); it != lines.end() && it->first <= last; ++it) {
        ++recorded;
        if (!take(read(it->second))) return {};
    }
    if (recorded < static_cast<long long>(last) - first + 1 && !take(standard)) return {};
    return *seen;
}

// The width or height a line shows, given the sheet's standard size.
std::function<host::Value(const LineRecord&)> SizeOf(double standard) {
    return [standard](const LineRecord& r) -> host::Value { return r.hidden ? 0.0 : (r.size < 0 ? standard : r.size); };
}

host::Value HiddenOf(const LineRecord& r) { return r.hidden; }

// Sets a size on every line from `first` to `last`; 0 hides a line, any other size shows it again.
// The standard size needs no record: only lines that have one change, so a standard height set on every row of
// the sheet costs the rows that differ from it, not a million records.
void SetSizes(Lines& lines, int32_t first, int32_t last, double size, double standard) {
    if (size == standard) {
        for (auto it = lines.lower_bound(first); it != lines.end() && it->first <= last;) {
            it->second.size = -1;
            it->second.hidden = false;
            it = it->second.style == kDefaultStyle ? lines.erase(it) : std::next(it);
        }
        return;
    }
    for (int32_t i = first; i <= last; ++i) {
        LineRecord& r = lines[i];
        if (size == 0) {
            r.hidden = true;
        } else {
            r.size = size;
            r.fitted = false;
            r.hidden = false;
        }
    }
}

}  // namespace

host::Value SimRange::ColumnWidth() {
    SheetData& sheet = Sheet();
    std::optional<host::Value> seen;
    for (const Area& a : areas_)
        if (Uniform(sheet.columns, a.left, a.right, sheet.standard_width, SizeOf(sheet.standard_width), seen).IsEmpty())
            return {};
    return *seen;
}

void SimRange::SetColumnWidth(double width) {
    SheetData& sheet = Sheet();
    if (width < 0 || width > kMaxColumnWidth)
        throw host::MethodFailed("Unable to set the ColumnWidth property of the Range class");
    CheckFormattable(sheet, "ColumnWidth property of the Range class");
    for (const Area& a : areas_) SetSizes(sheet.columns, a.left, a.right, width, kStandardColumnWidth);
    sheet.book->MarkChanged();
}

host::Value SimRange::RowHeight() {
    SheetData& sheet = Sheet();
    std::optional<host::Value> seen;
    for (const Area& a : areas_)
        if (Uniform(sheet.rows, a.top, a.bottom, sheet.standard_height, SizeOf(sheet.standard_height), seen).IsEmpty())
            return {};
    return *seen;
}

void SimRange::SetRowHeight(double height) {
    SheetData& sheet = Sheet();
    if (height < 0 || height > kMaxRowHeight)
        throw host::MethodFailed("Unable to set the RowHeight property of the Range class");
    CheckFormattable(sheet, "RowHeight property of the Range class");
    for (const Area& a : areas_) SetSizes(sheet.rows, a.top, a.bottom, height, kStandardRowHeight);
    sheet.book->MarkChanged();
}

// Hidden belongs to whole rows or whole columns; a range of all cells counts as its rows.
host::Value SimRange::Hidden() {
    SheetData& sheet = Sheet();
    std::optional<host::Value> seen;
    for (const Area& a : areas_) {
        host::Value v;
        if (a.WholeRows(Grid())) {
            v = Uniform(sheet.rows, a.top, a.bottom, false, HiddenOf, seen);
        } else if (a.WholeColumns(Grid())) {
            v = Uniform(sheet.columns, a.left, a.right, false, HiddenOf, seen);
        } else {
            throw host::MethodFailed("Unable to get the Hidden property of the Range class");
        }
        if (v.IsEmpty()) return {};
    }
    return *seen;
}

void SimRange::SetHidden(bool hidden) {
    SheetData& sheet = Sheet();
    for (const Area& a : areas_)
        if (!a.WholeRows(Grid()) && !a.WholeColumns(Grid()))
            throw host::MethodFailed("Unable to set the Hidden property of the Range class");
    CheckFormattable(sheet, "Hidden property of the Range class");
    for (const Area& a : areas_) {
        bool rows = a.WholeRows(Grid());
        Lines& lines = rows ? sheet.rows : sheet.columns;
        int32_t first = rows ? a.top : a.left, last = rows ? a.bottom : a.right;
        if (hidden) {
            for (int32_t i = first; i <= last; ++i) lines[i].hidden = true;
        } else {
            for (auto it = lines.lower_bound(first); it != lines.end() && it->first <= last; ++it)
                it->second.hidden = false;
        }
    }
    sheet.book->MarkChanged();
}

double SimRange::Left() { return ColumnLeft(Sheet(), First().left); }

double SimRange::Top() { return RowTop(Sheet(), First().top); }

double SimRange::Width() {
    SheetData& sheet = Sheet();
    return ColumnLeft(sheet, First().right + 1) - ColumnLeft(sheet, First().left);
}

double SimRange::Height() {
    SheetData& sheet = Sheet();
    return RowTop(sheet, First().bottom + 1) - RowTop(sheet, First().top);
}

}  // namespace sim
