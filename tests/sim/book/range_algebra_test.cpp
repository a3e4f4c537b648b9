// The indexed intersection of many areas must give exactly the pairs, in the order, of the plain one.
#include <gtest/gtest.h>

#include <random>

#include "sim/book/range_algebra.h"

namespace {

TEST(RangeAlgebra, IndexedIntersectionMatchesThePairwiseOne) {
    std::mt19937 rng(7);
    auto random_areas = [&](int n, int max_height) {
        std::vector<sim::Area> out;
        for (int i = 0; i < n; ++i) {
            int32_t top = 1 + static_cast<int32_t>(rng() % 200), left = 1 + static_cast<int32_t>(rng() % 50);
            out.push_back(
                {top, left, top + static_cast<int32_t>(rng() % max_height), left + static_cast<int32_t>(rng() % 5)});
        }
        return out;
    };
    for (int max_height : {1, 3, 150}) {
        auto a = random_areas(300, max_height), b = random_areas(300, max_height);
        std::vector<sim::Area> expected;
        for (const auto& x : a)
            for (const auto& y : b)
                if (auto z = sim::Intersection(x, y)) expected.push_back(*z);
        EXPECT_EQ(sim::IntersectAreas(a, b), expected) << max_height;
    }
}

}  // namespace
