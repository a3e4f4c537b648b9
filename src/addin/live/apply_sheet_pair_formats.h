// Puts the live comparison on the chosen sheet pair (modes 1, 2 and 3) after the unprotect questions.
#pragma once

#include <cstdint>
#include <string>

#include "addin/shell/context.h"

namespace addin {

// "OK" when the formats were built, "NG" when a protected sheet or a failed copy-sheet insert stopped it.
std::string ApplySheetPairFormats(Context& ctx, std::int16_t mode);

}  // namespace addin
