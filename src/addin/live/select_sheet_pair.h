// Choosing the pair of a sheet comparison: the active sheet is the start sheet; the sheet-mode dialog asks
// where the partner comes from, the partner book is opened if needed and the user picks the partner sheet.
#pragma once

#include <cstdint>
#include <string>

#include "addin/shell/context.h"

namespace addin {

// Modes 1 to 5, 10, 20, 30. The empty text with the pair in CompareSlots and the start book and sheet active
// again; "NG" when the user cancelled or the pair cannot be compared.
std::string SelectSheetPair(Context& ctx, std::int16_t mode);

// The host's windows in the normal window state (a window whose state cannot be read counts as normal).
long CountNormalWindows(Context& ctx);

}  // namespace addin
