// Aligning zoom, scroll position and panes across windows that show sheets of the same kind.
#include <optional>
#include <string>
#include <vector>

#include "addin/compareforms/three_row_sheet.h"
#include "addin/compareforms/three_table_sheet.h"
#include "addin/shell/guard.h"
#include "addin/shell/sheet_helpers.h"
#include "addin/shell/window_helpers.h"
#include "addin/shell/window_view.h"
#include "addin/windows/window_operations.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/windows.h"

namespace addin {

long VisibleWindowCount(Context& ctx) {
    long count = 0;
    Quietly([&] {
        auto windows = ctx.xlApp->Windows();
        for (long i = 1, n = windows->Count(); i <= n; ++i)
            Quietly([&] {
                if (Obj(windows->Item(i))->WindowState() != host::xlMinimized) ++count;
            });
    });
    return count;
}

namespace {

// What kind of sheet the active window shows: three-row form 1, three-table form 2 or 4 (its three windows in
// view), report 4 more.
int SheetKind(Context& ctx, std::uint8_t three_table) {
    const int three_row = IsThreeRowForm(ctx, 0) == 1 ? 1 : 0;
    std::int16_t version = 0;
    Quietly([&] { version = ReportSheetVersion(ctx); });
    const int report = version > 0 ? 1 : 0;
    return three_row + 2 * three_table + 4 * report;
}

host::Ref<host::Window> ActiveWindow(Context& ctx) {
    host::Ref<host::Window> window;
    Quietly([&] { window = Obj(ctx.xlApp->ActiveWindow()); });
    return window;
}

}  // namespace

std::int16_t AlignWindowSplits(Context& ctx) {
    auto& app = ctx.xlApp;
    std::optional<host::Value> zoom;
    Quietly([&] { zoom = Obj(app->ActiveWindow())->Zoom(); });
    Quietly([&] { app->SetScreenUpdating(false); });
    if (VisibleWindowCount(ctx) == 1) {
        RestoreAllWindows(ctx);
        Quietly([&] { ArrangeWindows(ctx, 3); });
        return 0;
    }
    const std::uint8_t three_table = ThreeTableWindowCheck(ctx);
    if (three_table == 2) {
        GetWindowLayout(ctx, 1);
        AlignThreeTableWindows(ctx, zoom.value_or(host::Value(100.0)));
        Quietly([&] { ArrangeWindows(ctx, GetWindowLayout(ctx, 0)); });
        return 0;
    }
    const int kind = SheetKind(ctx, three_table);

    auto active = ActiveWindow(ctx);
    const PaneView view = CapturePanes(active);
    ApplyPanes(active, view);
    std::string caption;
    Quietly([&] { caption = Obj(active)->Caption(); });

    std::vector<std::string> visible;
    Quietly([&] {
        auto windows = app->Windows();
        for (long i = 1, n = windows->Count(); i <= n; ++i)
            Quietly([&] {
                auto w = Obj(windows->Item(i));
                if (w->WindowState() != host::xlMinimized) visible.push_back(w->Caption());
            });
    });
    for (const auto& other : visible) {
        if (!Quietly([&] { Obj(app->Windows()->Item(other))->Activate(); })) continue;
        if (SheetKind(ctx, ThreeTableWindowCheck(ctx)) != kind) continue;
        auto window = ActiveWindow(ctx);
        if (window && zoom) Quietly([&] { window->SetZoom(*zoom); });
        ApplyPanes(window, view);
    }
    Quietly([&] { Obj(app->Windows()->Item(caption))->Activate(); });
    return 0;
}

}  // namespace addin
