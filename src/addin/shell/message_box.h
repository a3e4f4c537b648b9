// Message boxes as every command shows them: the screen is brought up to date under the box and frozen again after.
#pragma once

#include <string>

#include "addin/shell/context.h"

namespace addin {

// Returns the answer (vbOK, vbCancel, vbYes, vbNo ...); vbCancel when the box could not be shown.
long ShowMessage(Context& ctx, const std::string& prompt, long buttons, const std::string& title);

}  // namespace addin
