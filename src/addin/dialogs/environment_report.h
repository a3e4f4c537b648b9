// The environment report for support, opened from the unlabelled spot of the book dialog.
#pragma once

#include "addin/shell/context.h"

namespace addin {

void ShowEnvironmentReport(Context& ctx);

} // namespace addin
