// The window layout commands. Each measures the layout first and arranges by the stored layout afterwards, so
// that side-by-side or stacked viewing survives minimising and re-opening windows.
#include "addin/windows/window_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "addin/shell/guard.h"
#include "addin/shell/operation_frame.h"
#include "addin/shell/sheet_helpers.h"
#include "addin/shell/window_helpers.h"
#include "addin/windows/jump_commands.h"
#include "addin/windows/window_operations.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/windows.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

std::string ActiveSheetName(Context& ctx) {
    std::string name;
    Quietly([&] { name = Obj(ctx.xlApp->ActiveSheet())->Name(); });
    return name;
}

std::string ActiveBookName(Context& ctx) {
    std::string name;
    Quietly([&] { name = Obj(ctx.xlApp->ActiveWorkbook())->Name(); });
    return name;
}

void SelectSheetOfActiveBook(Context& ctx, const std::string& name) {
    Quietly([&] { Obj(Obj(Obj(ctx.xlApp->ActiveWorkbook())->Worksheets())->Item(name))->Select(); });
}

void SetActiveWindowState(Context& ctx, long state) {
    Quietly([&] { Obj(ctx.xlApp->ActiveWindow())->SetWindowState(state); });
}

void NewWindowOnActiveWindow(Context& ctx) {
    Quietly([&] { Obj(ctx.xlApp->ActiveWindow())->NewWindow(); });
}

void ShowNeighbourSheetInNewWindow(Context& ctx) {
    NewWindowOnActiveWindow(ctx);
    const std::string neighbour = NeighbourSheet(ctx);
    if (!neighbour.empty()) SelectSheetOfActiveBook(ctx, neighbour);
}

void ActivateWindowAt(Context& ctx, long index) {
    Quietly([&] { Obj(ctx.xlApp->Windows()->Item(index))->Activate(); });
}

long WindowCount(Context& ctx) {
    long count = 0;
    Quietly([&] { count = ctx.xlApp->Windows()->Count(); });
    return count;
}

}  // namespace

void ShowOneWindow(Context& ctx) {
    OperationFrame frame(ctx);
    if (WindowCount(ctx) == 0) {
        Quietly([&] { ctx.xlApp->Workbooks()->Add(); });
        Quietly([&] { ctx.xlApp->Windows()->Arrange(host::xlArrangeStyleTiled, false, false, false); });
        return;
    }
    GetWindowLayout(ctx, 1);
    ReduceToOneWindow(ctx, 1);
    Quietly([&] { ArrangeWindows(ctx, GetWindowLayout(ctx, 0)); });
}

void ShowTwoWindows(Context& ctx) {
    RunInFrame(ctx, [&] {
        GetWindowLayout(ctx, 1);
        if (WindowCount(ctx) == 1) {
            SetActiveWindowState(ctx, host::xlMinimized);
            SetActiveWindowState(ctx, host::xlNormal);
            ShowNeighbourSheetInNewWindow(ctx);
        } else {
            std::vector<host::Ref<host::Window>> windows;
            Quietly([&] {
                auto list = ctx.xlApp->Windows();
                for (long i = 1, n = list->Count(); i <= n; ++i) windows.push_back(Obj(list->Item(i)));
            });
            for (auto& w : windows)
                Quietly([&] { w->SetWindowState(w->Index() < 3 ? host::xlNormal : host::xlMinimized); });
        }
        ActivateWindowAt(ctx, 2);
        ActivateWindowAt(ctx, 1);
        ApplyFinalArrangement(ctx);
    });
}

void SwitchArrangeStyle(Context& ctx) {
    RunInFrame(ctx, [&] {
        GetWindowLayout(ctx, 1);
        SetActiveWindowState(ctx, host::xlNormal);
        const long visible = VisibleWindowCount(ctx);
        std::int16_t report = 0;
        Quietly([&] { report = ReportSheetVersion(ctx); });
        if (visible >= 3 && report > 0) {
            ArrangeReportWindows(ctx);
        } else if (visible == 1) {
            CloseExtraWindows(ctx);
            Quietly([&] { ArrangeWindows(ctx, 3); });
        } else {
            CycleArrangement(ctx);
        }
    });
}

void AlignSplitPositions(Context& ctx) {
    RunInFrame(ctx, [&] {
        if (VisibleWindowCount(ctx) != 1) {
            AlignWindowSplits(ctx);
            return;
        }
        const std::string book = ActiveBookName(ctx);
        const std::string shown = ActiveSheetName(ctx);
        ReduceToOneWindow(ctx, 1);
        Quietly([&] { Obj(ctx.xlApp->Workbooks()->Item(book))->Activate(); });
        const std::string active = ActiveSheetName(ctx);
        std::vector<host::Ref<host::Worksheet>> sheets;
        Quietly([&] {
            auto list = Obj(Obj(ctx.xlApp->ActiveWorkbook())->Worksheets());
            for (long i = 1, n = list->Count(); i <= n; ++i) sheets.push_back(Obj(list->Item(i)));
        });
        // Each visible sheet but the active one gets a window; the last window then shows the active sheet.
        for (auto& sheet : sheets) {
            bool visible = false;
            Quietly([&] { visible = sheet->Visible() == host::xlSheetVisible; });
            if (!visible) continue;
            Quietly([&] { sheet->Select(); });
            std::string name;
            Quietly([&] { name = sheet->Name(); });
            if (name == active) continue;
            NewWindowOnActiveWindow(ctx);
            Quietly([&] { sheet->Select(); });
        }
        SelectSheetOfActiveBook(ctx, shown);
        Quietly([&] { ArrangeWindows(ctx, 3); });
    });
}

void AddActiveBookWindow(Context& ctx) {
    RunInFrame(ctx, [&] {
        std::string caption;
        Quietly([&] { caption = Obj(ctx.xlApp->ActiveWindow())->Caption(); });
        GetWindowLayout(ctx, 1);
        SetActiveWindowState(ctx, host::xlMinimized);
        Quietly([&] { Obj(ctx.xlApp->Windows()->Item(caption))->Activate(); });
        SetActiveWindowState(ctx, host::xlNormal);

        host::Ref<host::Workbook> book;
        Quietly([&] { book = Obj(ctx.xlApp->ActiveWorkbook()); });
        long own_windows = 0;
        Quietly([&] { own_windows = Obj(Obj(book)->Windows())->Count(); });
        if (own_windows == 1) {
            ShowNeighbourSheetInNewWindow(ctx);
        } else {
            NewWindowOnActiveWindow(ctx);
            // The first visible sheet that none of the book's windows shows yet.
            std::vector<std::string> shown;
            Quietly([&] {
                auto windows = Obj(Obj(book)->Windows());
                for (long i = 1, n = windows->Count(); i <= n; ++i)
                    Quietly([&] { shown.push_back(Obj(Obj(windows->Item(i))->ActiveSheet())->Name()); });
            });
            Quietly([&] {
                auto sheets = Obj(Obj(book)->Worksheets());
                for (long i = 1, n = sheets->Count(); i <= n; ++i) {
                    auto sheet = Obj(sheets->Item(i));
                    if (sheet->Visible() != host::xlSheetVisible) continue;
                    if (std::find(shown.begin(), shown.end(), sheet->Name()) != shown.end()) continue;
                    sheet->Select();
                    return;
                }
            });
        }
        Quietly([&] { Obj(Obj(Obj(book)->Windows())->Item(2))->Activate(); });
        ApplyFinalArrangement(ctx);
    });
}

void ShowAllBookWindows(Context& ctx) {
    RunInFrame(ctx, [&] {
        RestoreAllWindows(ctx);
        Quietly([&] { ArrangeWindows(ctx, 3); });
    });
}

void BindWindowCommands(CommandTable& table) {
    table.Bind("□ ", ShowOneWindow);
    table.Bind("日 ", ShowTwoWindows);
    table.Bind("品 ", SwitchArrangeStyle);
    table.Bind("田 ", AlignSplitPositions);
    table.Bind("[ ＋１ ] ActiveBook ウインドウ追加", AddActiveBookWindow);
    table.Bind("全ブック全ウィンドウ全表示", ShowAllBookWindows);
    BindJumpCommands(table);
}

}  // namespace addin
