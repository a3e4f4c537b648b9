// The host objects of the command bars: thin handles over the command-bar store.
#pragma once

#include <memory>

#include "host/command_bars.h"
#include "sim/app/command_bar_store.h"

namespace sim {

using CommandBarStoreRef = std::shared_ptr<CommandBarStore>;

host::Ref<host::CommandBars> MakeCommandBars(CommandBarStoreRef store);
host::Ref<host::CommandBar> MakeCommandBarHandle(CommandBarStoreRef store, std::shared_ptr<CommandBarNode> bar);
host::Ref<host::CommandBarControl> MakeControlHandle(CommandBarStoreRef store, std::shared_ptr<ControlNode> control);

// The errors of the command-bar library.
host::Error InvalidArgument(const std::string& what);     // 5, "Invalid procedure call or argument"
host::Error ObjectDisconnected(const std::string& what);  // an object that was deleted
host::Error CommandBarMethodFailed(const std::string& method, const std::string& object);

}  // namespace sim
