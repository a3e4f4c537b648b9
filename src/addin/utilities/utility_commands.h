// Binds the captions of the workbook utilities of the "OP" menu to their commands.
#pragma once

#include "addin/shell/command_table.h"

namespace addin {

void BindUtilityCommands(CommandTable& table);

}  // namespace addin
