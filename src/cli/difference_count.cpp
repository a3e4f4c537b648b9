#include "cli/difference_count.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "cli/filled_cells.h"

namespace cli {

namespace {

using Offset = std::pair<long, long>;  // rows and columns from the range's first cell

// Offsets of the cells of the range that hold a constant or a formula, appended to `into` area by area, each
// area's cells row by row. `runs` gets the end of each area's cells.
void AddFilledCells(const host::Ref<host::Range>& range, std::vector<Offset>& into, std::vector<std::size_t>& runs,
                    long max_rows, long max_columns) {
    const long top = range->Row(), left = range->Column();
    for (const FilledArea& area : FilledAreas(range)) {
        const long row0 = area.row - top, column0 = area.column - left;
        for (long r = 0; r < area.rows; ++r)
            for (long c = 0; c < area.columns; ++c)
                if (row0 + r >= 0 && column0 + c >= 0 && row0 + r < max_rows && column0 + c < max_columns)
                    into.emplace_back(row0 + r, column0 + c);
        runs.push_back(into.size());
    }
}

// Sorts the cells and drops the second of a cell found twice. Each area's cells are in order already: the areas
// (a sheet's columns may come as areas of their own, and both sides' areas follow each other) are merged two by
// two, as a merge sort's last rounds, instead of sorting the cells afresh.
void SortUnique(std::vector<Offset>& cells, std::vector<std::size_t> runs) {
    std::vector<std::size_t> starts{0};
    for (std::size_t end : runs)
        if (end > starts.back()) starts.push_back(end);
    // starts: the first cell of each run and, last, the end of the cells.
    while (starts.size() > 2) {
        std::vector<std::size_t> merged{0};
        for (std::size_t k = 0; k + 1 < starts.size(); k += 2) {
            const std::size_t middle = starts[k + 1];
            const std::size_t end = k + 2 < starts.size() ? starts[k + 2] : middle;
            std::inplace_merge(cells.begin() + static_cast<std::ptrdiff_t>(starts[k]),
                               cells.begin() + static_cast<std::ptrdiff_t>(middle),
                               cells.begin() + static_cast<std::ptrdiff_t>(end));
            merged.push_back(end);
        }
        starts = std::move(merged);
    }
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
}

bool IsMarkerCell(const host::Ref<host::Range>& cell) {
    auto comment = cell->Comment();
    return comment && comment->Text().rfind("quorlex-", 0) == 0;
}

bool Shows(const host::Ref<host::Range>& cell, long colour) {
    auto interior = cell->DisplayFormat()->Interior();
    auto pattern = interior->Pattern();
    if (pattern.IsNumber() && pattern.Number() == host::xlNone) return false;
    auto index = interior->ColorIndex();
    return index.IsNumber() && static_cast<long>(index.Number()) == colour;
}

}  // namespace

namespace {

// The offsets of the cells filled in either range, within rows x columns, sorted, each once.
std::vector<Offset> FilledInEither(const host::Ref<host::Range>& a, const host::Ref<host::Range>& b, long rows,
                                   long columns) {
    std::vector<Offset> cells;
    std::vector<std::size_t> runs;
    AddFilledCells(a, cells, runs, rows, columns);
    AddFilledCells(b, cells, runs, rows, columns);
    SortUnique(cells, runs);
    return cells;
}

// How many of the cells (offsets within the marked range's size) show the marked range's difference colour.
long CountShown(const host::Ref<host::Range>& marked, const std::vector<Offset>& cells) {
    auto conditions = marked->Cells(1, 1)->FormatConditions();
    if (conditions->Count() == 0) return 0;
    auto colour_value = conditions->Item(1)->Interior()->ColorIndex();
    if (!colour_value.IsNumber()) return 0;
    const long colour = static_cast<long>(colour_value.Number());
    const long rows = marked->RowsCount(), columns = marked->ColumnsCount();
    long count = 0;
    for (const auto& [r, c] : cells) {
        if (r >= rows || c >= columns) continue;
        auto cell = marked->Cells(r + 1, c + 1);
        if (Shows(cell, colour) && !IsMarkerCell(cell)) ++count;
    }
    return count;
}

}  // namespace

long CountDifferingCells(const host::Ref<host::Range>& marked, const host::Ref<host::Range>& other) {
    // A cell filled on both sides is visited once; sorted, the cells are visited row by row as they lie.
    return CountShown(marked, FilledInEither(marked, other, marked->RowsCount(), marked->ColumnsCount()));
}

DifferingCells CountDifferingCellsBothWays(const host::Ref<host::Range>& a, const host::Ref<host::Range>& b) {
    // The filled cells are found once for both counts, within the larger of the two sizes.
    const auto cells =
        FilledInEither(a, b, std::max(a->RowsCount(), b->RowsCount()), std::max(a->ColumnsCount(), b->ColumnsCount()));
    return DifferingCells{CountShown(a, cells), CountShown(b, cells)};
}

}  // namespace cli
