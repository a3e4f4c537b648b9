// The window operations behind the layout commands: arrangement cycle, one window per book, the report
// layout, the next window in screen order and the sheet of a new window.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "addin/compareforms/three_table_sheet.h"
#include "addin/shell/guard.h"
#include "addin/shell/sheet_helpers.h"
#include "addin/shell/window_helpers.h"
#include "addin/windows/window_operations.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/range.h"
#include "host/text.h"
#include "host/windows.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

void ActivateWindow(Context& ctx, const std::string& caption) {
    Quietly([&] { Obj(ctx.xlApp->Windows()->Item(caption))->Activate(); });
}

host::Ref<host::Window> WindowAt(Context& ctx, long index) {
    host::Ref<host::Window> window;
    Quietly([&] { window = Obj(ctx.xlApp->Windows()->Item(index)); });
    return window;
}

}  // namespace

void CycleArrangement(Context& ctx) {
    const long visible = VisibleWindowCount(ctx);
    switch (GetWindowLayout(ctx, 0)) {
    case kLayoutSideBySide:
        if (ThreeTableWindowCheck(ctx) == 2) {
            std::string book;
            Quietly([&] { book = Obj(ctx.xlApp->ActiveWorkbook())->Name(); });
            for (const char* suffix : {":3", ":2", ":1"}) ActivateWindow(ctx, book + suffix);
        }
        Quietly([&] { ArrangeWindows(ctx, 2); });
        break;
    case kLayoutStacked:
        Quietly([&] { ArrangeWindows(ctx, visible == 2 ? 1 : 3); });
        break;
    default:
        Quietly([&] { ArrangeWindows(ctx, 1); });
        break;
    }
}

void CloseExtraWindows(Context& ctx) {
    auto& app = ctx.xlApp;
    Quietly([&] { app->SetScreenUpdating(false); });
    std::string book, sheet;
    std::optional<host::Value> zoom;
    Quietly([&] { book = Obj(app->ActiveWorkbook())->Name(); });
    Quietly([&] { sheet = Obj(app->ActiveSheet())->Name(); });
    Quietly([&] { zoom = Obj(app->ActiveWindow())->Zoom(); });
    Quietly([&] { Obj(app->Workbooks()->Item(book))->Activate(); });
    // Closing renumbers the captions of the book's other windows: collect the windows first.
    std::vector<host::Ref<host::Window>> windows;
    Quietly([&] {
        auto list = app->Windows();
        for (long i = 1, n = list->Count(); i <= n; ++i) windows.push_back(Obj(list->Item(i)));
    });
    for (auto& w : windows) {
        std::string caption;
        Quietly([&] { caption = w->Caption(); });
        if (caption.find(':') != std::string::npos && host::text::Right(caption, 2) != ":1")
            Quietly([&] { w->Close(); });
        else
            Quietly([&] { w->SetWindowState(host::xlNormal); });
    }
    ActivateWindow(ctx, book);
    Quietly([&] { Obj(Obj(app->ActiveWorkbook())->Sheets()->Item(sheet))->Select(); });
    if (zoom) Quietly([&] { Obj(app->ActiveWindow())->SetZoom(*zoom); });
}

namespace {

struct Rect {
    double left, top, height, width;
};

void Place(const host::Ref<host::Window>& window, const Rect& r) {
    if (!window) return;
    Quietly([&] { window->SetLeft(r.left); });
    Quietly([&] { window->SetTop(r.top); });
    Quietly([&] { window->SetHeight(r.height); });
    Quietly([&] { window->SetWidth(r.width); });
}

}  // namespace

void ArrangeReportWindows(Context& ctx) {
    auto& app = ctx.xlApp;
    double h0 = 0, w0 = 0;
    if (auto first = WindowAt(ctx, 1)) {
        Quietly([&] { h0 = std::nearbyint(first->Height()); });
        Quietly([&] { w0 = std::nearbyint(first->Width()); });
    }
    Quietly([&] { ArrangeWindows(ctx, 3); });
    double L = 0, T = 0, H = 0, W = 0;
    if (auto first = WindowAt(ctx, 1)) {
        Quietly([&] { L = std::nearbyint(first->Left()); });
        Quietly([&] { T = std::nearbyint(first->Top()); });
        Quietly([&] { H = std::nearbyint(first->Height()); });
        Quietly([&] { W = std::nearbyint(first->Width()); });
    }
    double app_width = 0, app_height = 0;
    Quietly([&] { app_width = app->Width(); });
    Quietly([&] { app_height = app->Height(); });
    const bool tall = h0 > 0.4 * app_height;
    const bool wide = w0 > 0.4 * app_width;
    if (tall && wide) {
        auto w1 = WindowAt(ctx, 1), w2 = WindowAt(ctx, 2), w3 = WindowAt(ctx, 3);
        Place(w1, {L, T, H, 0.6 * W});
        Place(w2, {0.6 * W, T, H / 2, 1.4 * W});
        Place(w3, {0.6 * W, H / 2, H / 2, 1.4 * W});
    } else if (tall) {
        auto w1 = WindowAt(ctx, 1), w2 = WindowAt(ctx, 2), w3 = WindowAt(ctx, 3);
        Place(w1, {L, 0.7 * H, 0.3 * H, 2 * W});
        Place(w2, {L, T, 0.7 * H, W});
        Place(w3, {W, T, 0.7 * H, W});
    } else {
        Quietly([&] { ArrangeWindows(ctx, 3); });
    }
    Quietly([&] { Obj(app->ActiveCell())->Activate(); });
}

std::string ActivateNextWindow(Context& ctx) {
    auto& app = ctx.xlApp;
    std::string own;
    Quietly([&] { own = Obj(app->ActiveWindow())->Caption(); });
    struct Entry {
        std::string caption;
        double left, top;
    };
    std::vector<Entry> entries;
    Quietly([&] {
        auto list = app->Windows();
        for (long i = 1, n = list->Count(); i <= n; ++i)
            Quietly([&] {
                auto w = Obj(list->Item(i));
                if (w->WindowState() == host::xlMinimized) return;
                entries.push_back({w->Caption(), w->Left(), w->Top()});
            });
    });
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.left < b.left || (a.left == b.left && a.top < b.top);
    });
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.caption == own; });
    if (it == entries.end()) return {};
    ++it;
    const std::string target = it == entries.end() ? entries.front().caption : it->caption;
    ActivateWindow(ctx, target);
    return target;
}

std::string NeighbourSheet(Context& ctx) {
    std::string active;
    std::vector<std::string> visible;
    Quietly([&] {
        active = Obj(ctx.xlApp->ActiveSheet())->Name();
        auto sheets = Obj(Obj(ctx.xlApp->ActiveWorkbook())->Worksheets());
        for (long i = 1, n = sheets->Count(); i <= n; ++i)
            Quietly([&] {
                auto sheet = Obj(sheets->Item(i));
                visible.push_back(sheet->Visible() == host::xlSheetVisible ? sheet->Name() : std::string());
            });
    });
    auto at = std::find(visible.begin(), visible.end(), active);
    std::string before;
    for (auto it = visible.begin(); it != at; ++it)
        if (!it->empty() && *it != active) before = *it;
    if (!before.empty() || at == visible.end()) return before;
    for (auto it = at + 1; it != visible.end(); ++it)
        if (!it->empty() && *it != active) return *it;
    return {};
}

void ApplyFinalArrangement(Context& ctx) {
    const std::int16_t stored = GetWindowLayout(ctx, 0);
    Quietly([&] { ArrangeWindows(ctx, stored == kLayoutSideBySide || stored == kLayoutStacked ? stored : 1); });
}

}  // namespace addin
