// Whole numbers taken from number arguments (positions, counts, indexes, digits), as the host truncates them,
// without undefined behaviour: every double-to-integer conversion of the engine goes through here.
#pragma once

#include <cmath>

namespace sim::formula {

// A value beyond this is larger than any position, count or index the host has; it stands for "too large".
constexpr long kWholeLimit = 2147483647L;

// Truncated toward zero and saturated at +-kWholeLimit; NaN gives 0 (arguments are checked to be finite
// before a function sees them, so this is only the last guard).
inline long Whole(double x) {
    if (std::isnan(x)) return 0;
    double t = std::trunc(x);
    if (t >= static_cast<double>(kWholeLimit)) return kWholeLimit;
    if (t <= -static_cast<double>(kWholeLimit)) return -kWholeLimit;
    return static_cast<long>(t);
}

}  // namespace sim::formula
