// Builds the three-row edit sheet of the pair in CompareSlots: a new workbook whose sheet lists the start sheet
// and the partner sheet row by row in triples (start row, partner row, difference row), marked where they differ.
#pragma once

#include <string>

#include "addin/shell/context.h"

namespace addin {

// "NG" when nothing was built (the user declined or a limit was exceeded; the message, if any, was shown),
// else the empty text with the result workbook active and its name in slot 18, the sheet's in slot 19.
std::string BuildThreeRowSheet(Context& ctx);

// The title of the question asked before a sheet of more than 12,500 rows is built.
inline constexpr const char* kThreeRowSizeWarningTitle = "[ZVK]　シート比較処理の確認 ";

// How a run of that many result rows and columns stands against the warning and the grid.
struct ThreeRowSizeCheck {
    bool warn = false;     // above 12,500 result rows: the user is asked whether to go on
    bool refused = false;  // beyond the grid
};
ThreeRowSizeCheck CheckThreeRowSize(long result_rows, long columns, bool large_grid);

// The result sheet's name from the pair in CompareSlots, cut to its last 31 characters.
std::string ThreeRowSheetName(const Context& ctx);

}  // namespace addin
