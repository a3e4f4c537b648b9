// A sheet's cells as the aligner sees them: rows of (column, value id) pairs, sparse, row by row. A value id
// stands for one class of equal values (the caller decides what "equal" means; a 64-bit fingerprint of the
// value serves, two unequal values sharing one about once in 10^7 runs of a million distinct values); 0 is
// the empty cell and is never stored.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace align {

using ValueId = std::uint64_t;
inline constexpr ValueId kEmpty = 0;

struct GridCell {
    std::uint32_t column = 0;  // 0-based
    ValueId value = kEmpty;
};

class Grid {
public:
    Grid() = default;

    std::uint32_t Rows() const { return rows_; }
    std::uint32_t Columns() const { return columns_; }
    std::size_t FilledCells() const { return cells_.size(); }
    // The filled cells of a row, by column.
    std::span<const GridCell> Row(std::uint32_t row) const {
        return {cells_.data() + starts_[row], cells_.data() + starts_[row + 1]};
    }
    // The value at a cell, kEmpty when it holds none (a search in the row).
    ValueId At(std::uint32_t row, std::uint32_t column) const;

private:
    friend class GridBuilder;
    std::uint32_t rows_ = 0, columns_ = 0;
    std::vector<std::uint32_t> starts_{0};  // rows_ + 1 offsets into cells_
    std::vector<GridCell> cells_;
};

// Collects cells in any order (a sheet read area by area), then builds the grid. A cell given twice keeps the
// last value; empty values are dropped.
class GridBuilder {
public:
    // The grid's extent: at least this many rows and columns, even where the last ones are empty.
    GridBuilder(std::uint32_t rows = 0, std::uint32_t columns = 0) : rows_(rows), columns_(columns) {}
    void Add(std::uint32_t row, std::uint32_t column, ValueId value);
    Grid Build();

private:
    struct Entry {
        std::uint32_t row, column;
        ValueId value;
        std::uint32_t order;
    };
    std::uint32_t rows_, columns_;
    std::vector<Entry> entries_;
};

// A dense table of ids, row by row (tests and benchmarks write small grids this way).
Grid GridFromRows(const std::vector<std::vector<ValueId>>& rows);

}  // namespace align
