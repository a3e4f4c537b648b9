// Message boxes as every command shows them: the screen is brought up to date under the box and frozen again after.
#pragma once

#include <string>

#include "addin/shell/context.h"

namespace addin {

// Returns the answer (vbOK, vbCancel, vbYes, vbNo ...); vbCancel when the box could not be shown.
long ShowMessage(Context& ctx, const std::string& prompt, long buttons, const std::string& title);

// A message box shown while no operation frame runs (before it, after it, or by a command without one): the
// screen stays as the host has it, since freezing it afterwards would leave the host frozen.
long ShowMessageOutsideFrame(Context& ctx, const std::string& prompt, long buttons, const std::string& title);

}  // namespace addin
