#include "addin/dialogs/file_drop_hook.h"

#include "addin/shell/guard.h"
#include "host/platform.h"

namespace addin {

namespace {
constexpr long kWaitMilliseconds = 50;
}  // namespace

void FileDropHook::Initialize(host::UserForm& form) {
    form_ = &form;
    form.SetAcceptFiles(true);
    while (form_ != nullptr) {
        // A host that cannot process events cannot deliver the end of the wait either.
        if (!Quietly([&] { ctx_.platform->DoEvents(); })) break;
        if (form_ == nullptr) break;
        Quietly([&] { ctx_.platform->Sleep(kWaitMilliseconds); });
    }
}

void FileDropHook::Terminate() {
    if (form_ == nullptr) return;
    form_->SetAcceptFiles(false);
    form_ = nullptr;
}

}  // namespace addin
