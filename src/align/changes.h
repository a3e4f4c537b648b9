// What an alignment of two sheets shows: rows and columns only one sheet has, and the cells of paired rows and
// columns whose values differ.
#pragma once

#include <cstdint>
#include <vector>

#include "align/alignment.h"
#include "align/grid.h"

namespace align {

struct CellChange {
    std::uint32_t row_a = 0, column_a = 0;  // 0-based
    std::uint32_t row_b = 0, column_b = 0;
    ValueId value_a = kEmpty, value_b = kEmpty;
};

struct Changes {
    std::vector<std::uint32_t> deleted_rows;      // rows only the first sheet has
    std::vector<std::uint32_t> inserted_rows;     // rows only the second sheet has
    std::vector<std::uint32_t> deleted_columns;   // columns only the first sheet has
    std::vector<std::uint32_t> inserted_columns;  // columns only the second sheet has
    std::vector<CellChange> cells;                // in the order of the aligned rows, then columns

    bool Empty() const {
        return deleted_rows.empty() && inserted_rows.empty() && deleted_columns.empty() && inserted_columns.empty() &&
               cells.empty();
    }
};

// Rows and columns past a grid's end (a comparison by position) count as empty.
Changes ListChanges(const Grid& a, const Grid& b, const Alignment& alignment);

}  // namespace align
