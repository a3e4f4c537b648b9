// The embedded host's forms runtime: it shows the add-in's user forms to the scripted user. The user's form
// actions (clicks, typing, ticks, option choices, file drops, the close box, moves) are taken from the script
// while a modal form waits and whenever the add-in lets pending events run (DoEvents).
#pragma once

#include <vector>

#include "host/forms.h"
#include "sim/ui/user.h"

namespace sim {

class SimFormsRuntime : public host::FormsRuntime {
public:
    explicit SimFormsRuntime(User& user) : user_(user) {}

    void Load(host::Ref<host::UserForm> form) override;
    void Show(host::UserForm& form, bool modal) override;
    void Hide(host::UserForm& form) override;
    void Repaint(host::UserForm& form) override;
    void Unload(host::UserForm& form) override;
    bool Visible(const host::UserForm& form) override;

    // Performs the user's next form action when it addresses a shown form that can take input now (with a
    // modal form up, only that form can). Returns whether an action was performed.
    bool ProcessPendingAction();
    // What DoEvents does: one pending action. While a modal form waits, a run of idle rounds longer than the
    // idle limit means the script will never act: that is a ScriptError naming the waiting form.
    void DoEvents();
    void SetIdleLimit(int rounds) { idle_limit_ = rounds; }

    // The loaded forms, in loading order.
    std::vector<host::Ref<host::UserForm>> LoadedForms() const;

private:
    struct Entry {
        host::Ref<host::UserForm> form;
        bool visible = false;
        bool closing = false;
    };

    Entry* Find(const host::UserForm& form);
    host::UserForm* FindShown(const std::string& name);
    void Perform(host::UserForm& form, const Step& step);
    void Close(host::UserForm& form, int close_mode);
    [[noreturn]] void FailWaiting(const host::UserForm& form);
    // Lets the user's responder act on a form the script has no action for; false when it has none.
    bool Improvise(host::UserForm& form);
    Interaction Describe(const host::UserForm& form, std::string kind) const;

    User& user_;
    std::vector<Entry> loaded_;
    std::vector<host::UserForm*> modal_;
    int idle_rounds_ = 0;
    int idle_limit_ = 1000;
};

}  // namespace sim
