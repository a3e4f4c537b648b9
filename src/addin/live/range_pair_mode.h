// The range commands: two rectangular ranges chosen with the host's range prompt, anywhere in the open
// workbooks, compared cell by cell by offset from their first cells. Codes "31" and "32" mark them live,
// "26" and "36" colour the differing cells once, "37" only selects them.
#pragma once

#include <string>

#include "addin/shell/context.h"
#include "host/range.h"

namespace addin {

// Runs one range command; leaves the window and sheet that were active at the start active again and the
// comparison state empty.
void RunRangePairMode(Context& ctx, const std::string& code);

// Asks for the start range (side 1) or the partner range (side 2); nullptr when the user cancelled, typed
// something that is not a reference, or chose a range that is refused (protected sheet, several areas).
host::Ref<host::Range> PromptForRange(Context& ctx, int side);

}  // namespace addin
