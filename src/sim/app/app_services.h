// The application services of the embedded host that deal with the user: the user and their script, the
// forms runtime, the platform services, the command bars, the host's prompts and the add-ins list. One object
// owns them; the embedded host connects it to the application it serves.
#pragma once

#include <functional>
#include <memory>

#include "host/application.h"
#include "sim/app/add_ins.h"
#include "sim/app/command_bar_store.h"
#include "sim/app/command_bars.h"
#include "sim/app/dialogs.h"
#include "sim/app/host_frame.h"
#include "sim/app/platform_services.h"
#include "sim/ui/forms_runtime.h"
#include "sim/ui/user.h"
#include "sim/ui/virtual_clock.h"

namespace sim {

class AppServices {
public:
    AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    // Lets the services reach the application: the sheet-tab pop-up lists the active workbook's sheets, the
    // number-format dialog formats the selection, the transcript notes the screen-updating state.
    void Connect(std::function<host::Ref<host::Application>()> application);

    User& GetUser() { return user_; }
    VirtualClock& Clock() { return clock_; }
    SimFormsRuntime& Forms() { return forms_; }
    const std::shared_ptr<SimPlatform>& Platform() { return platform_; }
    const std::shared_ptr<CommandBarStore>& Bars() { return bars_; }
    HostDialogs& Dialogs() { return dialogs_; }
    const std::shared_ptr<AddInList>& AddInsList() { return add_ins_; }

    HostFrame& Frame() { return frame_; }
    InstallPaths& Paths() { return paths_; }
    // Set once the host has been asked to quit and every book closed.
    bool QuitRequested() const { return quit_requested_; }
    void SetQuitRequested(bool on) { quit_requested_ = on; }

    host::Ref<host::CommandBars> CommandBars() { return MakeCommandBars(bars_); }
    host::Ref<host::AddIns> AddIns() { return MakeAddIns(add_ins_); }

private:
    User user_;
    VirtualClock clock_;
    SimFormsRuntime forms_{user_};
    std::shared_ptr<SimPlatform> platform_;
    std::shared_ptr<CommandBarStore> bars_;
    HostDialogs dialogs_;
    std::shared_ptr<AddInList> add_ins_ = std::make_shared<AddInList>();
    HostFrame frame_;
    InstallPaths paths_;
    bool quit_requested_ = false;
};

}  // namespace sim
