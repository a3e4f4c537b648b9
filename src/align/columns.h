// The columns of two sheets as sequences to align. Before any row is paired, columns are alike by their
// headers and the sets of values they hold; once rows are paired, by how often their cells agree across the
// paired rows, which tells apart columns that hold the same kind of values.
#pragma once

#include <unordered_map>
#include <vector>

#include "align/grid.h"
#include "align/sequence.h"

namespace align {

class ColumnEvidence : public SequenceEvidence {
public:
    // By headers and value sets.
    static ColumnEvidence ByContent(const Grid& a, const Grid& b);
    // By agreement across the paired rows (a sample of them on long sheets).
    static ColumnEvidence ByRows(const Grid& a, const Grid& b, const std::vector<Pair>& rows);

    std::uint32_t SizeA() const override { return static_cast<std::uint32_t>(hash_a_.size()); }
    std::uint32_t SizeB() const override { return static_cast<std::uint32_t>(hash_b_.size()); }
    std::uint64_t HashA(std::uint32_t i) const override { return hash_a_[i]; }
    std::uint64_t HashB(std::uint32_t j) const override { return hash_b_[j]; }
    double Similarity(std::uint32_t i, std::uint32_t j) const override;
    void Candidates(std::uint32_t a0, std::uint32_t a1, std::uint32_t b0, std::uint32_t b1,
                    std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const override;

private:
    void SetScore(std::uint32_t i, std::uint32_t j, double score);
    void AddHeaderBonus(const Grid& a, const Grid& b, double bonus);
    void PairEmptyColumns(const std::vector<bool>& empty_a, const std::vector<bool>& empty_b);

    std::vector<std::uint64_t> hash_a_, hash_b_;
    std::unordered_map<std::uint64_t, double> scores_;
};

}  // namespace align
