// What every command of the add-in works with: the host, the platform services and the shared state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "addin/shell/compare_state.h"
#include "host/application.h"
#include "host/forms.h"
#include "host/platform.h"
#include "host/range.h"

namespace addin {

struct Context {
    host::Ref<host::Application> xlApp;
    host::Ref<host::Platform> platform;
    CompareState state;
    // The last window layout measured by GetWindowLayout (0 when never measured).
    std::int16_t WindowLayoutState = 0;
    // The differing areas of the last compared pair (relative A1 addresses in the host's area order), kept by
    // fixed marking for later commands.
    std::vector<std::string> DiffAreaList;
    // The progress window while a command shows it (UserForm3's instance); empty when unloaded.
    std::shared_ptr<host::UserForm> ProgressForm;
};

}  // namespace addin
