// Closing the books that were never saved (reports and forms that comparisons leave behind).
#pragma once

#include "addin/shell/context.h"

namespace addin {

// Lists every open book without a file, asks once, and closes them all without saving.
void CloseUnsavedBooks(Context& ctx);

}  // namespace addin
