// Order-preserving alignment of two sequences (the rows of two sheets, or their columns): which item of the
// first stands for which item of the second, never crossing. Exact unique matches anchor first (patience
// style, with further candidates the caller proposes), the anchors that keep order and weigh most are kept
// (a weighted longest increasing subsequence), each gap between anchors is aligned the same way, and a gap
// without anchors is paired by similarity with a dynamic programme bounded by the gap's size. Past its budget
// a gap is paired by position, and the result says how many items were.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace align {

// One step of an alignment: a pair, or an item only the first (b == kNone) or only the second (a == kNone)
// sequence has.
inline constexpr std::int64_t kNone = -1;
struct Pair {
    std::int64_t a = kNone;
    std::int64_t b = kNone;
    bool operator==(const Pair&) const = default;
};

// What the aligner knows of the two sequences.
class SequenceEvidence {
public:
    virtual ~SequenceEvidence() = default;
    virtual std::uint32_t SizeA() const = 0;
    virtual std::uint32_t SizeB() const = 0;
    // Exact fingerprints: equal for items that are the same.
    virtual std::uint64_t HashA(std::uint32_t i) const = 0;
    virtual std::uint64_t HashB(std::uint32_t j) const = 0;
    // How alike two items are, 0 to 1; items pair only at the threshold or above.
    virtual double Similarity(std::uint32_t i, std::uint32_t j) const = 0;
    // Further anchor candidates inside [a0, a1) x [b0, b1) (for rows: values unique within a column on both
    // sides). Appended to `out`; duplicates are fine.
    virtual void Candidates(std::uint32_t a0, std::uint32_t a1, std::uint32_t b0, std::uint32_t b1,
                            std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) const {}
    // The cost of one Similarity call, in the units of the budgets (for rows: the filled cells of a row).
    virtual double SimilarityCost() const { return 1; }
};

struct SequenceOptions {
    double threshold = 0.5;
    // Largest gap (rows of one side times rows of the other, times the cost of a similarity) paired by the
    // dynamic programme; a larger gap without anchors is paired by position.
    double gap_budget = 4e6;
    // Work for anchoring, in item visits, beyond which the remaining gaps are not searched for anchors again.
    double anchor_budget = 0;  // 0: 60 times the items of both sequences
};

struct SequenceAlignment {
    std::vector<Pair> steps;        // both sequences in order, pairs and single items interleaved
    std::uint64_t by_position = 0;  // items paired by position because a gap exceeded the budget
};

SequenceAlignment AlignSequences(const SequenceEvidence& evidence, const SequenceOptions& options);

// Every position with itself, up to the longer sequence's end: past the shorter one's end the item counts as
// there and empty (a comparison by position, as the difference report makes it).
std::vector<Pair> PairByPosition(std::uint32_t size_a, std::uint32_t size_b);

}  // namespace align
