// The progress window: a modeless window with one text line that long commands update while they work.
// The user cannot close it; the command unloads it when it ends.
#pragma once

#include <string>

#include "addin/shell/context.h"
#include "host/forms.h"

namespace addin {

class UserForm3 : public host::UserForm {
public:
    UserForm3();

    void QueryClose(bool& cancel, int close_mode) override;

    host::FormControl& Label1;
};

// Loads the progress window when it is not shown yet, stores the title in its Tag, sets its line, shows it
// without blocking and repaints it (the host's screen updating is off while a command runs).
void ShowProgressWindow(Context& ctx, const std::string& title, const std::string& line);
// Unloads the progress window if it is loaded.
void UnloadProgressWindow(Context& ctx);

}  // namespace addin
