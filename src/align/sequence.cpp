#include "align/sequence.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace align {

namespace {

constexpr std::uint32_t kUnmatched = std::numeric_limits<std::uint32_t>::max();
// Gaps this small are paired by the dynamic programme at once: it is exact and cheaper than anchoring.
constexpr double kSmallGap = 256;

struct Range {
    std::uint32_t a0, a1, b0, b1;
};

struct Candidate {
    std::uint32_t a, b;
    double weight;
};

class Aligner {
public:
    Aligner(const SequenceEvidence& evidence, const SequenceOptions& options)
        : ev_(evidence), options_(options), match_a_(evidence.SizeA(), kUnmatched),
          matched_b_(evidence.SizeB(), false) {
        anchor_budget_ = options.anchor_budget > 0
                             ? options.anchor_budget
                             : 60.0 * (static_cast<double>(evidence.SizeA()) + evidence.SizeB() + 1);
    }

    SequenceAlignment Run() {
        std::vector<Range> pending{{0, ev_.SizeA(), 0, ev_.SizeB()}};
        while (!pending.empty()) {
            Range r = pending.back();
            pending.pop_back();
            Solve(r, pending);
        }
        return Result();
    }

private:
    void Match(std::uint32_t a, std::uint32_t b) {
        match_a_[a] = b;
        matched_b_[b] = true;
    }

    void Solve(Range r, std::vector<Range>& pending) {
        // Equal ends are pairs without further search.
        while (r.a0 < r.a1 && r.b0 < r.b1 && ev_.HashA(r.a0) == ev_.HashB(r.b0)) Match(r.a0++, r.b0++);
        while (r.a0 < r.a1 && r.b0 < r.b1 && ev_.HashA(r.a1 - 1) == ev_.HashB(r.b1 - 1)) Match(--r.a1, --r.b1);
        if (r.a0 == r.a1 || r.b0 == r.b1) return;
        const double area = static_cast<double>(r.a1 - r.a0) * (r.b1 - r.b0);
        if (area <= kSmallGap) return PairBySimilarity(r);
        if (anchor_work_ <= anchor_budget_) {
            auto anchors = FindAnchors(r);
            if (!anchors.empty()) {
                std::uint32_t a = r.a0, b = r.b0;
                for (const auto& anchor : anchors) {
                    Match(anchor.a, anchor.b);
                    if (anchor.a > a || anchor.b > b) pending.push_back({a, anchor.a, b, anchor.b});
                    a = anchor.a + 1;
                    b = anchor.b + 1;
                }
                if (a < r.a1 || b < r.b1) pending.push_back({a, r.a1, b, r.b1});
                return;
            }
        }
        if (area * ev_.SimilarityCost() <= options_.gap_budget) return PairBySimilarity(r);
        PairByPositionIn(r);
    }

    // Unique fingerprints on both sides, and the evidence's own candidates, kept where alike enough; of those,
    // the order-keeping chain of the greatest weight.
    std::vector<Candidate> FindAnchors(const Range& r) {
        const std::uint32_t na = r.a1 - r.a0, nb = r.b1 - r.b0;
        anchor_work_ += na + nb;
        struct Seen {
            std::uint32_t count_a = 0, count_b = 0, a = 0, b = 0;
        };
        std::unordered_map<std::uint64_t, Seen> seen;
        seen.reserve(static_cast<std::size_t>(na) + nb);
        for (std::uint32_t i = r.a0; i < r.a1; ++i) {
            Seen& s = seen[ev_.HashA(i)];
            ++s.count_a;
            s.a = i;
        }
        for (std::uint32_t j = r.b0; j < r.b1; ++j) {
            Seen& s = seen[ev_.HashB(j)];
            ++s.count_b;
            s.b = j;
        }
        std::vector<std::pair<std::uint32_t, std::uint32_t>> found;
        std::vector<Candidate> candidates;
        for (const auto& [hash, s] : seen)
            if (s.count_a == 1 && s.count_b == 1) candidates.push_back({s.a, s.b, 1.0});
        ev_.Candidates(r.a0, r.a1, r.b0, r.b1, found);
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        anchor_work_ += static_cast<double>(found.size()) * ev_.SimilarityCost();
        for (const auto& [a, b] : found) {
            if (a < r.a0 || a >= r.a1 || b < r.b0 || b >= r.b1) continue;
            if (ev_.HashA(a) == ev_.HashB(b)) continue;  // already a unique match, or not unique
            const double s = ev_.Similarity(a, b);
            if (s >= options_.threshold) candidates.push_back({a, b, s});
        }
        return HeaviestChain(std::move(candidates));
    }

    // The weighted longest increasing subsequence: candidates by first index, then the heaviest chain whose
    // second indexes increase too (a Fenwick tree of prefix maxima over the second indexes).
    static std::vector<Candidate> HeaviestChain(std::vector<Candidate> c) {
        if (c.empty()) return c;
        std::sort(c.begin(), c.end(), [](const Candidate& x, const Candidate& y) {
            return x.a != y.a ? x.a < y.a : x.b > y.b;  // one candidate per first index at most in a chain
        });
        std::vector<std::uint32_t> bs;
        bs.reserve(c.size());
        for (const auto& x : c) bs.push_back(x.b);
        std::sort(bs.begin(), bs.end());
        bs.erase(std::unique(bs.begin(), bs.end()), bs.end());
        const std::size_t n = bs.size();
        std::vector<std::pair<double, std::int64_t>> tree(n + 1, {0.0, -1});
        std::vector<std::int64_t> previous(c.size(), -1);
        std::vector<double> total(c.size(), 0);
        std::pair<double, std::int64_t> best{0.0, -1};
        for (std::size_t k = 0; k < c.size(); ++k) {
            const std::size_t rank =
                static_cast<std::size_t>(std::lower_bound(bs.begin(), bs.end(), c[k].b) - bs.begin());
            std::pair<double, std::int64_t> before{0.0, -1};
            for (std::size_t i = rank; i > 0; i -= i & (~i + 1))
                if (tree[i].first > before.first) before = tree[i];
            total[k] = before.first + c[k].weight;
            previous[k] = before.second;
            for (std::size_t i = rank + 1; i <= n; i += i & (~i + 1))
                if (total[k] > tree[i].first) tree[i] = {total[k], static_cast<std::int64_t>(k)};
            if (total[k] > best.first) best = {total[k], static_cast<std::int64_t>(k)};
        }
        std::vector<Candidate> chain;
        for (std::int64_t k = best.second; k >= 0; k = previous[static_cast<std::size_t>(k)])
            chain.push_back(c[static_cast<std::size_t>(k)]);
        std::reverse(chain.begin(), chain.end());
        return chain;
    }

    // The order-keeping pairing of greatest total similarity, pairs only at the threshold or above.
    void PairBySimilarity(const Range& r) {
        const std::size_t na = r.a1 - r.a0, nb = r.b1 - r.b0;
        std::vector<double> previous(nb + 1, 0.0), current(nb + 1, 0.0);
        enum : std::uint8_t { kPair, kSkipA, kSkipB };
        std::vector<std::uint8_t> step(na * nb);
        for (std::size_t i = 1; i <= na; ++i) {
            current[0] = 0;
            for (std::size_t j = 1; j <= nb; ++j) {
                double best = previous[j];
                std::uint8_t how = kSkipA;
                if (current[j - 1] > best) {
                    best = current[j - 1];
                    how = kSkipB;
                }
                const auto a = static_cast<std::uint32_t>(r.a0 + i - 1), b = static_cast<std::uint32_t>(r.b0 + j - 1);
                const double s = ev_.HashA(a) == ev_.HashB(b) ? 1.0 : ev_.Similarity(a, b);
                if (s >= options_.threshold && previous[j - 1] + s >= best) {
                    best = previous[j - 1] + s;
                    how = kPair;
                }
                current[j] = best;
                step[(i - 1) * nb + (j - 1)] = how;
            }
            std::swap(previous, current);
        }
        for (std::size_t i = na, j = nb; i > 0 && j > 0;) {
            switch (step[(i - 1) * nb + (j - 1)]) {
            case kPair:
                Match(static_cast<std::uint32_t>(r.a0 + i - 1), static_cast<std::uint32_t>(r.b0 + j - 1));
                --i;
                --j;
                break;
            case kSkipA:
                --i;
                break;
            default:
                --j;
            }
        }
    }

    void PairByPositionIn(const Range& r) {
        const std::uint32_t n = std::min(r.a1 - r.a0, r.b1 - r.b0);
        for (std::uint32_t k = 0; k < n; ++k) Match(r.a0 + k, r.b0 + k);
        by_position_ += std::max(r.a1 - r.a0, r.b1 - r.b0);
    }

    SequenceAlignment Result() const {
        SequenceAlignment out;
        out.by_position = by_position_;
        const std::uint32_t na = ev_.SizeA(), nb = ev_.SizeB();
        out.steps.reserve(std::max(na, nb));
        std::uint32_t i = 0, j = 0;
        while (i < na || j < nb) {
            if (i < na && match_a_[i] == kUnmatched) {
                out.steps.push_back({i++, kNone});
            } else if (j < nb && !matched_b_[j]) {
                out.steps.push_back({kNone, j++});
            } else if (i < na && j < nb && match_a_[i] == j) {
                out.steps.push_back({i++, j++});
            } else if (i < na) {
                out.steps.push_back({i++, kNone});  // never reached: pairs do not cross
            } else {
                out.steps.push_back({kNone, j++});
            }
        }
        return out;
    }

    const SequenceEvidence& ev_;
    SequenceOptions options_;
    std::vector<std::uint32_t> match_a_;
    std::vector<bool> matched_b_;
    double anchor_work_ = 0, anchor_budget_ = 0;
    std::uint64_t by_position_ = 0;
};

}  // namespace

SequenceAlignment AlignSequences(const SequenceEvidence& evidence, const SequenceOptions& options) {
    return Aligner(evidence, options).Run();
}

std::vector<Pair> PairByPosition(std::uint32_t size_a, std::uint32_t size_b) {
    std::vector<Pair> steps;
    for (std::uint32_t k = 0; k < std::max(size_a, size_b); ++k) steps.push_back({k, k});
    return steps;
}

}  // namespace align
