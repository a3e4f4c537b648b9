// The sparse cell store of a sheet: rows that hold cells, each a column-sorted vector of its cells.
// Walking a rectangle costs the filled rows and cells inside it, never its area.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "sim/book/area.h"
#include "sim/book/cell.h"

namespace sim {

class CellGrid {
public:
    const Cell* Find(int32_t row, int32_t column) const;
    Cell* Find(int32_t row, int32_t column);
    // The cell, created empty when missing.
    Cell& Touch(int32_t row, int32_t column);
    void Erase(int32_t row, int32_t column);

    // Calls f(row, cell) for each cell inside the area, row by row, left to right.
    template <class F>
    void ForEach(const Area& area, F&& f) const {
        for (auto it = rows_.lower_bound(area.top); it != rows_.end() && it->first <= area.bottom; ++it) {
            const auto& cells = it->second;
            for (auto c = LowerBound(cells, area.left); c != cells.end() && c->column <= area.right; ++c) f(it->first, *c);
        }
    }

    // Calls f(row, cell) for each cell inside the area; f may change the cell. Cells left blank afterwards
    // (no contents, default format) are removed.
    template <class F>
    void Update(const Area& area, F&& f) {
        for (auto it = rows_.lower_bound(area.top); it != rows_.end() && it->first <= area.bottom;) {
            auto& cells = it->second;
            auto first = LowerBound(cells, area.left);
            auto last = first;
            while (last != cells.end() && last->column <= area.right) {
                f(it->first, *last);
                ++last;
            }
            auto keep_end = std::remove_if(first, last, [](const Cell& c) { return c.IsBlank(); });
            cells.erase(keep_end, last);
            it = cells.empty() ? rows_.erase(it) : std::next(it);
        }
    }

    // The smallest rectangle holding every cell; nothing for an empty grid.
    std::optional<Area> Bounds() const;
    size_t CellCount() const;
    bool Empty() const { return rows_.empty(); }

private:
    using Row = std::vector<Cell>;
    static Row::const_iterator LowerBound(const Row& row, int32_t column);
    static Row::iterator LowerBound(Row& row, int32_t column);

    std::map<int32_t, Row> rows_;
};

}  // namespace sim
