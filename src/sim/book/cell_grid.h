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
    using Row = std::vector<Cell>;
    using Rows = std::map<int32_t, Row>;

public:
    // What a lookup remembers of the rows it found last (see FindRow). The grid keeps one for its own lookups;
    // a reader on another thread, which must not touch that one, brings its own. A hint holds while no row is
    // erased.
    class RowHint {
    public:
        RowHint() = default;
        // A copied or moved grid starts without one.
        RowHint(const RowHint&) {}
        RowHint(RowHint&& from) noexcept { from.Clear(); }
        RowHint& operator=(const RowHint&) {
            Clear();
            return *this;
        }
        RowHint& operator=(RowHint&& from) noexcept {
            Clear();
            from.Clear();
            return *this;
        }
        void Clear() { last_.cells = previous_.cells = nullptr; }

    private:
        friend class CellGrid;
        struct LastRow {
            int32_t row = 0;
            Row* cells = nullptr;
            Rows::iterator at;  // its node, for the row after it (valid while `cells` is set)
        };
        LastRow last_;
        // The row found before the last one: a formula of one row that also reads a fixed cell elsewhere (a
        // marker cell, a prefix cell at the top) goes back and forth between two rows.
        LastRow previous_;
    };

    // Formulas look cells up one at a time, millions of times: the lookup is inline.
    const Cell* Find(int32_t row, int32_t column) const { return Find(row, column, hint_); }
    // The same remembering in `hint` instead of the grid: for readers on other threads while no one writes.
    const Cell* Find(int32_t row, int32_t column, RowHint& hint) const {
        const Row* cells = FindRow(row, hint);
        if (!cells || cells->empty()) return nullptr;
        // A row filled without gaps holds the cell where its column says: one look instead of a search.
        size_t guess = static_cast<size_t>(column) - static_cast<size_t>(cells->front().column);
        if (guess < cells->size() && (*cells)[guess].column == column) return &(*cells)[guess];
        auto c = LowerBound(*cells, column);
        return c != cells->end() && c->column == column ? &*c : nullptr;
    }
    Cell* Find(int32_t row, int32_t column) {
        return const_cast<Cell*>(static_cast<const CellGrid*>(this)->Find(row, column));
    }
    // The cell, created empty when missing.
    Cell& Touch(int32_t row, int32_t column);
    // The cell, created empty, for cells that arrive in row order, left to right (as a file lists them): the next
    // one after the last cell goes to the end without a search. `row_cells`, when known, is how many cells the
    // row will hold, so its storage is allocated once and without slack. A cell out of order goes where it belongs.
    Cell& Append(int32_t row, int32_t column, size_t row_cells = 0);
    void Erase(int32_t row, int32_t column);

    // Calls f(row, cell) for each cell inside the area, row by row, left to right.
    template <class F> void ForEach(const Area& area, F&& f) const { ForEach(area, std::forward<F>(f), hint_); }
    template <class F> void ForEach(const Area& area, F&& f, RowHint& hint) const {
        if (area.top == area.bottom) {
            // One row (a cell written, a row read): found as lookups find it, without a search from the top.
            const Row* cells = FindRow(area.top, hint);
            if (!cells) return;
            for (auto c = LowerBound(*cells, area.left); c != cells->end() && c->column <= area.right; ++c)
                f(area.top, *c);
            return;
        }
        for (auto it = rows_.lower_bound(area.top); it != rows_.end() && it->first <= area.bottom; ++it) {
            const auto& cells = it->second;
            for (auto c = LowerBound(cells, area.left); c != cells.end() && c->column <= area.right; ++c)
                f(it->first, *c);
        }
    }

    // Calls f(row, cell) for each cell inside the area; f may change the cell. Cells left blank afterwards
    // (no contents, default format) are removed.
    template <class F> void Update(const Area& area, F&& f) {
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
            if (cells.empty()) {
                Forget();
                it = rows_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Calls f(row, cell, fresh) for each cell of the area, row by row, left to right, making the cells that are
    // missing first (fresh: empty, with their column set). f must leave every cell filled. Each row is found
    // once, walking down from the area's top, and its missing cells go in at once: a block written over cells
    // that hold nothing yet costs no lookup per cell.
    template <class F> void Fill(const Area& area, F&& f) {
        const auto width = static_cast<size_t>(area.right - area.left + 1);
        std::vector<bool> fresh;  // of a row the area meets in part
        // The first row at or below the one being filled: new rows go in before it, and it is never advanced
        // from the last row (a climb up the tree).
        auto next = rows_.lower_bound(area.top);
        for (int32_t r = area.top; r <= area.bottom; ++r) {
            auto it = next != rows_.end() && next->first == r ? next++ : rows_.emplace_hint(next, r, Row{});
            Row& cells = it->second;
            const auto at = static_cast<size_t>(LowerBound(cells, area.left) - cells.begin());
            size_t had = 0;
            while (at + had < cells.size() && cells[at + had].column <= area.right) ++had;
            if (had == 0) {
                MakeCells(cells, at, area.left, width);
            } else if (had < width) {
                fresh.assign(width, true);
                for (size_t k = 0; k < had; ++k) fresh[static_cast<size_t>(cells[at + k].column - area.left)] = false;
                MergeCells(cells, at, had, area.left, width, fresh);
            }
            try {
                for (size_t k = 0; k < width; ++k) f(r, cells[at + k], had == 0 || (had < width && fresh[k]));
            } catch (...) {
                Update(area, [](int32_t, Cell&) {});  // no cell made here stays blank
                throw;
            }
        }
    }

    // A copy of the grid in which f(row, cell) has changed each cell (it may); cells left blank are dropped. One
    // pass that builds the rows in order, each row's storage allocated once at its size: copying the grid and then
    // updating every cell of it walks the cells twice and looks each row up again.
    template <class F> CellGrid CopyWith(F&& f) const {
        CellGrid copy;
        for (const auto& [row, cells] : rows_) {
            Row out;
            out.reserve(cells.size());
            for (const Cell& c : cells) {
                Cell& made = out.emplace_back(c);
                f(row, made);
                if (made.IsBlank()) out.pop_back();
            }
            if (!out.empty()) copy.rows_.emplace_hint(copy.rows_.end(), row, std::move(out));
        }
        return copy;
    }

    // While it lives, a row that must grow to take a cell gets room for `width` more cells at once: a block of
    // that many columns written cell by cell costs one allocation per row and leaves no slack, where growing step
    // by step would copy the row several times and leave up to half of it unused. Up to 256 columns.
    class BlockWrite {
    public:
        BlockWrite(CellGrid& grid, size_t width) : grid_(grid), before_(grid.block_width_) {
            grid.block_width_ = width;
        }
        ~BlockWrite() { grid_.block_width_ = before_; }
        BlockWrite(const BlockWrite&) = delete;
        BlockWrite& operator=(const BlockWrite&) = delete;

    private:
        CellGrid& grid_;
        size_t before_;
    };

    // The smallest rectangle holding every cell; nothing for an empty grid.
    std::optional<Area> Bounds() const;
    size_t CellCount() const;
    bool Empty() const { return rows_.empty(); }

private:
    static Row::const_iterator LowerBound(const Row& row, int32_t column) {
        return std::lower_bound(row.begin(), row.end(), column,
                                [](const Cell& c, int32_t col) { return c.column < col; });
    }
    static Row::iterator LowerBound(Row& row, int32_t column) {
        return std::lower_bound(row.begin(), row.end(), column,
                                [](const Cell& c, int32_t col) { return c.column < col; });
    }

    // Puts `width` empty cells for the columns from `left` on at index `at` of a row that has none of them.
    static void MakeCells(Row& cells, size_t at, int32_t left, size_t width);
    // Puts empty cells for the columns from `left` on where `fresh` says, among the `had` cells the row holds
    // there from index `at` on.
    static void MergeCells(Row& cells, size_t at, size_t had, int32_t left, size_t width,
                           const std::vector<bool>& fresh);

    // The row the last lookup found: formulas and block reads visit the cells of a row one after another, and a
    // map search per cell costs more than the rest of the visit. Map nodes stay put, so the pointer holds until
    // the row is erased.
    Row* FindRow(int32_t row) const { return FindRow(row, hint_); }
    Row* FindRow(int32_t row, RowHint& hint) const {
        return hint.last_.cells && hint.last_.row == row ? hint.last_.cells : FindOtherRow(row, hint);
    }
    // Also finds the row after the last one without a search: a walk down a column, or a formula read row by
    // row, asks for the rows in order, and a search down a tree of many rows waits on memory at every step.
    Row* FindOtherRow(int32_t row, RowHint& hint) const;
    static void Remember(Rows::iterator it, RowHint& hint) {
        if (hint.last_.cells) hint.previous_ = hint.last_;
        hint.last_.row = it->first;
        hint.last_.cells = &it->second;
        hint.last_.at = it;
    }
    void Remember(Rows::iterator it) const { Remember(it, hint_); }
    void Forget() const { hint_.Clear(); }

    Rows rows_;
    mutable RowHint hint_;
    size_t block_width_ = 0;  // see BlockWrite
};

}  // namespace sim
