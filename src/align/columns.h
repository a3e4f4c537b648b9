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
    // `threshold`: the similarity at which columns pair; columns with almost nothing in them get it, so that
    // they pair in order rather than not at all.
    static ColumnEvidence ByContent(const Grid& a, const Grid& b, double threshold);
    // By agreement across the paired rows (a sample of them on long sheets).
    static ColumnEvidence ByRows(const Grid& a, const Grid& b, const std::vector<Pair>& rows, double threshold);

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
    void PairSparseColumns(const std::vector<std::uint32_t>& filled_a, const std::vector<std::uint32_t>& filled_b,
                           double threshold);

    std::vector<std::uint64_t> hash_a_, hash_b_;
    std::unordered_map<std::uint64_t, double> scores_;
};

}  // namespace align
