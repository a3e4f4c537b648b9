#include "align/rows.h"

#include <algorithm>

#include "align/hashing.h"

namespace align {

namespace {

// (column pair, value) fingerprints gathered for anchoring at most this many at a time.
constexpr std::size_t kGatheredCells = 1 << 20;

}  // namespace

RowEvidence::Side RowEvidence::Project(const Grid& grid, const std::vector<Pair>& pairs, bool first,
                                       const std::vector<std::uint32_t>& keys) {
    Side side;
    side.grid = &grid;
    side.pair_of_column.assign(grid.Columns(), kNone);
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const std::int64_t column = first ? pairs[k].a : pairs[k].b;
        if (pairs[k].a != kNone && pairs[k].b != kNone && column < static_cast<std::int64_t>(grid.Columns()))
            side.pair_of_column[static_cast<std::size_t>(column)] = static_cast<std::int64_t>(k);
    }
    side.hashes.resize(grid.Rows());
    if (!keys.empty()) side.keys.resize(grid.Rows());
    for (std::uint32_t r = 0; r < grid.Rows(); ++r) {
        std::uint64_t hash = 0x51A7, key = 0x4B45;
        std::size_t k = 0;
        // Pairs keep the columns' order, so a row's paired cells come by pair index.
        for (const GridCell& cell : grid.Row(r)) {
            const std::int64_t pair = side.PairOf(cell.column);
            if (pair == kNone) continue;
            const auto index = static_cast<std::uint32_t>(pair);
            hash = Combine(Combine(hash, index), cell.value);
            while (k < keys.size() && keys[k] < index) ++k;
            if (k < keys.size() && keys[k] == index) key = Combine(Combine(key, index), cell.value);
        }
        side.hashes[r] = hash;
        if (!keys.empty()) side.keys[r] = key;
    }
    return side;
}

RowEvidence::RowEvidence(const Grid& a, const Grid& b, const std::vector<Pair>& columns,
                         std::vector<std::uint32_t> keys, double threshold)
    : pairs_(columns.size()), threshold_(threshold) {
    std::sort(keys.begin(), keys.end());
    keyed_ = !keys.empty();
    a_ = Project(a, columns, true, keys);
    b_ = Project(b, columns, false, keys);
    if (keyed_) {
        // Keyed rows are records: the key is their identity, so anchors are unique keys.
        a_.hashes = a_.keys;
        b_.hashes = b_.keys;
    }
    const double rows = static_cast<double>(a.Rows()) + b.Rows();
    cost_ = rows > 0 ? std::max(1.0, (static_cast<double>(a.FilledCells()) + b.FilledCells()) / rows) : 1.0;
}

double RowEvidence::Similarity(std::uint32_t i, std::uint32_t j) const {
    if (keyed_) return a_.keys[i] == b_.keys[j] ? 1.0 : 0.0;
    const auto row_a = a_.grid->Row(i), row_b = b_.grid->Row(j);
    auto x = row_a.begin(), y = row_b.begin();
    // The next paired cell of each row, with its pair index.
    auto next = [](const Side& side, auto& it, auto end) -> std::int64_t {
        for (; it != end; ++it)
            if (const std::int64_t pair = side.PairOf(it->column); pair != kNone) return pair;
        return kNone;
    };
    std::uint32_t equal = 0, filled = 0, cells_a = 0, cells_b = 0;
    std::int64_t px = next(a_, x, row_a.end()), py = next(b_, y, row_b.end());
    while (px != kNone || py != kNone) {
        ++filled;
        if (py == kNone || (px != kNone && px < py)) {
            ++cells_a;
            ++x;
            px = next(a_, x, row_a.end());
        } else if (px == kNone || py < px) {
            ++cells_b;
            ++y;
            py = next(b_, y, row_b.end());
        } else {
            equal += x->value == y->value;
            ++cells_a;
            ++cells_b;
            ++x;
            ++y;
            px = next(a_, x, row_a.end());
            py = next(b_, y, row_b.end());
        }
    }
    if (filled == 0) return 1.0;
    const double similarity = static_cast<double>(equal) / filled;
    return cells_a <= 1 && cells_b <= 1 ? std::max(similarity, threshold_) : similarity;
}

void RowEvidence::Candidates(std::uint32_t a0, std::uint32_t a1, std::uint32_t b0, std::uint32_t b1,
                             std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const {
    if (keyed_ || pairs_ == 0) return;
    // Every (column pair, value) of the range, as one fingerprint, with its row and side; a value once in a
    // column on each side pairs its two rows. Gathered for a group of column pairs at a time, so that the
    // gathered cells stay bounded on long sheets.
    struct Seen {
        std::uint64_t key;
        std::uint32_t row;
        bool second;
    };
    const std::size_t rows = static_cast<std::size_t>(a1 - a0) + (b1 - b0);
    const std::size_t group = std::max<std::size_t>(1, kGatheredCells / std::max<std::size_t>(1, rows));
    std::vector<Seen> seen;
    for (std::size_t first = 0; first < pairs_; first += group) {
        const std::size_t last = std::min(pairs_, first + group);
        seen.clear();
        auto gather = [&](const Side& side, std::uint32_t from, std::uint32_t to, bool second) {
            for (std::uint32_t r = from; r < to; ++r)
                for (const GridCell& cell : side.grid->Row(r)) {
                    const std::int64_t pair = side.PairOf(cell.column);
                    if (pair == kNone || static_cast<std::size_t>(pair) < first ||
                        static_cast<std::size_t>(pair) >= last)
                        continue;
                    seen.push_back({Combine(static_cast<std::uint64_t>(pair), cell.value), r, second});
                }
        };
        gather(a_, a0, a1, false);
        gather(b_, b0, b1, true);
        std::sort(seen.begin(), seen.end(),
                  [](const Seen& x, const Seen& y) { return x.key != y.key ? x.key < y.key : x.second < y.second; });
        for (std::size_t s = 0; s < seen.size();) {
            std::size_t e = s + 1;
            while (e < seen.size() && seen[e].key == seen[s].key) ++e;
            if (e - s == 2 && !seen[s].second && seen[s + 1].second) out.emplace_back(seen[s].row, seen[s + 1].row);
            s = e;
        }
    }
}

}  // namespace align
