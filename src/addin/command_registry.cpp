// Binds the captions of the command bar to the commands of each subsystem.
#include "addin/books/compare_books.h"
#include "addin/compareforms/three_row_commands.h"
#include "addin/help/help_messages.h"
#include "addin/live/live_commands.h"
#include "addin/shell/command_table.h"
#include "addin/utilities/utility_commands.h"
#include "addin/windows/window_commands.h"

namespace addin {

void BindAllCommands(CommandTable& table) {
    // Subsystems bind their captions here as they are built.
    BindLiveCommands(table);
    BindThreeRowCommands(table);
    BindBookCommands(table);
    BindUtilityCommands(table);
    BindHelpCommands(table);
    BindWindowCommands(table);
}

}  // namespace addin
