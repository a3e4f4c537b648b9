// The host's own prompts: Application.InputBox, Application.GetOpenFilename and the built-in dialogs
// (Application.Dialogs), all answered by the user.
#pragma once

#include <functional>

#include "host/application.h"
#include "sim/ui/user.h"

namespace sim {

class HostDialogs {
public:
    // app: the application the prompts act on (the number-format dialog formats its selection).
    HostDialogs(User& user, std::function<host::Ref<host::Application>()> app) : user_(user), app_(std::move(app)) {}

    // The answer by the requested type; the logical False when cancelled. Type 0 (a formula) gives the typed
    // formula with its references in R1C1 form, as the host hands back a formula typed or pointed at.
    host::Value InputBox(const host::InputBoxOptions& options);
    // The chosen path, or the text "False" when cancelled.
    host::Value GetOpenFilename(const host::OpenFilenameOptions& options);
    void SetApplication(std::function<host::Ref<host::Application>()> app) { app_ = std::move(app); }

    // Dialogs(id); Show returns false when the user cancels.
    host::Ref<host::Dialog> Dialog(long id);

    // Built-in dialog titles, as the host captions them.
    static std::string DialogTitle(long id);

private:
    User& user_;
    std::function<host::Ref<host::Application>()> app_;
};

}  // namespace sim
