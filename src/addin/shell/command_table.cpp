#include "addin/shell/command_table.h"

#include <cassert>
#include <stdexcept>

#include "addin/shell/command_bar_layout.h"

namespace addin {

namespace {
void CollectButtons(const std::vector<ControlSpec>& controls, std::map<std::string, Command>& into) {
    for (const auto& c : controls) {
        if (c.popup)
            CollectButtons(c.entries, into);
        else
            into.emplace(c.caption, Command{});
    }
}
}  // namespace

CommandTable::CommandTable() { CollectButtons(CommandBarLayout(), commands_); }

void CommandTable::Bind(const std::string& caption, Command command) {
    auto it = commands_.find(caption);
    if (it == commands_.end()) throw std::logic_error("no such button on the bar: " + caption);
    it->second = std::move(command);
}

const Command* CommandTable::Find(const std::string& caption) const {
    auto it = commands_.find(caption);
    if (it == commands_.end() || !it->second) return nullptr;
    return &it->second;
}

std::vector<std::string> CommandTable::Captions() const {
    std::vector<std::string> out;
    for (const auto& [caption, _] : commands_) out.push_back(caption);
    return out;
}

std::vector<std::string> CommandTable::UnboundCaptions() const {
    std::vector<std::string> out;
    for (const auto& [caption, command] : commands_)
        if (!command) out.push_back(caption);
    return out;
}

}  // namespace addin
