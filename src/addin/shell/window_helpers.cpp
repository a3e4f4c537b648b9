#include "addin/shell/window_helpers.h"

#include <cmath>
#include <string>
#include <vector>

#include "addin/shell/guard.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/range.h"
#include "host/text.h"
#include "host/windows.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

int HostVersion(Context& ctx) {
    std::string version;
    if (!Quietly([&] { version = ctx.xlApp->Version(); })) return 0;
    try {
        return std::stoi(version);
    } catch (...) {
        return 0;
    }
}

void BreakWindowsSideBySide(Context& ctx) { ctx.xlApp->Windows()->BreakSideBySide(); }

void CompareWindowsSideBySide(Context& ctx, const std::string& caption) {
    ctx.xlApp->Windows()->CompareSideBySideWith(caption);
}

void ArrangeWindows(Context& ctx, std::int16_t code) {
    static const long kStyles[] = {host::xlArrangeStyleCascade, host::xlArrangeStyleVertical,
                                   host::xlArrangeStyleHorizontal, host::xlArrangeStyleTiled};
    ctx.xlApp->SetScreenUpdating(false);
    if (code < 0 || code > 7) return;
    ctx.xlApp->Windows()->Arrange(kStyles[code % 4], code >= 4, false, false);
}

std::int16_t GetWindowLayout(Context& ctx, std::int16_t measure) {
    if (measure == 0) return ctx.WindowLayoutState;
    ErrorState err;
    std::vector<host::Ref<host::Window>> visible;
    Try(err, [&] {
        auto windows = ctx.xlApp->Windows();
        long n = windows->Count();
        for (long i = 1; i <= n; ++i) {
            auto w = windows->Item(i);
            if (w->WindowState() != host::xlMinimized) visible.push_back(w);
        }
    });
    if (visible.size() < 2) return 0;
    auto edges_differ = [&](auto edge) {
        std::optional<double> reference;
        for (auto& w : visible) {
            auto value = TryGet(err, [&] { return std::nearbyint(edge(w)); });
            if (!value) continue;
            if (!reference)
                reference = *value;
            else if (*value != *reference)
                return true;
        }
        return false;
    };
    std::int16_t h = edges_differ([](auto& w) { return w->Left(); }) ? 1 : 0;
    std::int16_t v = edges_differ([](auto& w) { return w->Top(); }) ? 2 : 0;
    ctx.WindowLayoutState = static_cast<std::int16_t>(h + v);
    return ctx.WindowLayoutState;
}

void ReduceToOneWindow(Context& ctx, std::int16_t restore) {
    auto& app = ctx.xlApp;
    std::string book_name, sheet_name;
    std::optional<host::Value> zoom;
    Quietly([&] { book_name = Obj(app->ActiveWorkbook())->Name(); });
    Quietly([&] { sheet_name = Obj(app->ActiveSheet())->Name(); });
    Quietly([&] { zoom = Obj(app->ActiveWindow())->Zoom(); });
    if (HostVersion(ctx) > 10) Quietly([&] { BreakWindowsSideBySide(ctx); });
    Quietly([&] { app->SetScreenUpdating(false); });

    // Extra windows: a caption with ":" that does not end with ":1". Closing renames the rest, so collect first.
    std::vector<host::Ref<host::Window>> extra;
    Quietly([&] {
        auto windows = app->Windows();
        long n = windows->Count();
        for (long i = 1; i <= n; ++i) {
            auto w = windows->Item(i);
            std::string caption = w->Caption();
            if (caption.find(':') != std::string::npos && host::text::Right(caption, 2) != ":1") extra.push_back(w);
        }
    });
    for (auto& w : extra) Quietly([&] { w->Close(); });

    Quietly([&] {
        auto windows = app->Windows();
        long n = windows->Count();
        std::vector<host::Ref<host::Window>> all;
        for (long i = 1; i <= n; ++i) all.push_back(windows->Item(i));
        for (auto& w : all)
            Quietly([&] {
                if (w->WindowState() != host::xlMinimized) w->SetWindowState(host::xlMinimized);
            });
    });
    Quietly([&] { app->Windows()->Item(book_name)->Activate(); });
    if (restore == 1) Quietly([&] { Obj(app->ActiveWindow())->SetWindowState(host::xlNormal); });
    Quietly([&] { Obj(app->ActiveWorkbook())->Sheets()->Item(sheet_name)->Select(); });
    if (zoom) Quietly([&] { Obj(app->ActiveWindow())->SetZoom(*zoom); });
}

void RestoreAllWindows(Context& ctx) {
    auto& app = ctx.xlApp;
    long count = 0;
    Quietly([&] { count = app->Windows()->Count(); });
    if (count == 0) return;
    Quietly([&] { app->SetScreenUpdating(false); });
    std::string caption, sheet_name;
    Quietly([&] { caption = Obj(app->ActiveWindow())->Caption(); });
    Quietly([&] { sheet_name = Obj(app->ActiveSheet())->Name(); });
    Quietly([&] {
        auto windows = app->Windows();
        long n = windows->Count();
        for (long i = 1; i <= n; ++i) {
            auto w = windows->Item(i);
            Quietly([&] { w->SetWindowState(host::xlNormal); });
        }
    });
    Quietly([&] { app->Windows()->Item(caption)->Activate(); });
    Quietly([&] { Obj(app->ActiveWorkbook())->Sheets()->Item(sheet_name)->Select(); });
}

void ScrollWithMargin(Context& ctx, long rows, long columns) {
    auto& app = ctx.xlApp;
    auto cell = Obj(app->ActiveCell());
    app->Goto(cell, false);
    auto window = Obj(app->ActiveWindow());
    long row = cell->Row() - rows;
    if (row > 0 && row < window->ScrollRow()) window->SetScrollRow(row);
    long column = cell->Column() - columns;
    if (column > 0 && column < window->ScrollColumn()) window->SetScrollColumn(column);
}

}  // namespace addin
