#include "align/changes.h"

#include <algorithm>

namespace align {

namespace {

std::span<const GridCell> RowOf(const Grid& grid, std::int64_t row) {
    if (row < 0 || row >= static_cast<std::int64_t>(grid.Rows())) return {};
    return grid.Row(static_cast<std::uint32_t>(row));
}

}  // namespace

Changes ListChanges(const Grid& a, const Grid& b, const Alignment& alignment) {
    Changes out;
    // Each column's place among the column steps, for the paired ones.
    std::vector<std::int64_t> step_of_a, step_of_b;
    std::vector<std::uint32_t> column_a, column_b;  // of each paired step, by pair index
    for (const Pair& p : alignment.columns) {
        if (p.a == kNone) {
            out.inserted_columns.push_back(static_cast<std::uint32_t>(p.b));
            continue;
        }
        if (p.b == kNone) {
            out.deleted_columns.push_back(static_cast<std::uint32_t>(p.a));
            continue;
        }
        if (step_of_a.size() <= static_cast<std::size_t>(p.a)) step_of_a.resize(p.a + 1, kNone);
        if (step_of_b.size() <= static_cast<std::size_t>(p.b)) step_of_b.resize(p.b + 1, kNone);
        step_of_a[p.a] = static_cast<std::int64_t>(column_a.size());
        step_of_b[p.b] = static_cast<std::int64_t>(column_a.size());
        column_a.push_back(static_cast<std::uint32_t>(p.a));
        column_b.push_back(static_cast<std::uint32_t>(p.b));
    }
    auto pair_index = [](const std::vector<std::int64_t>& steps, std::uint32_t column) {
        return column < steps.size() ? steps[column] : kNone;
    };
    std::vector<ValueId> values_a(column_a.size(), kEmpty), values_b(column_a.size(), kEmpty);
    std::vector<std::uint32_t> touched;
    for (const Pair& p : alignment.rows) {
        if (p.a == kNone) {
            out.inserted_rows.push_back(static_cast<std::uint32_t>(p.b));
            continue;
        }
        if (p.b == kNone) {
            out.deleted_rows.push_back(static_cast<std::uint32_t>(p.a));
            continue;
        }
        // The two rows spread over the column pairs; only pairs touched by a filled cell are compared.
        touched.clear();
        for (const GridCell& cell : RowOf(a, p.a)) {
            const std::int64_t k = pair_index(step_of_a, cell.column);
            if (k == kNone) continue;
            values_a[k] = cell.value;
            touched.push_back(static_cast<std::uint32_t>(k));
        }
        for (const GridCell& cell : RowOf(b, p.b)) {
            const std::int64_t k = pair_index(step_of_b, cell.column);
            if (k == kNone) continue;
            values_b[k] = cell.value;
            touched.push_back(static_cast<std::uint32_t>(k));
        }
        std::sort(touched.begin(), touched.end());
        touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
        for (std::uint32_t k : touched) {
            if (values_a[k] != values_b[k])
                out.cells.push_back({static_cast<std::uint32_t>(p.a), column_a[k], static_cast<std::uint32_t>(p.b),
                                     column_b[k], values_a[k], values_b[k]});
            values_a[k] = values_b[k] = kEmpty;
        }
    }
    return out;
}

}  // namespace align
