// The workbook-level name ("zvk⇔", "zvk⇔1", ...) that covers one whole worksheet, through which the
// comparison conditions of the other side look the sheet up.
#pragma once

#include <string>

#include "addin/shell/context.h"

namespace addin {

// Finds the sheet's name (re-defining it over the whole sheet, so inserted rows or columns are covered) or
// defines a new one; removes stale names of deleted sheets on the way. Leaves the workbook active with the
// sheet and its cell A1 selected. Returns the name text (empty when the host refused everything).
std::string EnsureSheetRangeName(Context& ctx, const std::string& book_name, const std::string& sheet_name);

}  // namespace addin
