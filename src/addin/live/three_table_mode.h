// Mode 5: the start sheet and a copy of the partner's values in a new workbook, handed to the three-table builder.
#pragma once

#include <cstdint>
#include <string>

#include "addin/shell/context.h"

namespace addin {

// The empty text when the form was built, "NG" otherwise.
std::string RunThreeTableMode(Context& ctx, std::int16_t mode);

}  // namespace addin
