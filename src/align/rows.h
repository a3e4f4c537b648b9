// The rows of two sheets as sequences to align: each row seen through the paired columns only (a cell of a
// column only one sheet has says nothing about which rows correspond). The rows are read from the grids in
// place; only a fingerprint per row is kept.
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
    // The grids must outlive the evidence.
    RowEvidence(const Grid& a, const Grid& b, const std::vector<Pair>& columns, std::vector<std::uint32_t> keys,
                double threshold);

    std::uint32_t SizeA() const override { return a_.grid->Rows(); }
    std::uint32_t SizeB() const override { return b_.grid->Rows(); }
    std::uint64_t HashA(std::uint32_t i) const override { return a_.hashes[i]; }
    std::uint64_t HashB(std::uint32_t j) const override { return b_.hashes[j]; }
    double Similarity(std::uint32_t i, std::uint32_t j) const override;
    void Candidates(std::uint32_t a0, std::uint32_t a1, std::uint32_t b0, std::uint32_t b1,
                    std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const override;
    double SimilarityCost() const override { return cost_; }

private:
    // A sheet as the rows see it: each column's pair index (kNone for a column without partner), and each row's
    // fingerprint over the paired columns (over the key columns, with keys).
    struct Side {
        const Grid* grid = nullptr;
        std::vector<std::int64_t> pair_of_column;
        std::vector<std::uint64_t> hashes;
        std::vector<std::uint64_t> keys;
        std::int64_t PairOf(std::uint32_t column) const {
            return column < pair_of_column.size() ? pair_of_column[column] : kNone;
        }
    };
    static Side Project(const Grid& grid, const std::vector<Pair>& pairs, bool first,
                        const std::vector<std::uint32_t>& keys);

    Side a_, b_;
    std::size_t pairs_ = 0;
    bool keyed_ = false;
    double threshold_ = 0.5;
    double cost_ = 1;
};

}  // namespace align
