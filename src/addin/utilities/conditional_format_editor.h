// The conditional-format editor of the "OP" menu: edit the formats shared with the active cell, walk every
// group of identical formats through the host's dialog, or delete all of the active sheet's formats.
#pragma once

#include <cstdint>

#include "addin/shell/context.h"

namespace addin {

enum : std::int16_t { kFormatsDeleteAll = 0, kFormatsSame = 1, kFormatsConsecutive = 2 };

void EditConditionalFormats(Context& ctx, std::int16_t mode);

}  // namespace addin
