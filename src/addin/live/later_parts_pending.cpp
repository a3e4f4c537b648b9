// SEAM: stand-ins for steps of subsystems that are not built yet. The builders build nothing and answer like a
// refusal without a message; the window alignment leaves the windows as they are. Delete each stand-in when
// its real definition lands.
#include "addin/live/later_parts.h"

namespace addin {

bool BuildThreeTableSheet(Context& ctx, const std::string& start_sheet, const std::string& partner_sheet) {
    (void)ctx;
    (void)start_sheet;
    (void)partner_sheet;
    return false;
}

std::int16_t AlignWindowSplits(Context& ctx) {
    (void)ctx;
    return 0;
}

} // namespace addin
