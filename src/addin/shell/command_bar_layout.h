// The controls of the add-in's command bar, in creation order.
#pragma once

#include <string>
#include <vector>

namespace addin {

inline constexpr const char* kBarName = "【Excel コルマナ】";
inline constexpr const char* kOldBarName = "Excel コルマナ";
inline constexpr long kButtonId = 569;      // every clickable control shares this built-in id and an empty tag
inline constexpr long kComAddInsId = 3754;  // the host's command that opens its COM add-ins dialog

struct ControlSpec {
    bool popup = false;
    std::string caption;
    std::string tooltip;  // top-level buttons only
    std::vector<ControlSpec> entries;
};

// The whole tree: nine top-level controls, two of them pop-ups with nested menus.
const std::vector<ControlSpec>& CommandBarLayout();

}  // namespace addin
