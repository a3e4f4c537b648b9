// Binds the captions of the live comparison's buttons to their commands.
#pragma once

#include "addin/shell/command_table.h"

namespace addin {

void BindLiveCommands(CommandTable& table);

}  // namespace addin
