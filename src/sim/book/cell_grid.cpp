#include "sim/book/cell_grid.h"

#include <algorithm>
#include <utility>

namespace sim {

CellGrid::Row* CellGrid::FindOtherRow(int32_t row, RowHint& hint) const {
    auto& rows = const_cast<Rows&>(rows_);
    auto& last = hint.last_;
    auto& previous = hint.previous_;
    if (previous.cells && previous.row == row) {
        std::swap(last, previous);
        return last.cells;
    }
    if (last.cells && last.row < row) {
        auto next = std::next(last.at);
        if (next != rows.end() && next->first == row) {
            Remember(next, hint);
            return last.cells;
        }
    }
    auto it = rows.find(row);
    if (it == rows.end()) return nullptr;
    Remember(it, hint);
    return last.cells;
}

Cell& CellGrid::Touch(int32_t row, int32_t column) {
    Row* found = FindRow(row);
    if (!found) {
        Remember(rows_.try_emplace(row).first);
        found = hint_.last_.cells;
    }
    auto& cells = *found;
    auto c = LowerBound(cells, column);
    if (c != cells.end() && c->column == column) return *c;
    // Blocks wider than a table's usual width (whole rows, sparse values) grow the usual way.
    if (cells.size() == cells.capacity() && block_width_ > 1 && block_width_ <= 256) {
        auto at = c - cells.begin();
        cells.reserve(cells.size() + block_width_);
        c = cells.begin() + at;
    }
    Cell fresh;
    fresh.column = column;
    return *cells.insert(c, std::move(fresh));
}

Cell& CellGrid::Append(int32_t row, int32_t column, size_t row_cells) {
    if (!rows_.empty()) {
        auto& [last_row, cells] = *rows_.rbegin();
        if (last_row > row || (last_row == row && (cells.empty() || cells.back().column >= column)))
            return Touch(row, column);
        if (last_row == row) {
            Cell& cell = cells.emplace_back();
            cell.column = column;
            return cell;
        }
    }
    auto it = rows_.emplace_hint(rows_.end(), row, Row{});
    if (row_cells) it->second.reserve(row_cells);
    Cell& cell = it->second.emplace_back();
    cell.column = column;
    return cell;
}

void CellGrid::MakeCells(Row& cells, size_t at, int32_t left, size_t width) {
    if (at == cells.size()) {
        // A new row is sized once; a row that grows keeps growing by at least doubling.
        if (cells.capacity() - cells.size() < width) cells.reserve(cells.size() + std::max(cells.size(), width));
        cells.resize(at + width);
    } else {
        cells.insert(cells.begin() + static_cast<ptrdiff_t>(at), width, Cell{});
    }
    for (size_t k = 0; k < width; ++k) cells[at + k].column = left + static_cast<int32_t>(k);
}

void CellGrid::MergeCells(Row& cells, size_t at, size_t had, int32_t left, size_t width,
                          const std::vector<bool>& fresh) {
    Row merged;
    merged.reserve(cells.size() - had + width);
    auto from = std::make_move_iterator(cells.begin());
    merged.insert(merged.end(), from, from + static_cast<ptrdiff_t>(at));
    size_t next = at;
    for (size_t k = 0; k < width; ++k) {
        if (fresh[k]) {
            merged.emplace_back().column = left + static_cast<int32_t>(k);
        } else {
            merged.push_back(std::move(cells[next++]));
        }
    }
    merged.insert(merged.end(), from + static_cast<ptrdiff_t>(next), std::make_move_iterator(cells.end()));
    cells.swap(merged);
}

void CellGrid::Erase(int32_t row, int32_t column) {
    auto it = rows_.find(row);
    if (it == rows_.end()) return;
    auto c = LowerBound(it->second, column);
    if (c != it->second.end() && c->column == column) it->second.erase(c);
    if (it->second.empty()) {
        Forget();
        rows_.erase(it);
    }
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
