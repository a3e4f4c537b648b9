// What the user saw and did, in order: every prompt with its answer, every form shown and every action taken.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sim {

struct Interaction {
    // "MsgBox", "InputBox", "GetOpenFilename", "Popup", "Dialog", "Form", "Repaint", "FormAction", "Click"
    std::string kind;
    std::string title;
    std::string text;                     // forms: the captions of the visible labels, one a line
    long buttons = 0;                     // message boxes: the button set (vbOKOnly ... vbRetryCancel)
    long icon = 0;                        // vbCritical, vbQuestion, vbExclamation, vbInformation or 0
    long default_button = 1;              // 1, 2 or 3
    std::string answer;                   // "OK", "Cancel", "Yes", the text typed, the path chosen, "modal" ...
    std::string form;                     // forms: the form's name
    std::string tag;                      // forms: the form's Tag (where the add-in keeps a form's title text)
    std::string control;                  // form actions: the control acted on
    std::optional<bool> screen_updating;  // the host's ScreenUpdating while the prompt was shown, when known
};

using Transcript = std::vector<Interaction>;

}  // namespace sim
