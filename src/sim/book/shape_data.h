// A drawing object on a sheet, as the sheet keeps it. Only rectangles are drawn by the add-in.
#pragma once

#include <cstdint>
#include <string>

#include "host/constants.h"
#include "host/drawing.h"

namespace sim {

struct ShapeData {
    uint64_t id = 0;
    std::string name;
    long type = host::msoShapeRectangle;
    double left = 0;  // points from the sheet's top-left corner
    double top = 0;
    double width = 0;
    double height = 0;
    host::ShapeFill fill;
    host::ShapeLine line;
    bool shadow_visible = false;
    long placement = host::xlMove;
    bool print_object = true;
    bool alive = true;  // false once deleted; handles then fail
};

}  // namespace sim
