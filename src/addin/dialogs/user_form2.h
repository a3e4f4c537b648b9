// The book dialog: the user names the two books to compare (typed, browsed for, or dropped on the dialog) and
// the options of the comparison; Run stores them in CompareSlots, the close box cancels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "addin/dialogs/file_drop_hook.h"
#include "addin/shell/context.h"
#include "host/forms.h"

namespace addin {

class UserForm2 : public host::UserForm {
public:
    explicit UserForm2(Context& ctx);

    // The caller's preparation for a book mode (6 to 9): the marking label, the options and which of them the
    // user may change, and the title in Tag.
    void ApplyModePreset(std::int16_t mode);

    void Initialize() override;
    void Activate() override;
    void QueryClose(bool& cancel, int close_mode) override;
    void Click(host::FormControl& control) override;
    void DropFile(const std::string& path) override;

    // In tab order.
    host::FormControl& Label3;
    host::FormControl& Label1;
    host::FormControl& Label2;
    host::FormControl& Label9;
    host::FormControl& Label5;
    host::FormControl& Label6;
    host::FormControl& Label4;
    host::FormControl& Label7;
    host::FormControl& Frame1;
    host::FormControl& Frame2;
    host::FormControl& Frame3;
    host::FormControl& TextBox1;
    host::FormControl& TextBox2;
    host::FormControl& Label8;
    host::FormControl& CheckBox1;
    host::FormControl& Label11;
    host::FormControl& Label12;
    host::FormControl& OptionButton1;
    host::FormControl& OptionButton2;
    host::FormControl& Label10;
    host::FormControl& OptionButton3;
    host::FormControl& OptionButton4;
    host::FormControl& OptionButton5;
    host::FormControl& OptionButton6;
    host::FormControl& OptionButton7;

private:
    // The heading over the box the next dropped file fills shows the drag-and-drop hint.
    void RefreshDropLabels();
    void Browse(host::FormControl& box);
    void Run();
    void ShowHelp();
    void RemoveDropHook();

    Context& ctx_;
    // The drop hook while the dialog is shown (the form's Form reference); empty until first activated. Shared,
    // because Run and the close box release it from inside the hook's own wait.
    std::shared_ptr<FileDropHook> drop_hook_;
};

// The title text of the dialog for a book mode; empty for other modes.
std::string BookDialogTitle(std::int16_t mode);

// Loads the dialog (initialised with slots 1 and 11), applies the mode's preset, writes the mode to slot 30 and
// shows it modally. The answer is in the comparison state: cancelled when BookDialogDone and
// BookDialogCancelled are both true; run when only BookDialogDone is.
void ShowBookDialog(Context& ctx, std::int16_t mode);

}  // namespace addin
