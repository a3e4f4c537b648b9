// The fixed information messages of the help menu: version, switching off, uninstalling, reference notes and
// what the bar's buttons do. Each is one box with OK; none changes anything.
#pragma once

#include "addin/shell/command_table.h"
#include "addin/shell/context.h"

namespace addin {

void ShowVersionInfo(Context& ctx);
void ShowSwitchOffHelp(Context& ctx);
void ShowUninstallHelp(Context& ctx);
void ShowReferenceInfo(Context& ctx);
void ShowButtonHelp(Context& ctx);

void BindHelpCommands(CommandTable& table);

}  // namespace addin
