// Dispatch by caption: every runnable control of the command bar maps to one command.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "addin/shell/context.h"

namespace addin {

using Command = std::function<void(Context&)>;

class CommandTable {
public:
    // Starts with every button caption of the bar, none of them bound.
    CommandTable();

    // Binds a caption of the bar to its command. A caption that is not on the bar is a programming error.
    void Bind(const std::string& caption, Command command);
    // The command of a caption: exact, case-sensitive, trailing blanks included; nullptr when none.
    const Command* Find(const std::string& caption) const;

    std::vector<std::string> Captions() const;
    std::vector<std::string> UnboundCaptions() const;

private:
    std::map<std::string, Command> commands_;
};

// Binds the commands of every subsystem (defined beside the subsystems, not in the shell).
void BindAllCommands(CommandTable& table);

}  // namespace addin
