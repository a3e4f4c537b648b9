// The user of the embedded host. A script (a test, the command line) queues answers and form actions; the
// host asks the user whenever the real host would ask a person, and each prompt takes the next step of the
// script, in order. Every prompt and its answer goes into the transcript. A prompt that the script cannot
// answer is a ScriptError naming the prompt: the run never hangs and never falls back to a silent default.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/platform.h"
#include "sim/ui/script.h"
#include "sim/ui/transcript.h"

namespace sim {

// Answers a prompt that the script has no fitting step for: the command line answers some prompts as its
// options say, and a fault sweep lets every prompt be answered the safe way. The prompt as the transcript
// records it, and the kinds of step that answer it; nothing leaves it a script error.
using Responder = std::function<std::optional<Step>(const Interaction& prompt, const std::vector<StepKind>& kinds)>;

// A responder that answers the safe way: the last button of a message box (Cancel, No, or the only OK),
// Cancel on input boxes, file and built-in dialogs, no choice on pop-ups, and the close box on forms.
Responder SafeAnswers();

class User {
public:
    // ---- The script, in the order the host will ask ----
    User& Press(long button);
    User& Type(std::string text);
    User& CancelInput();
    User& KeepInput();
    User& ChooseFile(std::string path);
    User& CancelFile();
    User& Pick(std::string entry);
    User& Dismiss();
    User& ConfirmDialog(std::string number_format = {});
    User& CancelDialog();
    User& Click(std::string form, std::string control);
    User& TypeInto(std::string form, std::string control, std::string text);
    User& Tick(std::string form, std::string control, bool on = true);
    User& Choose(std::string form, std::string option_button);
    User& Drop(std::string form, std::vector<std::string> files);
    User& CloseForm(std::string form);
    User& MoveForm(std::string form, double left, double top);
    User& Queue(Step step);
    // A standing answer for message boxes that the script has no Press queued for: the first button of the list
    // that the box offers (a user who always confirms, say vbYes then vbOK). Empty: every box needs a Press.
    User& AnswerUnscriptedBoxes(std::vector<long> buttons);

    // ---- Asked by the host ----
    // Returns the button pressed; it must be one of the box's buttons.
    long AskMessageBox(const host::MessageBoxRequest& request);
    // The text typed, or nothing when cancelled.
    std::optional<std::string> AskInput(const std::string& title, const std::string& prompt,
                                        const std::string& default_text);
    // The path chosen, or nothing when cancelled.
    std::optional<std::string> AskFile(const std::string& title, const std::string& filter);
    // One of the entries, or nothing when dismissed; an entry not offered is an error of the script.
    std::optional<std::string> AskPick(const std::string& title, const std::vector<std::string>& entries);
    // A built-in dialog: the number format chosen (may be empty) on OK, nothing on Cancel.
    std::optional<std::string> AskDialog(const std::string& title);

    // The next step when it is a form action; nullptr otherwise.
    const Step* PeekFormAction() const;
    Step TakeFormAction();

    // A form waits for the user and the script has no action for it: the responder's action, if any.
    std::optional<Step> RespondToForm(const Interaction& form);
    void SetResponder(Responder responder) { responder_ = std::move(responder); }

    // Things the user saw without answering (forms shown, repaints, clicks the script made).
    void Record(Interaction interaction);
    // Raises a ScriptError (and remembers the first one, so a run that swallowed it still fails).
    [[noreturn]] void Fail(const std::string& message);

    const Transcript& GetTranscript() const { return transcript_; }
    void ClearTranscript() { transcript_.clear(); }
    const std::deque<Step>& Pending() const { return script_; }
    const std::optional<std::string>& Failure() const { return failure_; }
    // Tells the transcript what the host's ScreenUpdating was while a prompt was shown.
    void SetScreenProbe(std::function<std::optional<bool>()> probe) { screen_probe_ = std::move(probe); }
    // Told of everything recorded as it happens (the command line shows progress windows with it).
    void SetRecordObserver(std::function<void(const Interaction&)> observer) { record_observer_ = std::move(observer); }

private:
    Step Take(const Interaction& shown, const std::string& prompt, std::initializer_list<StepKind> kinds);
    Interaction Prompt(std::string kind, std::string title, std::string text) const;

    std::deque<Step> script_;
    std::vector<long> standing_buttons_;
    Transcript transcript_;
    std::optional<std::string> failure_;
    std::function<std::optional<bool>()> screen_probe_;
    std::function<void(const Interaction&)> record_observer_;
    Responder responder_;
};

}  // namespace sim
