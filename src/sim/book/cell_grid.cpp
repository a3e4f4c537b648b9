#include "sim/book/cell_grid.h"

#include <algorithm>

namespace sim {

CellGrid::Row::const_iterator CellGrid::LowerBound(const Row& row, int32_t column) {
    return std::lower_bound(row.begin(), row.end(), column, [](const Cell& c, int32_t col) { return c.column < col; });
}

CellGrid::Row::iterator CellGrid::LowerBound(Row& row, int32_t column) {
    return std::lower_bound(row.begin(), row.end(), column, [](const Cell& c, int32_t col) { return c.column < col; });
}

const Cell* CellGrid::Find(int32_t row, int32_t column) const {
    auto it = rows_.find(row);
    if (it == rows_.end()) return nullptr;
    auto c = LowerBound(it->second, column);
    return c != it->second.end() && c->column == column ? &*c : nullptr;
}

Cell* CellGrid::Find(int32_t row, int32_t column) {
    return const_cast<Cell*>(static_cast<const CellGrid*>(this)->Find(row, column));
}

Cell& CellGrid::Touch(int32_t row, int32_t column) {
    auto& cells = rows_[row];
    auto c = LowerBound(cells, column);
    if (c != cells.end() && c->column == column) return *c;
    Cell fresh;
    fresh.column = column;
    return *cells.insert(c, std::move(fresh));
}

void CellGrid::Erase(int32_t row, int32_t column) {
    auto it = rows_.find(row);
    if (it == rows_.end()) return;
    auto c = LowerBound(it->second, column);
    if (c != it->second.end() && c->column == column) it->second.erase(c);
    if (it->second.empty()) rows_.erase(it);
}

std::optional<Area> CellGrid::Bounds() const {
    if (rows_.empty()) return std::nullopt;
    Area a{rows_.begin()->first, INT32_MAX, rows_.rbegin()->first, 0};
    for (const auto& [row, cells] : rows_) {
        a.left = std::min(a.left, cells.front().column);
        a.right = std::max(a.right, cells.back().column);
    }
    return a;
}

size_t CellGrid::CellCount() const {
    size_t n = 0;
    for (const auto& [row, cells] : rows_) n += cells.size();
    return n;
}

}  // namespace sim
