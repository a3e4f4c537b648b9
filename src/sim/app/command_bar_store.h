// The command bars of the embedded host as data, and what a click on a control does.
//
// Click semantics, as the host's command-bar library has them: a click on a button raises the click event of
// every bound button object whose control has the clicked control's Id and Tag (so one binding of a button
// with a shared built-in Id receives the clicks of all of them), each handler seeing the clicked control and
// one shared CancelDefault flag; unless a handler set it, the control's built-in action runs afterwards.
// A click on a pop-up only opens it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/application.h"
#include "host/command_bars.h"
#include "sim/ui/user.h"

namespace sim {

struct CommandBarNode;

struct ControlNode {
    long type = 1;  // msoControlButton
    long id = 1;    // 1: a custom button without a built-in action
    std::string caption;
    std::string tooltip;
    std::string tag;
    long style = 0;  // msoButtonAutomatic
    bool visible = true;
    bool temporary = false;
    bool deleted = false;
    std::weak_ptr<ControlNode> parent;  // the pop-up that holds it; empty on a bar
    std::weak_ptr<CommandBarNode> bar;
    std::vector<std::shared_ptr<ControlNode>> children;  // the entries of a pop-up
};

struct CommandBarNode {
    std::string name;
    long position = 4;  // msoBarFloating
    bool menu_bar = false;
    bool temporary = false;
    bool built_in = false;
    bool visible = false;
    double left = 0;
    double top = 0;
    bool deleted = false;
    std::vector<std::shared_ptr<ControlNode>> controls;
};

// A built-in action that ran because no click handler cancelled it.
struct DefaultAction {
    long id;
    std::string caption;
};

class CommandBarStore : public std::enable_shared_from_this<CommandBarStore> {
public:
    explicit CommandBarStore(User& user);

    // Supplies the active workbook for the sheet-tab pop-up "Workbook Tabs".
    void SetActiveWorkbookSource(std::function<host::Ref<host::Workbook>()> source) {
        active_workbook_ = std::move(source);
    }

    // Live bars in the host's order; lookup by name ignores letter case.
    std::vector<std::shared_ptr<CommandBarNode>> Bars() const;
    std::shared_ptr<CommandBarNode> FindBar(const std::string& name) const;
    std::shared_ptr<CommandBarNode> AddBar(std::optional<std::string> name, std::optional<long> position,
                                           std::optional<bool> menu_bar, std::optional<bool> temporary);
    void DeleteBar(CommandBarNode& bar);

    // Adds a control to a bar (parent null) or a pop-up; before is 1-based, omitted = at the end.
    std::shared_ptr<ControlNode> AddControl(const std::shared_ptr<CommandBarNode>& bar,
                                            const std::shared_ptr<ControlNode>& parent, std::optional<long> type,
                                            std::optional<long> id, std::optional<long> before,
                                            std::optional<bool> temporary);
    void DeleteControl(ControlNode& control);

    // Subscribes a handler to the click event of the control's Id and Tag; the subscription ends with the handle.
    host::Ref<host::EventBinding> Bind(std::shared_ptr<ControlNode> control, host::Ref<host::ClickHandler> handler);

    // A click on the control (by the user or a test).
    void Click(const std::shared_ptr<ControlNode>& control);
    // The user clicks the control reached through its captions: a top-level caption of any visible bar, then
    // the entries of pop-ups down to the control. A path that reaches nothing visible is a ScriptError.
    void ClickPath(const std::vector<std::string>& captions);
    // The same within the named bar.
    void ClickPath(const std::string& bar_name, const std::vector<std::string>& captions);

    // Shows a pop-up bar and lets the user choose: a sheet of the active workbook for "Workbook Tabs", an
    // entry of the bar otherwise.
    void ShowPopup(CommandBarNode& bar);

    const std::vector<DefaultAction>& DefaultActionsRun() const { return defaults_run_; }

private:
    class Binding;

    void AddBuiltInBars();
    std::shared_ptr<ControlNode> Resolve(const std::vector<std::shared_ptr<ControlNode>>& level,
                                         const std::vector<std::string>& captions);
    void ClickResolved(const std::shared_ptr<ControlNode>& control, const std::vector<std::string>& captions);

    User& user_;
    std::vector<std::shared_ptr<CommandBarNode>> bars_;
    std::vector<std::weak_ptr<Binding>> bindings_;
    std::vector<DefaultAction> defaults_run_;
    std::function<host::Ref<host::Workbook>()> active_workbook_;
    long custom_bar_count_ = 0;
};

// The host's name for the sheet-tab pop-up bar.
inline constexpr const char* kWorkbookTabsBar = "Workbook Tabs";

}  // namespace sim
