#include "addin/dialogs/user_form3.h"

#include <memory>

#include "addin/shell/guard.h"
#include "host/platform.h"

namespace addin {

UserForm3::UserForm3()
    : host::UserForm("UserForm3", 178.5, 25.5),
      Label1(AddControl("Label1", host::ControlType::Label, "　比較する　２ブック　を開きます", 6, 6, 222, 18)) {}

void UserForm3::QueryClose(bool& cancel, int close_mode) {
    if (close_mode == host::vbFormControlMenu) cancel = true;
}

void ShowProgressWindow(Context& ctx, const std::string& title, const std::string& line) {
    auto form = std::dynamic_pointer_cast<UserForm3>(ctx.ProgressForm);
    if (!form || !form->Loaded()) {
        form = std::make_shared<UserForm3>();
        if (!Quietly([&] { ctx.platform->Forms().Load(form); })) return;
        ctx.ProgressForm = form;
    }
    form->SetTag(title);
    form->Label1.SetCaption(line);
    Quietly([&] { form->Show(false); });
    Quietly([&] { form->Repaint(); });
}

void UnloadProgressWindow(Context& ctx) {
    auto form = ctx.ProgressForm;
    ctx.ProgressForm.reset();
    if (form && form->Loaded()) Quietly([&] { form->Unload(); });
}

}  // namespace addin
