#include "align/columns.h"

#include <algorithm>

#include "align/hashing.h"

namespace align {

namespace {

// Values kept per column for its value set: the smallest fingerprints of its distinct values (a bottom-k
// sketch, which estimates how much two sets overlap).
constexpr std::size_t kSketch = 48;
// A value in more column sketches than this is too common to point at a partner column.
constexpr std::size_t kCommonValue = 256;
// Rows sampled for the agreement of columns.
constexpr std::size_t kSampledRows = 20000;
// Columns of at most this many cells say too little to be told apart by their contents (spacer columns, a
// column with one formula in a comparison of formulas): they pair in order, while there are few of them.
constexpr std::uint32_t kSparseColumn = 3;
constexpr std::size_t kSparseColumnsPaired = 64;
constexpr double kEmptyColumnsScore = 0.5;
// An equal header is evidence on its own (a column whose values were all rewritten keeps its name), and it
// tells apart columns whose cells agree alike (two columns of zeros).
constexpr double kHeaderBonus = 0.5;

using Sketch = std::vector<std::uint64_t>;

void Compact(Sketch& s) {
    std::sort(s.begin(), s.end());
    s.erase(std::unique(s.begin(), s.end()), s.end());
    if (s.size() > kSketch) s.resize(kSketch);
}

std::vector<Sketch> Sketches(const Grid& grid) {
    std::vector<Sketch> sketches(grid.Columns());
    for (std::uint32_t r = 0; r < grid.Rows(); ++r)
        for (const GridCell& cell : grid.Row(r)) {
            Sketch& s = sketches[cell.column];
            s.push_back(Mix(cell.value));
            if (s.size() >= 4 * kSketch) Compact(s);
        }
    for (auto& s : sketches) Compact(s);
    return sketches;
}

// The estimated share of the two value sets' union that both hold.
double Overlap(const Sketch& x, const Sketch& y) {
    std::size_t i = 0, j = 0, taken = 0, shared = 0;
    while (taken < kSketch && (i < x.size() || j < y.size())) {
        if (j == y.size() || (i < x.size() && x[i] < y[j])) {
            ++i;
        } else if (i == x.size() || y[j] < x[i]) {
            ++j;
        } else {
            ++shared;
            ++i;
            ++j;
        }
        ++taken;
    }
    return taken == 0 ? 0.0 : static_cast<double>(shared) / static_cast<double>(taken);
}

// A column's fingerprint over every row in order.
std::vector<std::uint64_t> ContentHashes(const Grid& grid) {
    std::vector<std::uint64_t> hashes(grid.Columns(), 0xC01);
    for (std::uint32_t r = 0; r < grid.Rows(); ++r)
        for (const GridCell& cell : grid.Row(r))
            hashes[cell.column] = Combine(Combine(hashes[cell.column], r), cell.value);
    return hashes;
}

// The first row holding anything: the header row, where a table has one.
std::uint32_t HeaderRow(const Grid& grid) {
    for (std::uint32_t r = 0; r < grid.Rows(); ++r)
        if (!grid.Row(r).empty()) return r;
    return grid.Rows();
}

std::vector<std::uint32_t> FilledPerColumn(const Grid& grid) {
    std::vector<std::uint32_t> filled(grid.Columns());
    for (std::uint32_t r = 0; r < grid.Rows(); ++r)
        for (const GridCell& cell : grid.Row(r)) ++filled[cell.column];
    return filled;
}

}  // namespace

void ColumnEvidence::SetScore(std::uint32_t i, std::uint32_t j, double score) {
    double& s = scores_[Key(i, j)];
    s = std::max(s, score);
}

double ColumnEvidence::Similarity(std::uint32_t i, std::uint32_t j) const {
    auto it = scores_.find(Key(i, j));
    return it == scores_.end() ? 0.0 : it->second;
}

void ColumnEvidence::AddHeaderBonus(const Grid& a, const Grid& b, double bonus) {
    const std::uint32_t ha = HeaderRow(a), hb = HeaderRow(b);
    if (ha >= a.Rows() || hb >= b.Rows()) return;
    std::unordered_map<ValueId, std::vector<std::uint32_t>> columns_b;
    for (const GridCell& cell : b.Row(hb)) columns_b[cell.value].push_back(cell.column);
    for (const GridCell& cell : a.Row(ha)) {
        auto it = columns_b.find(cell.value);
        if (it == columns_b.end()) continue;
        for (std::uint32_t j : it->second) scores_[Key(cell.column, j)] += bonus;
    }
}

void ColumnEvidence::PairSparseColumns(const std::vector<std::uint32_t>& filled_a,
                                       const std::vector<std::uint32_t>& filled_b, double threshold) {
    std::vector<std::uint32_t> sa, sb;
    for (std::uint32_t c = 0; c < filled_a.size(); ++c)
        if (filled_a[c] <= kSparseColumn) sa.push_back(c);
    for (std::uint32_t c = 0; c < filled_b.size(); ++c)
        if (filled_b[c] <= kSparseColumn) sb.push_back(c);
    if (sa.size() > kSparseColumnsPaired || sb.size() > kSparseColumnsPaired) return;
    for (std::uint32_t i : sa)
        for (std::uint32_t j : sb)
            SetScore(i, j, filled_a[i] == 0 && filled_b[j] == 0 ? std::max(kEmptyColumnsScore, threshold) : threshold);
}

ColumnEvidence ColumnEvidence::ByContent(const Grid& a, const Grid& b, double threshold) {
    ColumnEvidence ev;
    ev.hash_a_ = ContentHashes(a);
    ev.hash_b_ = ContentHashes(b);
    const auto sketches_a = Sketches(a), sketches_b = Sketches(b);
    // Which columns of the second sheet hold each sketched value.
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> holders;
    for (std::uint32_t j = 0; j < sketches_b.size(); ++j)
        for (std::uint64_t v : sketches_b[j]) holders[v].push_back(j);
    std::vector<std::uint32_t> partners;
    for (std::uint32_t i = 0; i < sketches_a.size(); ++i) {
        partners.clear();
        for (std::uint64_t v : sketches_a[i]) {
            auto it = holders.find(v);
            if (it == holders.end() || it->second.size() > kCommonValue) continue;
            partners.insert(partners.end(), it->second.begin(), it->second.end());
        }
        std::sort(partners.begin(), partners.end());
        partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
        for (std::uint32_t j : partners) ev.SetScore(i, j, Overlap(sketches_a[i], sketches_b[j]));
    }
    ev.PairSparseColumns(FilledPerColumn(a), FilledPerColumn(b), threshold);
    ev.AddHeaderBonus(a, b, kHeaderBonus);
    return ev;
}

ColumnEvidence ColumnEvidence::ByRows(const Grid& a, const Grid& b, const std::vector<Pair>& rows,
                                      double threshold) {
    ColumnEvidence ev;
    ev.hash_a_.assign(a.Columns(), 0xC02);
    ev.hash_b_.assign(b.Columns(), 0xC02);
    std::vector<Pair> paired;
    for (const Pair& p : rows)
        if (p.a != kNone && p.b != kNone) paired.push_back(p);
    // Fingerprints over all paired rows: columns equal on every paired row pair at once.
    for (std::size_t t = 0; t < paired.size(); ++t) {
        const auto t32 = static_cast<std::uint32_t>(t);
        for (const GridCell& cell : a.Row(static_cast<std::uint32_t>(paired[t].a)))
            ev.hash_a_[cell.column] = Combine(Combine(ev.hash_a_[cell.column], t32), cell.value);
        for (const GridCell& cell : b.Row(static_cast<std::uint32_t>(paired[t].b)))
            ev.hash_b_[cell.column] = Combine(Combine(ev.hash_b_[cell.column], t32), cell.value);
    }
    // Agreement over a sample of the paired rows spread over the sheet.
    const std::size_t step = std::max<std::size_t>(1, paired.size() / kSampledRows);
    std::vector<std::uint32_t> filled_a(a.Columns()), filled_b(b.Columns());
    std::unordered_map<std::uint64_t, std::uint32_t> agree;
    std::vector<GridCell> by_value;
    for (std::size_t t = 0; t < paired.size(); t += step) {
        const auto row_a = a.Row(static_cast<std::uint32_t>(paired[t].a));
        const auto row_b = b.Row(static_cast<std::uint32_t>(paired[t].b));
        by_value.assign(row_b.begin(), row_b.end());
        std::sort(by_value.begin(), by_value.end(), [](const GridCell& x, const GridCell& y) {
            return x.value != y.value ? x.value < y.value : x.column < y.column;
        });
        for (const GridCell& cell : row_b) ++filled_b[cell.column];
        for (const GridCell& cell : row_a) {
            ++filled_a[cell.column];
            auto range = std::equal_range(by_value.begin(), by_value.end(), GridCell{0, cell.value},
                                          [](const GridCell& x, const GridCell& y) { return x.value < y.value; });
            for (auto it = range.first; it != range.second; ++it) ++agree[Key(cell.column, it->column)];
        }
    }
    for (const auto& [key, count] : agree) {
        const auto i = static_cast<std::uint32_t>(key >> 32), j = static_cast<std::uint32_t>(key);
        ev.SetScore(i, j, static_cast<double>(count) / std::max(filled_a[i], filled_b[j]));
    }
    ev.PairSparseColumns(FilledPerColumn(a), FilledPerColumn(b), threshold);
    ev.AddHeaderBonus(a, b, kHeaderBonus);
    return ev;
}

void ColumnEvidence::Candidates(std::uint32_t a0, std::uint32_t a1, std::uint32_t b0, std::uint32_t b1,
                                std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const {
    // Mutual best partners inside the range.
    std::unordered_map<std::uint32_t, std::pair<double, std::uint32_t>> best_a, best_b;
    for (const auto& [key, score] : scores_) {
        const auto i = static_cast<std::uint32_t>(key >> 32), j = static_cast<std::uint32_t>(key);
        if (i < a0 || i >= a1 || j < b0 || j >= b1) continue;
        auto& x = best_a[i];
        if (score > x.first || (score == x.first && j < x.second)) x = {score, j};
        auto& y = best_b[j];
        if (score > y.first || (score == y.first && i < y.second)) y = {score, i};
    }
    for (const auto& [i, best] : best_a)
        if (best_b[best.second].second == i) out.emplace_back(i, best.second);
}

}  // namespace align
