#include "addin/shell/message_box.h"

#include "addin/shell/guard.h"
#include "host/constants.h"

namespace addin {

long ShowMessage(Context& ctx, const std::string& prompt, long buttons, const std::string& title) {
    Quietly([&] { ctx.xlApp->SetScreenUpdating(true); });
    long answer = host::vbCancel;
    Quietly([&] { answer = ctx.platform->MsgBox({prompt, buttons, title}); });
    Quietly([&] { ctx.xlApp->SetScreenUpdating(false); });
    return answer;
}

long ShowMessageOutsideFrame(Context& ctx, const std::string& prompt, long buttons, const std::string& title) {
    long answer = host::vbCancel;
    Quietly([&] { answer = ctx.platform->MsgBox({prompt, buttons, title}); });
    return answer;
}

}  // namespace addin
