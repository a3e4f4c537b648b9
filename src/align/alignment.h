// The alignment of two sheets' rows and columns, over grids of value ids (no host, no add-in): which row and
// column of the first sheet stands for which of the second, and which are only in one of them.
//
// Columns are paired first by their headers and the values they hold; rows then by fingerprints over the
// paired columns (unique rows and values unique within a column anchor first), gaps between anchors by
// similarity (the share of equal cells); columns are paired again by how often their cells agree across the
// paired rows, and rows again when that changed the columns. Work grows with the filled cells on realistic
// tables; on adversarial ones a gap too large for the bounded programme is paired by position, and the
// alignment says so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "align/grid.h"
#include "align/sequence.h"

namespace align {

struct Options {
    // Key columns of the first sheet (0-based): rows pair only where their keys agree, as records by their
    // identity; rows whose key the other sheet lacks are inserted or deleted.
    std::vector<std::uint32_t> key_columns;
    // Rows pair at this share of equal cells or more; columns at this share of agreeing cells.
    double row_threshold = 0.5;
    double column_threshold = 0.4;
    // Largest gap paired by similarity, in cell comparisons; larger gaps without anchors go by position.
    double gap_budget = 2e7;
    int max_rounds = 3;
};

struct Alignment {
    std::vector<Pair> rows;                 // sheet-1 row a and sheet-2 row b (0-based), or a row only one sheet has
    std::vector<Pair> columns;              // likewise for columns
    std::uint64_t rows_by_position = 0;     // rows paired by position after a gap exceeded the budget
    std::uint64_t columns_by_position = 0;  // likewise for columns
    bool by_position = false;               // everything by position, on request
    std::vector<std::uint32_t> keys_used;   // the key columns that had a partner column and keyed the rows
};

Alignment Align(const Grid& a, const Grid& b, const Options& options = {});

// Rows and columns by position, as a comparison without alignment sees them.
Alignment AlignByPosition(const Grid& a, const Grid& b);

}  // namespace align
