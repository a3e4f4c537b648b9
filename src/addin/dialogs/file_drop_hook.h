// Receiving files dropped from the desktop shell on a form. While the hook is installed the form's window
// accepts files and each dropped file reaches the form as one DropFile event; the installing call waits,
// letting the host process its pending events, until the hook is removed again.
//
// On the embedded host the forms runtime delivers the drops of a form that accepts files; on Windows the
// window hook of the Windows build does (subclassing the form's window for WM_DROPFILES).
#pragma once

#include "addin/shell/context.h"
#include "host/forms.h"

namespace addin {

class FileDropHook {
public:
    explicit FileDropHook(Context& ctx) : ctx_(ctx) {}
    FileDropHook(const FileDropHook&) = delete;
    FileDropHook& operator=(const FileDropHook&) = delete;

    // Installs the hook on the form and returns only once Terminate has removed it (or the host stopped
    // answering the wait), processing pending events and sleeping 50 milliseconds between rounds.
    void Initialize(host::UserForm& form);
    // Removes the hook: the form no longer accepts files. Safe to call when not installed.
    void Terminate();
    bool Installed() const { return form_ != nullptr; }

private:
    Context& ctx_;
    host::UserForm* form_ = nullptr;
};

}  // namespace addin
