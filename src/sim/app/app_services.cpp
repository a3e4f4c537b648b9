#include "sim/app/app_services.h"

#include "host/workbook.h"

namespace sim {

AppServices::AppServices()
    : platform_(std::make_shared<SimPlatform>(user_, forms_, clock_)), bars_(std::make_shared<CommandBarStore>(user_)),
      dialogs_(user_, nullptr) {}

void AppServices::Connect(std::function<host::Ref<host::Application>()> application) {
    dialogs_.SetApplication(application);
    bars_->SetActiveWorkbookSource([application]() -> host::Ref<host::Workbook> {
        auto app = application();
        return app ? app->ActiveWorkbook() : nullptr;
    });
    user_.SetScreenProbe([application]() -> std::optional<bool> {
        try {
            auto app = application();
            if (app) return app->ScreenUpdating();
        } catch (const host::Error&) {
        }
        return std::nullopt;
    });
}

}  // namespace sim
