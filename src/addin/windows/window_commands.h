// The window and navigation commands of the command bar.
#pragma once

#include "addin/shell/command_table.h"
#include "addin/shell/context.h"

namespace addin {

void BindWindowCommands(CommandTable& table);

// "□ ": one window of the active book (a new book when no window is open).
void ShowOneWindow(Context& ctx);
// "日 ": two windows (a second window on the active book when it is the only one).
void ShowTwoWindows(Context& ctx);
// "品 ": the next arrangement style, the report layout, or one window per book.
void SwitchArrangeStyle(Context& ctx);
// "田 ": one window per visible sheet, or the active window's view carried to like windows.
void AlignSplitPositions(Context& ctx);
// "[ ＋１ ] ActiveBook ウインドウ追加": one more window on the active book, showing a sheet not yet shown.
void AddActiveBookWindow(Context& ctx);
// "全ブック全ウィンドウ全表示": every window at normal size, tiled.
void ShowAllBookWindows(Context& ctx);

}  // namespace addin
