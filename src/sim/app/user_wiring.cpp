#include "sim/app/user_wiring.h"

#include "host/constants.h"
#include "sim/app/application.h"

namespace sim {

void ConnectUserServices(const ServicesRef& services) {
    std::weak_ptr<Services> weak = services;
    AppServices& app = *services->app;
    User& user = app.GetUser();

    // The services outlive no application: they reach it through the shared services while those live.
    app.Connect([weak]() -> host::Ref<host::Application> {
        auto s = weak.lock();
        return s ? std::make_shared<SimApplication>(s) : nullptr;
    });

    // New windows are placed in the application's usable area.
    services->windows.SetFrameSource([weak]() {
        auto s = weak.lock();
        if (!s) return std::pair<double, double>{0, 0};
        const HostFrame& frame = s->app->Frame();
        return std::pair<double, double>{frame.UsableWidth(), frame.UsableHeight(s->settings.MajorVersion())};
    });

    // An open book's file is locked, as on Windows: it cannot be replaced or deleted.
    app.Platform()->SetOpenFileProbe([weak](const std::string& path) {
        auto s = weak.lock();
        if (!s) return false;
        for (const auto& book : s->books.Books())
            if (!book->path.empty() && book->FullName(s->settings.path_separator) == path) return true;
        return false;
    });

    services->prompts.confirm_close = [&user](const BookData& book) {
        return user.AskMessageBox({"'" + book.name + "' への変更を保存しますか?",
                                   host::vbYesNoCancel + host::vbExclamation, "Microsoft Excel"});
    };
    services->prompts.ask_save_path = [&user](const BookData& book) {
        return user.AskFile("名前を付けて保存", book.name);
    };
    // The host asks only when the sheet holds something that would be lost.
    services->prompts.confirm_sheet_delete = [&user](const SheetData& sheet) {
        if (sheet.cells.Empty() && sheet.comments.empty()) return true;
        return user.AskMessageBox({"シートは完全に削除されます。続けますか?", host::vbOKCancel + host::vbExclamation,
                                   "Microsoft Excel"}) == host::vbOK;
    };
}

}  // namespace sim
