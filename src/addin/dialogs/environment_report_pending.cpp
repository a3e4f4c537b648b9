// SEAM: stand-in for the environment report of the help messages, which are not built yet. It shows nothing.
// Delete it when the real definition lands.
#include "addin/dialogs/environment_report.h"

namespace addin {

void ShowEnvironmentReport(Context& ctx) {
    (void)ctx;
}

} // namespace addin
