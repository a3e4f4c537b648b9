#include "addin/shell/operation_frame.h"

#include "addin/shell/guard.h"
#include "host/windows.h"

namespace addin {

void BeginOperation(Context& ctx) {
    auto& app = ctx.xlApp;
    Quietly([&] { app->SetEnableEvents(false); });
    Quietly([&] { app->SetStatusBar(true); });
    Quietly([&] { app->SetInteractive(false); });
    Quietly([&] { app->SetDisplayAlerts(false); });
    Quietly([&] { app->SetScreenUpdating(false); });
}

void EndOperation(Context& ctx) noexcept {
    auto& app = ctx.xlApp;
    Restoring([&] { app->SetEnableEvents(true); });
    Restoring([&] { app->SetStatusBar(false); });
    Restoring([&] { app->SetInteractive(true); });
    Restoring([&] { app->SetDisplayAlerts(true); });
    Restoring([&] { app->SetScreenUpdating(true); });
}

bool HostHasWindow(Context& ctx) {
    long count = 0;
    Quietly([&] { count = ctx.xlApp->Windows()->Count(); });
    return count > 0;
}

}  // namespace addin
