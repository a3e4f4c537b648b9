// Housekeeping of the comparison sheets ("⇔V" copy sheets) that live marking inserts into the user's books,
// and showing every sheet of the active book.
#pragma once

#include "addin/shell/context.h"

namespace addin {

// Names of comparison sheets begin with this mark (the copy sheets "⇔V(内_..." and "⇔V(外_...").
inline constexpr const char* kComparisonSheetMark = "⇔V";

// Hides / shows again every worksheet of the active book whose name begins with the mark.
void HideComparisonSheets(Context& ctx);
void ShowComparisonSheets(Context& ctx);

// Offers every worksheet whose name contains the mark for deletion, one question per sheet.
void DeleteComparisonSheets(Context& ctx);

// Shows every worksheet of the active book, hidden ones included, each in a window of its own, tiled.
void ShowAllSheets(Context& ctx);

}  // namespace addin
