// The commands of the three-row edit form: building it, realigning its rows and columns, and its views.
#pragma once

#include "addin/shell/command_table.h"
#include "addin/shell/context.h"

namespace addin {

void BindThreeRowCommands(CommandTable& table);

// Builds the three-row sheet of the active sheet and a partner the user picks (refused from a three-row sheet).
void StartThreeRowForm(Context& ctx);
// One realignment at the active cell: rows down (mode 21), columns right (22), the two selected cells (23).
void AdjustAtActiveCell(Context& ctx, std::int16_t mode);
// Realigns from the active cell to the end of the sheet, rows down or columns right, after asking.
void AdjustAll(Context& ctx, bool rows);
// Splits the active triple (column) into one holding only the other side and one holding only the active side.
void SeparateRow(Context& ctx);
void SeparateColumn(Context& ctx);
// A row display toggle (mode 13, 14 or 15).
void ShowRows(Context& ctx, std::int16_t mode);
// Shows all rows and offers the host's number-format dialog for the difference cells.
void FormatDifferenceValues(Context& ctx);

}  // namespace addin
