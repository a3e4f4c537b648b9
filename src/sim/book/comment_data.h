// A cell comment as the sheet keeps it.
#pragma once

#include <string>

namespace sim {

struct CommentData {
    std::string text;
    bool visible = false;
    bool auto_size = false;
};

}  // namespace sim
