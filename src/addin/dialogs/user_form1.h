// The sheet-mode dialog: where the partner sheet comes from (a sheet of the active workbook, a workbook file,
// or the sheet shown in the other window) and, for the report and fixed modes, what is compared.
#pragma once

#include <cstdint>
#include <string>

#include "addin/shell/context.h"
#include "host/forms.h"

namespace addin {

class UserForm1 : public host::UserForm {
public:
    explicit UserForm1(Context& ctx);

    // The caller's preparation for a sheet mode: the title in Tag and the compare-kind buttons.
    void PrepareForMode(std::int16_t mode);

    void Initialize() override;
    void Activate() override;
    void QueryClose(bool& cancel, int close_mode) override;
    void Click(host::FormControl& control) override;

    // In tab order.
    host::FormControl& Label1;
    host::FormControl& Label2;
    host::FormControl& Label3;
    host::FormControl& Frame1;
    host::FormControl& OptionButton1;
    host::FormControl& OptionButton2;
    host::FormControl& OptionButton3;
    host::FormControl& Label4;

private:
    void Choose(std::int16_t partner_choice);
    void ShowModeHelp();

    Context& ctx_;
};

// Loads the dialog, prepares it for the mode (Label3 usable only when other_window is true), shows it modally
// with the screen brought up to date, and leaves the answer in the comparison state: cancelled when both
// SheetDialogDone and SheetDialogCancelled are true, else PartnerChoice and slot 23.
void ShowSheetModeDialog(Context& ctx, std::int16_t mode, bool other_window);

// The title text of the dialog for a sheet mode; empty for other modes.
std::string SheetModeDialogTitle(std::int16_t mode);

// DialogPositionText's two halves: a position written as ten characters, and read back (0 when not numeric).
std::string DialogPositionPart(double value);
double DialogPositionValue(const std::string& part);

}  // namespace addin
