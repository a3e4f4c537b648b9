#include "sim/ui/user.h"

#include <algorithm>
#include <iostream>

#include "host/constants.h"

namespace sim {

namespace {

// The buttons a message box offers, by its button set (the low bits of the buttons argument).
std::vector<long> ButtonsOf(long set) {
    switch (set) {
    case host::vbOKCancel:
        return {host::vbOK, host::vbCancel};
    case host::vbAbortRetryIgnore:
        return {host::vbAbort, host::vbRetry, host::vbIgnore};
    case host::vbYesNoCancel:
        return {host::vbYes, host::vbNo, host::vbCancel};
    case host::vbYesNo:
        return {host::vbYes, host::vbNo};
    case host::vbRetryCancel:
        return {host::vbRetry, host::vbCancel};
    default:
        return {host::vbOK};
    }
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

std::string ButtonName(long button) {
    switch (button) {
    case host::vbOK:
        return "OK";
    case host::vbCancel:
        return "Cancel";
    case host::vbAbort:
        return "Abort";
    case host::vbRetry:
        return "Retry";
    case host::vbIgnore:
        return "Ignore";
    case host::vbYes:
        return "Yes";
    case host::vbNo:
        return "No";
    default:
        return "button " + std::to_string(button);
    }
}

std::string Step::Describe() const {
    switch (kind) {
    case StepKind::Press:
        return "press " + ButtonName(button);
    case StepKind::Type:
        return "type " + Quoted(text);
    case StepKind::CancelInput:
        return "cancel the input box";
    case StepKind::KeepInput:
        return "keep the input box's text";
    case StepKind::ChooseFile:
        return "choose the file " + Quoted(text);
    case StepKind::CancelFile:
        return "cancel the file dialog";
    case StepKind::Pick:
        return "pick " + Quoted(text);
    case StepKind::Dismiss:
        return "dismiss the pop-up";
    case StepKind::ConfirmDialog:
        return "confirm the dialog" + (text.empty() ? "" : " with " + Quoted(text));
    case StepKind::CancelDialog:
        return "cancel the dialog";
    case StepKind::FormClick:
        return "click " + form + "." + control;
    case StepKind::FormType:
        return "type " + Quoted(text) + " into " + form + "." + control;
    case StepKind::FormTick:
        return std::string(on ? "tick " : "untick ") + form + "." + control;
    case StepKind::FormChoose:
        return "choose " + form + "." + control;
    case StepKind::FormDrop:
        return "drop " + std::to_string(files.size()) + " file(s) on " + form;
    case StepKind::FormClose:
        return "close " + form + " with its close box";
    case StepKind::FormMove:
        return "move " + form;
    }
    return "?";
}

User& User::Queue(Step step) {
    script_.push_back(std::move(step));
    return *this;
}

User& User::Press(long button) { return Queue({.kind = StepKind::Press, .button = button}); }
User& User::Type(std::string text) { return Queue({.kind = StepKind::Type, .text = std::move(text)}); }
User& User::CancelInput() { return Queue({.kind = StepKind::CancelInput}); }
User& User::KeepInput() { return Queue({.kind = StepKind::KeepInput}); }
User& User::ChooseFile(std::string path) { return Queue({.kind = StepKind::ChooseFile, .text = std::move(path)}); }
User& User::CancelFile() { return Queue({.kind = StepKind::CancelFile}); }
User& User::Pick(std::string entry) { return Queue({.kind = StepKind::Pick, .text = std::move(entry)}); }
User& User::Dismiss() { return Queue({.kind = StepKind::Dismiss}); }
User& User::ConfirmDialog(std::string number_format) {
    return Queue({.kind = StepKind::ConfirmDialog, .text = std::move(number_format)});
}
User& User::CancelDialog() { return Queue({.kind = StepKind::CancelDialog}); }
User& User::AnswerUnscriptedBoxes(std::vector<long> buttons) {
    standing_buttons_ = std::move(buttons);
    return *this;
}

User& User::Click(std::string form, std::string control) {
    return Queue({.kind = StepKind::FormClick, .form = std::move(form), .control = std::move(control)});
}
User& User::TypeInto(std::string form, std::string control, std::string text) {
    return Queue(
        {.kind = StepKind::FormType, .text = std::move(text), .form = std::move(form), .control = std::move(control)});
}
User& User::Tick(std::string form, std::string control, bool on) {
    return Queue({.kind = StepKind::FormTick, .form = std::move(form), .control = std::move(control), .on = on});
}
User& User::Choose(std::string form, std::string option_button) {
    return Queue({.kind = StepKind::FormChoose, .form = std::move(form), .control = std::move(option_button)});
}
User& User::Drop(std::string form, std::vector<std::string> files) {
    return Queue({.kind = StepKind::FormDrop, .form = std::move(form), .files = std::move(files)});
}
User& User::CloseForm(std::string form) { return Queue({.kind = StepKind::FormClose, .form = std::move(form)}); }
User& User::MoveForm(std::string form, double left, double top) {
    return Queue({.kind = StepKind::FormMove, .form = std::move(form), .left = left, .top = top});
}

void User::Fail(const std::string& message) {
    std::string full = "user script: " + message;
    if (!failure_) failure_ = full;
    throw ScriptError(full);
}

Step User::Take(const Interaction& shown, const std::string& prompt, std::initializer_list<StepKind> kinds) {
    if (failure_) Fail("the script already failed; " + prompt + " cannot be answered");
    const bool fits = !script_.empty() && std::find(kinds.begin(), kinds.end(), script_.front().kind) != kinds.end();
    if (!fits && responder_) {
        if (auto answer = responder_(shown, std::vector<StepKind>(kinds)))
            if (std::find(kinds.begin(), kinds.end(), answer->kind) != kinds.end()) return *answer;
    }
    if (script_.empty()) Fail("no answer left for " + prompt);
    if (!fits) Fail(prompt + " is shown, but the script's next step is to " + script_.front().Describe());
    Step step = script_.front();
    script_.pop_front();
    return step;
}

std::optional<Step> User::RespondToForm(const Interaction& form) {
    if (failure_ || !responder_) return std::nullopt;
    auto answer = responder_(form, {StepKind::FormClick, StepKind::FormType, StepKind::FormTick, StepKind::FormChoose,
                                    StepKind::FormDrop, StepKind::FormClose, StepKind::FormMove});
    if (answer && !answer->IsFormAction()) return std::nullopt;
    return answer;
}

Responder SafeAnswers() {
    return [](const Interaction& prompt, const std::vector<StepKind>& kinds) -> std::optional<Step> {
        auto offers = [&](StepKind kind) { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); };
        if (offers(StepKind::Press)) {
            std::vector<long> buttons = ButtonsOf(prompt.buttons);
            return Step{.kind = StepKind::Press, .button = buttons.back()};
        }
        if (offers(StepKind::CancelInput)) return Step{.kind = StepKind::CancelInput};
        if (offers(StepKind::CancelFile)) return Step{.kind = StepKind::CancelFile};
        if (offers(StepKind::Dismiss)) return Step{.kind = StepKind::Dismiss};
        if (offers(StepKind::CancelDialog)) return Step{.kind = StepKind::CancelDialog};
        if (offers(StepKind::FormClose)) return Step{.kind = StepKind::FormClose, .form = prompt.form};
        return std::nullopt;
    };
}

Interaction User::Prompt(std::string kind, std::string title, std::string text) const {
    Interaction i;
    i.kind = std::move(kind);
    i.title = std::move(title);
    i.text = std::move(text);
    if (screen_probe_) i.screen_updating = screen_probe_();
    return i;
}

long User::AskMessageBox(const host::MessageBoxRequest& request) {
    Interaction i = Prompt("MsgBox", request.title, request.prompt);
    i.buttons = request.buttons & 0x7;
    i.icon = request.buttons & 0x70;
    i.default_button = ((request.buttons & 0x300) >> 8) + 1;
    std::string prompt = "the message box " + Quoted(request.title) + " (" + Quoted(request.prompt) + ")";
    std::vector<long> offered = ButtonsOf(i.buttons);
    if (!failure_ && (script_.empty() || script_.front().kind != StepKind::Press)) {
        for (long button : standing_buttons_)
            if (std::find(offered.begin(), offered.end(), button) != offered.end()) {
                i.answer = ButtonName(button);
                transcript_.push_back(std::move(i));
                return button;
            }
    }
    Step step = Take(i, prompt, {StepKind::Press});
    if (std::find(offered.begin(), offered.end(), step.button) == offered.end()) {
        auto answer = responder_ ? responder_(i, {StepKind::Press}) : std::nullopt;
        if (!answer || std::find(offered.begin(), offered.end(), answer->button) == offered.end())
            Fail(prompt + " has no button " + ButtonName(step.button));
        step = *answer;
    }
    i.answer = ButtonName(step.button);
    transcript_.push_back(std::move(i));
    return step.button;
}

std::optional<std::string> User::AskInput(const std::string& title, const std::string& prompt,
                                          const std::string& default_text) {
    Interaction i = Prompt("InputBox", title, prompt);
    Step step = Take(i, "the input box " + Quoted(title) + " (" + Quoted(prompt) + ")",
                     {StepKind::Type, StepKind::KeepInput, StepKind::CancelInput});
    std::optional<std::string> answer;
    if (step.kind == StepKind::Type) answer = step.text;
    if (step.kind == StepKind::KeepInput) answer = default_text;
    i.answer = answer ? *answer : "Cancel";
    transcript_.push_back(std::move(i));
    return answer;
}

std::optional<std::string> User::AskFile(const std::string& title, const std::string& filter) {
    Interaction i = Prompt("GetOpenFilename", title, filter);
    Step step = Take(i, "the file-open dialog " + Quoted(title), {StepKind::ChooseFile, StepKind::CancelFile});
    std::optional<std::string> answer;
    if (step.kind == StepKind::ChooseFile) answer = step.text;
    i.answer = answer ? *answer : "Cancel";
    transcript_.push_back(std::move(i));
    return answer;
}

std::optional<std::string> User::AskPick(const std::string& title, const std::vector<std::string>& entries) {
    std::string listed;
    for (const auto& e : entries) listed += (listed.empty() ? "" : "\n") + e;
    Interaction i = Prompt("Popup", title, listed);
    std::string prompt = "the pop-up " + Quoted(title);
    Step step = Take(i, prompt, {StepKind::Pick, StepKind::Dismiss});
    std::optional<std::string> answer;
    if (step.kind == StepKind::Pick && std::find(entries.begin(), entries.end(), step.text) == entries.end()) {
        auto improvised = responder_ ? responder_(i, {StepKind::Pick, StepKind::Dismiss}) : std::nullopt;
        if (!improvised) Fail(prompt + " offers no entry " + Quoted(step.text));
        step = *improvised;
    }
    if (step.kind == StepKind::Pick) {
        if (std::find(entries.begin(), entries.end(), step.text) == entries.end())
            Fail(prompt + " offers no entry " + Quoted(step.text));
        answer = step.text;
    }
    i.answer = answer ? *answer : "Dismiss";
    transcript_.push_back(std::move(i));
    return answer;
}

std::optional<std::string> User::AskDialog(const std::string& title) {
    Interaction i = Prompt("Dialog", title, "");
    Step step = Take(i, "the dialog " + Quoted(title), {StepKind::ConfirmDialog, StepKind::CancelDialog});
    std::optional<std::string> answer;
    if (step.kind == StepKind::ConfirmDialog) answer = step.text;
    i.answer = answer ? (answer->empty() ? "OK" : "OK " + *answer) : "Cancel";
    transcript_.push_back(std::move(i));
    return answer;
}

const Step* User::PeekFormAction() const {
    if (failure_ || script_.empty() || !script_.front().IsFormAction()) return nullptr;
    return &script_.front();
}

Step User::TakeFormAction() {
    if (!PeekFormAction()) Fail("no form action is next in the script");
    Step step = script_.front();
    script_.pop_front();
    return step;
}

void User::Record(Interaction interaction) {
    if (screen_probe_ && !interaction.screen_updating) interaction.screen_updating = screen_probe_();
    if (record_observer_) record_observer_(interaction);
    transcript_.push_back(std::move(interaction));
}

}  // namespace sim
