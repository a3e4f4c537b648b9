// What the HELP label of the sheet-mode dialog explains for each sheet mode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace addin {

struct SheetModeHelp {
    std::string title;
    bool warning_icon = true;
    std::vector<std::string> lines;  // joined by line breaks; an empty entry is an empty line
};

// Nothing for a mode without a description.
std::optional<SheetModeHelp> SheetModeHelpFor(std::int16_t mode);

}  // namespace addin
