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

void EndOperation(Context& ctx) {
    auto& app = ctx.xlApp;
    Quietly([&] { app->SetEnableEvents(true); });
    Quietly([&] { app->SetStatusBar(false); });
    Quietly([&] { app->SetInteractive(true); });
    Quietly([&] { app->SetDisplayAlerts(true); });
    Quietly([&] { app->SetScreenUpdating(true); });
}

bool HostHasWindow(Context& ctx) {
    long count = 0;
    Quietly([&] { count = ctx.xlApp->Windows()->Count(); });
    return count > 0;
}

}  // namespace addin
