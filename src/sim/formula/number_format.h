// Number formats as TEXT applies them: "0", "0.00", "#,##0", "0%", "yyyy/mm/dd", "h:mm", "@", "General"...
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/value.h"

namespace sim::formula {

// The value formatted; texts pass through unchanged (or into the "@" section). nullopt when the format cannot
// show the number (a date outside the calendar).
std::optional<std::string> FormatValue(const host::Value& value, std::string_view format);

}  // namespace sim::formula
