#include "sim/book/range_algebra.h"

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
    for (const Area& x : a)
        for (const Area& y : b)
            if (auto z = Intersection(x, y)) out.push_back(*z);
    return out;
}

}  // namespace sim
