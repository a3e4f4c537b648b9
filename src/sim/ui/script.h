// The user's script: the answers and form actions a test or the command line queues for the embedded host.
#pragma once

#include <string>
#include <vector>

namespace sim {

// A script that does not fit what the host asks (no answer left, an answer of the wrong kind, a form that
// waits for an action that never comes). Deliberately not a std::exception, so that neither the host's
// error handling nor an add-in's last line of defence can swallow it: it ends the run and names the prompt.
class ScriptError {
public:
    explicit ScriptError(std::string message) : message_(std::move(message)) {}
    const std::string& what() const { return message_; }

private:
    std::string message_;
};

enum class StepKind {
    Press,          // a message-box button (vbOK, vbCancel, vbYes ...)
    Type,           // text for an input box
    CancelInput,    // the input box's Cancel
    KeepInput,      // the input box's OK with the text it proposed
    ChooseFile,     // a path in the file-open dialog
    CancelFile,     // the file-open dialog's Cancel
    Pick,           // an entry of a pop-up list (the sheet-tab list)
    Dismiss,        // the pop-up list closed without a choice
    ConfirmDialog,  // a built-in dialog's OK, with the number format chosen in the number-format dialog
    CancelDialog,   // a built-in dialog's Cancel
    FormClick,      // click a form's control
    FormType,       // type into a text box (replacing its text)
    FormTick,       // set a check box on or off
    FormChoose,     // turn an option button on
    FormDrop,       // drop files on a form
    FormClose,      // the form's close box
    FormMove,       // move the form to left, top
};

struct Step {
    StepKind kind;
    long button = 0;
    std::string text{};
    std::string form{};
    std::string control{};
    bool on = false;
    std::vector<std::string> files{};
    double left = 0, top = 0;

    bool IsFormAction() const { return kind >= StepKind::FormClick; }
    // For error messages: "press Yes", "type \"abc\"", "click UserForm1.Label1" ...
    std::string Describe() const;
};

// Names of message-box buttons as the transcript writes them ("OK", "Cancel", "Yes" ...).
std::string ButtonName(long button);

}  // namespace sim
