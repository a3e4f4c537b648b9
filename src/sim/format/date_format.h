// Dates and times through a date section of a number format (see number_format.h).
#pragma once

#include <optional>
#include <string>

#include "sim/format/format_code.h"

namespace sim::format {

// A serial date and time through a date section; nullopt when it lies outside the host's calendar (below 0 or
// after 9999-12-31).
std::optional<std::string> DateText(double serial, const FormatSection& section);

}  // namespace sim::format
