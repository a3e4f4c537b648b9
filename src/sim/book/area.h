// Cell coordinates and rectangles of the embedded host's grid (1-based, as the host counts).
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

namespace sim {

struct CellPos {
    int32_t row = 1;
    int32_t column = 1;
    auto operator<=>(const CellPos&) const = default;
};

// The grid of a sheet: its last row and column. It follows the host version (see Settings::Grid).
struct GridSize {
    int32_t rows = 1048576;
    int32_t columns = 16384;
    bool operator==(const GridSize&) const = default;
};

// A rectangle of cells, both corners inclusive.
struct Area {
    int32_t top = 1;
    int32_t left = 1;
    int32_t bottom = 1;
    int32_t right = 1;

    static Area Cell(int32_t row, int32_t column) { return {row, column, row, column}; }

    int32_t Rows() const { return bottom - top + 1; }
    int32_t Columns() const { return right - left + 1; }
    long long Count() const { return static_cast<long long>(Rows()) * Columns(); }
    bool IsCell() const { return top == bottom && left == right; }
    bool Contains(int32_t row, int32_t column) const {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
    bool Contains(const Area& a) const {
        return a.top >= top && a.bottom <= bottom && a.left >= left && a.right <= right;
    }
    bool WholeRows(const GridSize& g) const { return left == 1 && right == g.columns; }
    bool WholeColumns(const GridSize& g) const { return top == 1 && bottom == g.rows; }
    bool Fits(const GridSize& g) const {
        return top >= 1 && left >= 1 && bottom <= g.rows && right <= g.columns && top <= bottom && left <= right;
    }
    bool operator==(const Area&) const = default;
};

inline std::optional<Area> Intersection(const Area& a, const Area& b) {
    Area r{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom), std::min(a.right, b.right)};
    if (r.top > r.bottom || r.left > r.right) return std::nullopt;
    return r;
}

}  // namespace sim
