// Where Windows.Arrange puts windows: the host's four styles laid out in the application's usable area.
#pragma once

#include <cstddef>
#include <vector>

#include "sim/app/window_list.h"

namespace sim {

// The places of n windows, listed as the host lists them (the active window first), for an arrange style:
// tiled (a grid of columns, the first columns holding fewer windows, filled column by column), horizontal
// (stacked one above the other), vertical (side by side) or cascade (each one title bar further down and
// right, the active window in front). Sizes fall on whole pixels (0.75 points). Any other style: empty.
std::vector<WindowRect> ArrangeRects(long style, size_t n, double width, double height);

}  // namespace sim
