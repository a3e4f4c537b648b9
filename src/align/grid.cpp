#include "align/grid.h"

#include <algorithm>

namespace align {

ValueId Grid::At(std::uint32_t row, std::uint32_t column) const {
    if (row >= rows_) return kEmpty;
    auto cells = Row(row);
    auto it = std::lower_bound(cells.begin(), cells.end(), column,
                               [](const GridCell& c, std::uint32_t col) { return c.column < col; });
    return it != cells.end() && it->column == column ? it->value : kEmpty;
}

void GridBuilder::Add(std::uint32_t row, std::uint32_t column, ValueId value) {
    rows_ = std::max(rows_, row + 1);
    columns_ = std::max(columns_, column + 1);
    entries_.push_back({row, column, value, static_cast<std::uint32_t>(entries_.size())});
}

Grid GridBuilder::Build() {
    std::sort(entries_.begin(), entries_.end(), [](const Entry& x, const Entry& y) {
        if (x.row != y.row) return x.row < y.row;
        if (x.column != y.column) return x.column < y.column;
        return x.order < y.order;
    });
    Grid grid;
    grid.rows_ = rows_;
    grid.columns_ = columns_;
    grid.starts_.assign(static_cast<std::size_t>(rows_) + 1, 0);
    grid.cells_.reserve(entries_.size());
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        const Entry& e = entries_[k];
        // Of a cell given twice, the last one given counts.
        if (k + 1 < entries_.size() && entries_[k + 1].row == e.row && entries_[k + 1].column == e.column) continue;
        if (e.value == kEmpty) continue;
        grid.cells_.push_back({e.column, e.value});
        ++grid.starts_[e.row + 1];
    }
    for (std::uint32_t r = 0; r < rows_; ++r) grid.starts_[r + 1] += grid.starts_[r];
    entries_.clear();
    entries_.shrink_to_fit();
    return grid;
}

Grid GridFromRows(const std::vector<std::vector<ValueId>>& rows) {
    std::uint32_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, static_cast<std::uint32_t>(row.size()));
    GridBuilder builder(static_cast<std::uint32_t>(rows.size()), columns);
    for (std::uint32_t r = 0; r < rows.size(); ++r)
        for (std::uint32_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] != kEmpty) builder.Add(r, c, rows[r][c]);
    return builder.Build();
}

}  // namespace align
