// The rows of two sheets as sequences to align: each row seen through the paired columns only (a cell of a
// column only one sheet has says nothing about which rows correspond).
#pragma once

#include <vector>

#include "align/grid.h"
#include "align/sequence.h"

namespace align {

class RowEvidence : public SequenceEvidence {
public:
    // `columns`: the column pairs (a, b) in order. `keys`: indexes into `columns` of the key columns; with keys,
    // rows are alike only when their keys agree. `threshold`: the similarity at which rows pair; two rows of
    // at most one cell each get it, so that such a row (a title, one total) shows as changed, not replaced.
    RowEvidence(const Grid& a, const Grid& b, const std::vector<Pair>& columns, std::vector<std::uint32_t> keys,
                double threshold);

    std::uint32_t SizeA() const override { return a_.rows; }
    std::uint32_t SizeB() const override { return b_.rows; }
    std::uint64_t HashA(std::uint32_t i) const override { return a_.hashes[i]; }
    std::uint64_t HashB(std::uint32_t j) const override { return b_.hashes[j]; }
    double Similarity(std::uint32_t i, std::uint32_t j) const override;
    void Candidates(std::uint32_t a0, std::uint32_t a1, std::uint32_t b0, std::uint32_t b1,
                    std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const override;
    double SimilarityCost() const override { return cost_; }

private:
    // A sheet's rows over the paired columns: (pair index, value) by pair index.
    struct Projected {
        std::uint32_t rows = 0;
        std::vector<std::uint32_t> starts;
        std::vector<GridCell> cells;  // column = index of the column pair
        std::vector<std::uint64_t> hashes;
        std::vector<std::uint64_t> keys;  // the key columns' fingerprint, with keys
    };
    static Projected Project(const Grid& grid, const std::vector<std::int64_t>& pair_of_column,
                             const std::vector<std::uint32_t>& keys);

    Projected a_, b_;
    bool keyed_ = false;
    double threshold_ = 0.5;
    double cost_ = 1;
};

}  // namespace align
