// The environment report for support, opened from the unlabelled spot of the book dialog.
#pragma once

#include <string>

#include "addin/shell/context.h"

namespace addin {

// Shows the report when the book dialog was opened for the test marking (mode "8"); otherwise does nothing.
void ShowEnvironmentReport(Context& ctx);

// The report's text, every fact asked of the host and the platform; a fact that cannot be had leaves its label.
std::string EnvironmentReportText(Context& ctx);

// The host's name for a version by its integer part (" (Excel 2003)"); empty when it has none.
std::string HostVersionName(int major_version);

}  // namespace addin
