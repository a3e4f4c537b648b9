#include "addin/dialogs/user_form1.h"

#include <cstdlib>
#include <memory>

#include "addin/dialogs/sheet_mode_help.h"
#include "addin/live/host_steps.h"
#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/platform.h"
#include "host/text.h"
#include "host/value.h"

namespace addin {

using host::ControlType;

UserForm1::UserForm1(Context& ctx)
    : host::UserForm("UserForm1", 206.25, 39.75),
      // Tab order: the three choices first, then the compare kind and the help.
      Label1(AddControl("Label1", ControlType::Label, "[Aｃｔｉｖｅ] ﾌﾞｯｸ", 60, 24, 75, 11)),
      Label2(AddControl("Label2", ControlType::Label, "[ 参照 ]", 3, 24, 54, 11)),
      Label3(AddControl("Label3", ControlType::Label, "表示 2ｼｰﾄ", 138, 24, 64, 11)),
      Frame1(AddControl("Frame1", ControlType::Frame, "", 2, 2, 172, 18)),
      OptionButton1(AddControl("OptionButton1", ControlType::OptionButton, "（値） only", 0, 0, 54, 13.5, "Frame1")),
      OptionButton2(AddControl("OptionButton2", ControlType::OptionButton, "（式 & 値）", 54, 0, 58, 12.75, "Frame1")),
      OptionButton3(AddControl("OptionButton3", ControlType::OptionButton, "（式） only", 112, 0, 54, 14.25, "Frame1")),
      Label4(AddControl("Label4", ControlType::Label, "HELP", 178, 4, 24, 15)), ctx_(ctx) {}

std::string SheetModeDialogTitle(std::int16_t mode) {
    switch (mode) {
    case 1:
        return "[ ﾘｱﾙﾀｲﾑ ] 一方向";
    case 2:
        return "[ ﾘｱﾙﾀｲﾑ ] 双方向";
    case 3:
        return "[ copyｼｰﾄｲﾝｻｰﾄ ]";
    case 4:
        return "３行編集フォーム";
    case 5:
        return "３表作成フォーム";
    case 10:
        return "差異レポート作成";
    case 20:
        return "[ 確定 ] 一方向";
    case 30:
        return "[ 確定 ] 双方向";
    default:
        return {};
    }
}

std::string DialogPositionPart(double value) {
    return host::text::Right("0000000000" + host::FormatGeneralNumber(value), 10);
}

double DialogPositionValue(const std::string& part) {
    // Read as the host's Val does: the leading number, 0 when there is none.
    const char* text = part.c_str();
    char* end = nullptr;
    double value = std::strtod(text, &end);
    return end == text ? 0 : value;
}

void UserForm1::PrepareForMode(std::int16_t mode) {
    SetTag(SheetModeDialogTitle(mode));
    OptionButton1.SetValue(true);
    // Only the report and fixed modes compare formulas; the live modes compare values.
    const bool kinds = mode == 10 || mode == 20 || mode == 30;
    if (kinds) {
        OptionButton2.SetValue(false);
        OptionButton3.SetValue(false);
    } else {
        OptionButton2.SetEnabled(false);
        OptionButton3.SetEnabled(false);
    }
    Frame1.SetEnabled(kinds);
}

void UserForm1::Initialize() {
    const std::string& position = ctx_.state.DialogPositionText;
    SetLeft(DialogPositionValue(host::text::Mid(position, 1, 10)));
    SetTop(DialogPositionValue(host::text::Mid(position, 11, 10)));
    ctx_.state.SheetDialogDone = kFalse;
    ctx_.state.SheetDialogCancelled = kFalse;
    ctx_.state.PartnerChoice = 0;
}

void UserForm1::Activate() {
    Quietly([&] { Repaint(); });
    // The host goes on processing the user's input to the form until an answer or the close box sets a flag.
    while (ctx_.state.SheetDialogDone == kFalse && ctx_.state.SheetDialogCancelled == kFalse) {
        if (!Quietly([&] { ctx_.platform->DoEvents(); })) break;
    }
}

void UserForm1::QueryClose(bool& cancel, int close_mode) {
    (void)cancel;
    ctx_.state.DialogPositionText = DialogPositionPart(Left()) + DialogPositionPart(Top());
    if (close_mode == host::vbFormControlMenu) {
        ctx_.state.SheetDialogCancelled = kTrue;
        ctx_.state.SheetDialogDone = kTrue;
    }
}

void UserForm1::Click(host::FormControl& control) {
    if (&control == &Label1)
        Choose(6);
    else if (&control == &Label2)
        Choose(7);
    else if (&control == &Label3)
        Choose(1);
    else if (&control == &Label4)
        ShowModeHelp();
}

void UserForm1::Choose(std::int16_t partner_choice) {
    const char* kind = OptionButton1.Value() ? "0" : OptionButton2.Value() ? "1" : "2";
    ctx_.state.slots.Set(slot::kCompareKind, kind);
    ctx_.state.PartnerChoice = partner_choice;
    ctx_.state.SheetDialogCancelled = kFalse;
    ctx_.state.SheetDialogDone = kTrue;
    Quietly([&] { Unload(); });
}

void UserForm1::ShowModeHelp() {
    if (auto help = SheetModeHelpFor(ctx_.state.SheetMode)) {
        long buttons = host::vbOKOnly | (help->warning_icon ? host::vbExclamation : 0);
        Quietly([&] { ctx_.platform->MsgBox({JoinLines(help->lines), buttons, help->title}); });
    }
    ctx_.state.PartnerChoice = 2;
}

void ShowSheetModeDialog(Context& ctx, std::int16_t mode, bool other_window) {
    // A dialog that cannot be shown must not leave the answer of an earlier one behind.
    ctx.state.SheetDialogDone = kFalse;
    ctx.state.SheetDialogCancelled = kFalse;
    ctx.state.PartnerChoice = 0;
    auto form = std::make_shared<UserForm1>(ctx);
    if (!Quietly([&] { ctx.platform->Forms().Load(form); })) return;
    Quietly([&] { form->PrepareForMode(mode); });
    Quietly([&] { form->Label3.SetEnabled(other_window); });
    Quietly([&] { ctx.xlApp->SetScreenUpdating(true); });
    Quietly([&] { form->Show(true); });
    Quietly([&] { ctx.xlApp->SetScreenUpdating(false); });
    // A form that is still loaded after its modal show (a runtime that returned early) is closed as by code.
    if (form->Loaded()) Quietly([&] { form->Unload(); });
}

}  // namespace addin
