#include "align/rows.h"

#include <algorithm>

#include "align/hashing.h"

namespace align {

namespace {

// Which column pair each column of a sheet is in, or kNone.
std::vector<std::int64_t> PairOfColumn(std::uint32_t columns, const std::vector<Pair>& pairs, bool first) {
    std::vector<std::int64_t> out(columns, kNone);
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const std::int64_t column = first ? pairs[k].a : pairs[k].b;
        if (pairs[k].a != kNone && pairs[k].b != kNone && column < static_cast<std::int64_t>(columns))
            out[static_cast<std::size_t>(column)] = static_cast<std::int64_t>(k);
    }
    return out;
}

}  // namespace

RowEvidence::Projected RowEvidence::Project(const Grid& grid, const std::vector<std::int64_t>& pair_of_column,
                                            const std::vector<std::uint32_t>& keys) {
    Projected p;
    p.rows = grid.Rows();
    p.starts.reserve(p.rows + 1);
    p.starts.push_back(0);
    p.hashes.resize(p.rows);
    if (!keys.empty()) p.keys.resize(p.rows);
    for (std::uint32_t r = 0; r < p.rows; ++r) {
        std::uint64_t hash = 0x51A7;
        std::uint64_t key = 0x4B45;
        std::size_t k = 0;
        // Pairs keep the columns' order, so the projected cells come out by pair index.
        for (const GridCell& cell : grid.Row(r)) {
            const std::int64_t pair = pair_of_column[cell.column];
            if (pair == kNone) continue;
            const auto index = static_cast<std::uint32_t>(pair);
            p.cells.push_back({index, cell.value});
            hash = Combine(Combine(hash, index), cell.value);
            while (k < keys.size() && keys[k] < index) ++k;
            if (k < keys.size() && keys[k] == index) key = Combine(Combine(key, index), cell.value);
        }
        p.hashes[r] = hash;
        if (!keys.empty()) p.keys[r] = key;
        p.starts.push_back(static_cast<std::uint32_t>(p.cells.size()));
    }
    return p;
}

RowEvidence::RowEvidence(const Grid& a, const Grid& b, const std::vector<Pair>& columns,
                         std::vector<std::uint32_t> keys, double threshold)
    : threshold_(threshold) {
    std::sort(keys.begin(), keys.end());
    keyed_ = !keys.empty();
    a_ = Project(a, PairOfColumn(a.Columns(), columns, true), keys);
    b_ = Project(b, PairOfColumn(b.Columns(), columns, false), keys);
    if (keyed_) {
        // Keyed rows are records: the key is their identity, so anchors are unique keys.
        a_.hashes = a_.keys;
        b_.hashes = b_.keys;
    }
    const double rows = static_cast<double>(a_.rows) + b_.rows;
    cost_ = rows > 0 ? std::max(1.0, (static_cast<double>(a_.cells.size()) + b_.cells.size()) / rows) : 1.0;
}

double RowEvidence::Similarity(std::uint32_t i, std::uint32_t j) const {
    if (keyed_) return a_.keys[i] == b_.keys[j] ? 1.0 : 0.0;
    const GridCell* x = a_.cells.data() + a_.starts[i];
    const GridCell* x_end = a_.cells.data() + a_.starts[i + 1];
    const GridCell* y = b_.cells.data() + b_.starts[j];
    const GridCell* y_end = b_.cells.data() + b_.starts[j + 1];
    std::uint32_t equal = 0, filled = 0;
    while (x != x_end || y != y_end) {
        ++filled;
        if (y == y_end || (x != x_end && x->column < y->column)) {
            ++x;
        } else if (x == x_end || y->column < x->column) {
            ++y;
        } else {
            equal += x->value == y->value;
            ++x;
            ++y;
        }
    }
    if (filled == 0) return 1.0;
    const double similarity = static_cast<double>(equal) / filled;
    const bool sparse = a_.starts[i + 1] - a_.starts[i] <= 1 && b_.starts[j + 1] - b_.starts[j] <= 1;
    return sparse ? std::max(similarity, threshold_) : similarity;
}

void RowEvidence::Candidates(std::uint32_t a0, std::uint32_t a1, std::uint32_t b0, std::uint32_t b1,
                             std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const {
    if (keyed_) return;
    // Every (column, value) of the range, as one fingerprint, with its row and side; a value once in a column
    // on each side pairs its two rows.
    struct Seen {
        std::uint64_t key;
        std::uint32_t row;
        bool second;
    };
    std::vector<Seen> seen;
    seen.reserve(static_cast<std::size_t>(a_.starts[a1] - a_.starts[a0]) + (b_.starts[b1] - b_.starts[b0]));
    for (std::uint32_t r = a0; r < a1; ++r)
        for (std::uint32_t k = a_.starts[r]; k < a_.starts[r + 1]; ++k)
            seen.push_back({Combine(a_.cells[k].column, a_.cells[k].value), r, false});
    for (std::uint32_t r = b0; r < b1; ++r)
        for (std::uint32_t k = b_.starts[r]; k < b_.starts[r + 1]; ++k)
            seen.push_back({Combine(b_.cells[k].column, b_.cells[k].value), r, true});
    std::sort(seen.begin(), seen.end(),
              [](const Seen& x, const Seen& y) { return x.key != y.key ? x.key < y.key : x.second < y.second; });
    for (std::size_t s = 0; s < seen.size();) {
        std::size_t e = s + 1;
        while (e < seen.size() && seen[e].key == seen[s].key) ++e;
        if (e - s == 2 && !seen[s].second && seen[s + 1].second) out.emplace_back(seen[s].row, seen[s + 1].row);
        s = e;
    }
}

}  // namespace align
