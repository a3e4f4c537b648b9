#include "sim/book/range_algebra.h"

#include <algorithm>

namespace sim {

void UnionInto(std::vector<Area>& areas, const std::vector<Area>& more) {
    for (const Area& a : more) {
        if (!areas.empty()) {
            Area& last = areas.back();
            if (last.Contains(a)) continue;
            if (last.left == a.left && last.right == a.right && a.top == last.bottom + 1) {
                last.bottom = a.bottom;
                continue;
            }
            if (last.top == a.top && last.bottom == a.bottom && a.left == last.right + 1) {
                last.right = a.right;
                continue;
            }
        }
        areas.push_back(a);
    }
}

std::vector<Area> IntersectAreas(const std::vector<Area>& a, const std::vector<Area>& b) {
    std::vector<Area> out;
    if (a.size() * b.size() <= 4096) {
        for (const Area& x : a)
            for (const Area& y : b)
                if (auto z = Intersection(x, y)) out.push_back(*z);
        return out;
    }
    // Many areas on both sides (SpecialCells results): look only at the areas of b whose rows can meet x,
    // found by their top row; the pairs still come in the order of a, then of b.
    std::vector<size_t> by_top(b.size());
    for (size_t i = 0; i < b.size(); ++i) by_top[i] = i;
    std::sort(by_top.begin(), by_top.end(), [&](size_t i, size_t j) { return b[i].top < b[j].top; });
    int32_t tallest = 0;
    for (const Area& y : b) tallest = std::max(tallest, y.Rows());
    std::vector<size_t> hits;
    for (const Area& x : a) {
        int32_t lowest_top = x.top - tallest + 1;
        auto first = std::lower_bound(by_top.begin(), by_top.end(), lowest_top,
                                      [&](size_t i, int32_t top) { return b[i].top < top; });
        hits.clear();
        for (auto it = first; it != by_top.end() && b[*it].top <= x.bottom; ++it)
            if (Intersection(x, b[*it])) hits.push_back(*it);
        std::sort(hits.begin(), hits.end());
        for (size_t i : hits) out.push_back(*Intersection(x, b[i]));
    }
    return out;
}

}  // namespace sim
