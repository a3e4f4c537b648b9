// The connection class: the host connects it at start-up and disconnects it at shutdown. It holds the host,
// the command bar and its click binding, the shared state, and dispatches clicks by caption.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "addin/shell/command_table.h"
#include "addin/shell/context.h"
#include "host/command_bars.h"

namespace addin {

class AddInDesigner1 {
public:
    AddInDesigner1();
    ~AddInDesigner1();
    AddInDesigner1(const AddInDesigner1&) = delete;
    AddInDesigner1& operator=(const AddInDesigner1&) = delete;

    // IDTExtensibility2. A null application (a host that is not the spreadsheet) connects nothing.
    void OnConnection(host::Ref<host::Application> application, host::Ref<host::Platform> platform);
    void OnDisconnection();
    void OnAddInsUpdate() {}
    void OnStartupComplete() {}
    void OnBeginShutdown() {}

    // The click event of Menu: the clicked control and the by-reference cancel flag.
    void Menu_Click(host::Ref<host::CommandBarControl> ctrl, bool& cancel_default);

    // Public methods reachable by other programs.
    std::vector<std::string> ssRst();
    void 数式文字列化(host::Ref<host::Range> myRng);

    Context& context() { return ctx_; }
    CommandTable& commands() { return commands_; }
    host::Ref<host::CommandBar> cmdBar() const { return cmdBar_; }
    size_t ButtonBindingCount() const { return ButtonBindings_.size(); }

    // The command bar (built at connection, removed at disconnection).
    void BuildCommandBar();
    void BindButtonEvents(host::Ref<host::CommandBarControls> controls);
    void ClearButtonBindings();
    void RemoveCommandBars();

private:
    class MenuSink;

    void RemoveOlderRelease();
    void AddToolsMenuEntry();
    void RemoveToolsMenuEntries();
    void StoreDialogPosition();

    Context ctx_;
    CommandTable commands_;
    host::Ref<host::CommandBar> cmdBar_;
    host::Ref<host::EventBinding> Menu_;
    std::vector<host::Ref<host::CommandBarControl>> ButtonBindings_;
    std::shared_ptr<MenuSink> sink_;
};

// The text of DialogPositionText from the bar's left and top in screen pixels: each converted to twips and
// written as ten characters, left-padded with "0" (keeping the rightmost ten).
std::string DialogPositionFromBar(double left_pixels, double top_pixels);

}  // namespace addin
