#include "sim/ui/forms_runtime.h"

#include <algorithm>

#include "host/error.h"

namespace sim {

namespace {

constexpr int kImproviseLimit = 20;

// Removes the innermost occurrence of form from the modal stack when the scope ends, however it ends.
class ModalScope {
public:
    ModalScope(std::vector<host::UserForm*>& stack, host::UserForm& form) : stack_(stack), form_(form) {
        stack_.push_back(&form_);
    }
    ~ModalScope() {
        auto it = std::find(stack_.rbegin(), stack_.rend(), &form_);
        if (it != stack_.rend()) stack_.erase(std::next(it).base());
    }

private:
    std::vector<host::UserForm*>& stack_;
    host::UserForm& form_;
};

const char* ControlTypeName(host::ControlType type) {
    switch (type) {
    case host::ControlType::Label:
        return "label";
    case host::ControlType::TextBox:
        return "text box";
    case host::ControlType::CheckBox:
        return "check box";
    case host::ControlType::OptionButton:
        return "option button";
    case host::ControlType::Frame:
        return "frame";
    case host::ControlType::CommandButton:
        return "command button";
    }
    return "control";
}

}  // namespace

SimFormsRuntime::Entry* SimFormsRuntime::Find(const host::UserForm& form) {
    for (auto& e : loaded_)
        if (e.form.get() == &form) return &e;
    return nullptr;
}

host::UserForm* SimFormsRuntime::FindShown(const std::string& name) {
    // A script that names no form acts on the form in front: the modal one, else the last one shown.
    if (name.empty() && !modal_.empty()) return modal_.back();
    for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it)
        if (name.empty() && it->visible) return it->form.get();
    for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it)
        if (it->visible && it->form->Name() == name) return it->form.get();
    return nullptr;
}

std::vector<host::Ref<host::UserForm>> SimFormsRuntime::LoadedForms() const {
    std::vector<host::Ref<host::UserForm>> forms;
    for (const auto& e : loaded_) forms.push_back(e.form);
    return forms;
}

Interaction SimFormsRuntime::Describe(const host::UserForm& form, std::string kind) const {
    Interaction i;
    i.kind = std::move(kind);
    i.form = form.Name();
    i.title = form.Caption();
    i.tag = form.Tag();
    for (const auto& c : form.Controls()) {
        if (c->Type() == host::ControlType::Label && c->Visible())
            i.text += (i.text.empty() ? "" : "\n") + c->Caption();
    }
    return i;
}

void SimFormsRuntime::Load(host::Ref<host::UserForm> form) {
    if (!form) throw host::ObjectRequired();
    if (Find(*form)) return;
    if (form->Runtime()) throw host::MethodFailed("Load: form " + form->Name() + " is loaded elsewhere");
    loaded_.push_back({form});
    Attach(*form, this);
    form->Initialize();
}

void SimFormsRuntime::Show(host::UserForm& form, bool modal) {
    auto keep = form.shared_from_this();
    Entry* entry = Find(form);
    if (!entry) throw host::MethodFailed("Show: form " + form.Name() + " is not loaded");
    if (entry->visible) {
        if (modal) throw host::FormAlreadyShown();
        return;
    }
    entry->visible = true;
    Interaction shown = Describe(form, "Form");
    shown.answer = modal ? "modal" : "modeless";
    user_.Record(std::move(shown));
    if (!modal) {
        form.Activate();
        return;
    }
    ModalScope scope(modal_, form);
    form.Activate();
    // The form stays up until the user's actions hide or unload it (a form that refuses every improvised
    // action would keep the user forever: after a few the run fails instead).
    for (int improvised = 0;;) {
        Entry* now = Find(form);
        if (!now || !now->visible) break;
        if (ProcessPendingAction()) continue;
        if (++improvised > kImproviseLimit || !Improvise(form)) FailWaiting(form);
    }
}

void SimFormsRuntime::Hide(host::UserForm& form) {
    if (Entry* entry = Find(form)) entry->visible = false;
}

void SimFormsRuntime::Repaint(host::UserForm& form) {
    Entry* entry = Find(form);
    if (entry && entry->visible) user_.Record(Describe(form, "Repaint"));
}

bool SimFormsRuntime::Visible(const host::UserForm& form) {
    Entry* entry = Find(form);
    return entry && entry->visible;
}

void SimFormsRuntime::Unload(host::UserForm& form) { Close(form, host::vbFormCode); }

void SimFormsRuntime::Close(host::UserForm& form, int close_mode) {
    auto keep = form.shared_from_this();
    Entry* entry = Find(form);
    // An Unload from inside QueryClose is part of the close already under way.
    if (!entry || entry->closing) return;
    entry->closing = true;
    bool cancel = false;
    form.QueryClose(cancel, close_mode);
    entry = Find(form);
    if (!entry) return;
    if (cancel) {
        entry->closing = false;
        return;
    }
    entry->visible = false;
    form.SetAcceptFiles(false);  // the window is gone
    form.Terminate();
    loaded_.erase(std::remove_if(loaded_.begin(), loaded_.end(), [&](const Entry& e) { return e.form.get() == &form; }),
                  loaded_.end());
    Attach(form, nullptr);
}

bool SimFormsRuntime::ProcessPendingAction() {
    const Step* next = user_.PeekFormAction();
    if (!next) return false;
    host::UserForm* target = FindShown(next->form);
    if (!target) return false;
    if (!modal_.empty() && modal_.back() != target) return false;
    Step step = user_.TakeFormAction();
    Perform(*target, step);
    return true;
}

void SimFormsRuntime::DoEvents() {
    if (ProcessPendingAction()) {
        idle_rounds_ = 0;
        return;
    }
    if (!modal_.empty() && ++idle_rounds_ > idle_limit_) {
        idle_rounds_ = 0;
        if (!Improvise(*modal_.back())) FailWaiting(*modal_.back());
    }
}

bool SimFormsRuntime::Improvise(host::UserForm& form) {
    auto step = user_.RespondToForm(Describe(form, "Form"));
    if (!step) return false;
    Perform(form, *step);
    return true;
}

void SimFormsRuntime::FailWaiting(const host::UserForm& form) {
    std::string next = user_.Pending().empty() ? "the script has nothing left"
                                               : "the script's next step is to " + user_.Pending().front().Describe();
    user_.Fail("the form " + form.Name() + (form.Tag().empty() ? "" : " (\"" + form.Tag() + "\")") +
               " waits for the user, but " + next);
}

void SimFormsRuntime::Perform(host::UserForm& form, const Step& step) {
    auto keep = form.shared_from_this();
    Interaction action = Describe(form, "FormAction");
    action.text = step.Describe();
    action.control = step.control;

    if (step.kind == StepKind::FormClose) {
        user_.Record(std::move(action));
        Close(form, host::vbFormControlMenu);
        return;
    }
    if (step.kind == StepKind::FormMove) {
        user_.Record(std::move(action));
        form.SetLeft(step.left);
        form.SetTop(step.top);
        return;
    }
    if (step.kind == StepKind::FormDrop) {
        action.answer = form.AcceptsFiles() ? "" : "ignored: the form accepts no files";
        user_.Record(std::move(action));
        if (!form.AcceptsFiles()) return;
        for (const auto& file : step.files) {
            if (!Find(form) || !form.AcceptsFiles()) break;
            form.DropFile(file);
        }
        return;
    }

    host::FormControl* control = form.FindControl(step.control);
    if (!control) user_.Fail(step.Describe() + ": the form " + form.Name() + " has no control " + step.control);
    auto expect = [&](host::ControlType type) {
        if (control->Type() != type)
            user_.Fail(step.Describe() + ": " + step.control + " is a " + ControlTypeName(control->Type()));
    };
    switch (step.kind) {
    case StepKind::FormType:
        expect(host::ControlType::TextBox);
        break;
    case StepKind::FormTick:  // a check box, or an option button turned on or off
        if (control->Type() != host::ControlType::OptionButton) expect(host::ControlType::CheckBox);
        break;
    case StepKind::FormChoose:
        expect(host::ControlType::OptionButton);
        break;
    default:
        break;
    }
    // A disabled or hidden control does not react, as for a person clicking on it.
    if (!control->Usable()) {
        action.answer = "ignored: " + step.control + " is not enabled";
        user_.Record(std::move(action));
        return;
    }
    user_.Record(std::move(action));
    switch (step.kind) {
    case StepKind::FormType:
        control->SetText(step.text);
        break;
    case StepKind::FormTick:
        control->SetValue(step.on);
        break;
    case StepKind::FormChoose:
        control->SetValue(true);
        break;
    case StepKind::FormClick:
        switch (control->Type()) {
        case host::ControlType::CheckBox:
            control->SetValue(!control->Value());
            break;
        case host::ControlType::OptionButton:
            control->SetValue(true);
            break;
        case host::ControlType::TextBox:
            break;  // a click only puts the cursor there
        default:
            form.Click(*control);
            break;
        }
        break;
    default:
        break;
    }
}

}  // namespace sim
