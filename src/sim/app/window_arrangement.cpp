#include "sim/app/window_arrangement.h"

#include <cmath>

#include "host/constants.h"

namespace sim {

namespace {

// Window edges fall on screen pixels: 0.75 points at 96 dpi.
double Pixels(double points) { return std::floor(points / 0.75 + 1e-9) * 0.75; }

}  // namespace

std::vector<WindowRect> ArrangeRects(long style, size_t n, double width, double height) {
    std::vector<WindowRect> rects;
    if (n == 0) return rects;
    double count = static_cast<double>(n);
    switch (style) {
    case host::xlArrangeStyleHorizontal:
        for (size_t i = 0; i < n; ++i)
            rects.push_back({0, Pixels(height * i / count), Pixels(width), Pixels(height / count)});
        break;
    case host::xlArrangeStyleVertical:
        for (size_t i = 0; i < n; ++i)
            rects.push_back({Pixels(width * i / count), 0, Pixels(width / count), Pixels(height)});
        break;
    case host::xlArrangeStyleCascade: {
        double step = WindowList::kCascadeStep;
        double w = Pixels(width - step * (count - 1)), h = Pixels(height - step * (count - 1));
        for (size_t i = 0; i < n; ++i) {
            double offset = step * static_cast<double>(n - 1 - i);
            rects.push_back({offset, offset, w, h});
        }
        break;
    }
    case host::xlArrangeStyleTiled: {
        size_t columns = static_cast<size_t>(std::ceil(std::sqrt(count)));
        size_t base = n / columns, extra = n % columns;
        for (size_t c = 0; c < columns; ++c) {
            size_t rows = base + (c >= columns - extra ? 1 : 0);
            for (size_t r = 0; r < rows; ++r) {
                rects.push_back({Pixels(width * c / columns), Pixels(height * r / rows), Pixels(width / columns),
                                 Pixels(height / rows)});
            }
        }
        break;
    }
    default:
        break;
    }
    return rects;
}

}  // namespace sim
