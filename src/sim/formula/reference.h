// Cell references as formulas hold them: coordinates that are absolute or relative to the formula's cell,
// and the grid they live in.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sim::formula {

// Size of a worksheet's grid: 1,048,576 x 16,384 from version 12 on, 65,536 x 256 before.
struct GridSize {
    long rows = 1048576;
    long columns = 16384;
    bool operator==(const GridSize&) const = default;
};

// An opaque handle to a worksheet of the workspace. The workspace decides what it points to.
struct SheetId {
    const void* handle = nullptr;
    explicit operator bool() const { return handle != nullptr; }
    bool operator==(const SheetId&) const = default;
};

// A rectangle of cells, 1-based and inclusive.
struct Rect {
    long top = 1;
    long left = 1;
    long bottom = 1;
    long right = 1;
    long Rows() const { return bottom - top + 1; }
    long Columns() const { return right - left + 1; }
    long long Cells() const { return static_cast<long long>(Rows()) * Columns(); }
    bool Contains(long row, long col) const { return row >= top && row <= bottom && col >= left && col <= right; }
    bool operator==(const Rect&) const = default;
};

std::optional<Rect> Intersect(const Rect& a, const Rect& b);

// A rectangle on a sheet: what a reference evaluates to.
struct Area {
    SheetId sheet;
    Rect rect;
    bool operator==(const Area&) const = default;
};

// One coordinate of a reference. A relative one holds the offset from the formula's cell, an absolute one the
// 1-based row or column number.
struct Coord {
    long value = 0;
    bool absolute = false;
    bool operator==(const Coord&) const = default;
};

// Resolves a coordinate against the formula's cell. Relative coordinates that leave the grid wrap around when
// `wrap` is set (as conditional formats and names read them) and give nullopt otherwise.
inline std::optional<long> Resolve(const Coord& c, long base, long limit, bool wrap) {
    if (c.absolute) {
        if (c.value < 1 || c.value > limit) return std::nullopt;
        return c.value;
    }
    long v = base + c.value;
    if (v >= 1 && v <= limit) return v;
    if (!wrap) return std::nullopt;
    v = (v - 1) % limit;
    if (v < 0) v += limit;
    return v + 1;
}

// "$A$1", "A1", "$A1"... of one cell; "R1C1" forms are written by the printer.
std::string CellAddressA1(long row, long col, bool row_abs = true, bool col_abs = true);
// "$A$1:$B$2", "$A:$B" for whole columns, "$1:$2" for whole rows, as the host writes a rectangle.
std::string RectAddressA1(const Rect& rect, const GridSize& grid, bool row_abs = true, bool col_abs = true);
// Column letters and the quoting of sheet and book names: host/reference_text.h.

}  // namespace sim::formula

template <> struct std::hash<sim::formula::SheetId> {
    size_t operator()(const sim::formula::SheetId& s) const noexcept { return std::hash<const void*>()(s.handle); }
};
