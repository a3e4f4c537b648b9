// Jumping from a report line to the differing cell in the windows of both compared sheets.
#include <optional>
#include <string>
#include <vector>

#include "addin/compareforms/three_table_sheet.h"
#include "addin/shell/guard.h"
#include "addin/shell/sheet_helpers.h"
#include "addin/windows/jump_commands.h"
#include "addin/windows/jump_mark.h"
#include "addin/windows/window_operations.h"
#include "host/application.h"
#include "host/range.h"
#include "host/windows.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

std::string CellText(const host::Ref<host::Worksheet>& sheet, long row, long column) {
    std::string text;
    Quietly([&] {
        auto value = Obj(Obj(sheet)->Cells(row, column))->Value();
        text = value.IsText() ? value.Text() : value.ToDisplayText();
    });
    return text;
}

bool Activate(Context& ctx, const std::string& caption) {
    if (caption.empty()) return false;
    return Quietly([&] { Obj(ctx.xlApp->Windows()->Item(caption))->Activate(); });
}

bool SelectSheet(Context& ctx, const std::string& name) {
    return Quietly([&] { Obj(Obj(ctx.xlApp->ActiveWorkbook())->Sheets()->Item(name))->Select(); });
}

// The first window of the book, other than `not_this`: its caption is the book's name, or begins with it and ":".
std::string WindowOfBook(Context& ctx, const std::string& book, const std::string& not_this) {
    std::string found;
    Quietly([&] {
        auto windows = ctx.xlApp->Windows();
        for (long i = 1, n = windows->Count(); i <= n && found.empty(); ++i)
            Quietly([&] {
                const std::string caption = Obj(windows->Item(i))->Caption();
                if (caption == not_this) return;
                const auto colon = caption.find(':');
                if (caption == book || (colon != std::string::npos && caption.substr(0, colon) == book))
                    found = caption;
            });
    });
    return found;
}

}  // namespace

void JumpFromReportLine(Context& ctx, std::int16_t mode) {
    auto& app = ctx.xlApp;
    std::string own, sheet_name, cell_address;
    Quietly([&] { own = Obj(app->ActiveWindow())->Caption(); });
    Quietly([&] { sheet_name = Obj(app->ActiveSheet())->Name(); });
    Quietly([&] { app->SetScreenUpdating(false); });
    Activate(ctx, own);
    SelectSheet(ctx, sheet_name);
    Quietly([&] { cell_address = Obj(app->ActiveCell())->Address(); });

    std::int16_t report = 0;
    Quietly([&] { report = ReportSheetVersion(ctx); });
    if (report < 1) {
        ActivateNextWindow(ctx);
        std::int16_t now_report = 0;
        Quietly([&] { now_report = ReportSheetVersion(ctx); });
        if (now_report == 0 && ThreeTableWindowCheck(ctx) == 0) {
            Quietly([&] { app->SetScreenUpdating(true); });
            Quietly([&] { Obj(Obj(app->ActiveSheet())->Range(cell_address))->Select(); });
        }
        if (now_report > 0) ctx.state.slots.Set(slot::kJumpMarkOn, "0");
        Quietly([&] { app->SetScreenUpdating(false); });
        return;
    }

    host::Ref<host::Worksheet> sheet;
    long row = 0;
    Quietly([&] { sheet = Obj(app->ActiveSheet()); });
    Quietly([&] { row = Obj(app->ActiveCell())->Row(); });
    const std::string target = CellText(sheet, row, 1);
    const std::string book1 = CellText(sheet, 3, 2), sheet1 = CellText(sheet, row, 4);
    const std::string book2 = CellText(sheet, 3, 3), sheet2 = CellText(sheet, row, 5);
    const std::string window1 = WindowOfBook(ctx, book1, "");
    const std::string window2 = WindowOfBook(ctx, book2, window1);

    Activate(ctx, window2);
    Activate(ctx, window1);
    Activate(ctx, own);
    SelectSheet(ctx, sheet_name);

    const bool valid = !target.empty() && Quietly([&] { Obj(Obj(sheet)->Range(target))->Row(); });
    if (!valid) {
        if (mode == 1) {
            Activate(ctx, own);
            SelectSheet(ctx, sheet_name);
            PlaceJumpMark(ctx, 3);
        }
        return;
    }
    const std::string& switch_state = ctx.state.slots.Get(slot::kJumpMarkOn);
    const bool marks = mode == 1 || (mode == 2 && (switch_state.empty() || switch_state == "0"));
    const std::int16_t mark_mode = mode == 1 ? 2 : 1;

    Activate(ctx, own);
    SelectSheet(ctx, sheet_name);
    Quietly([&] { Obj(Obj(sheet)->Cells(row, 1))->Select(); });
    if (marks) PlaceJumpMark(ctx, mark_mode);
    const struct {
        const std::string& window;
        const std::string& sheet;
    } sides[] = {{window1, sheet1}, {window2, sheet2}};
    for (const auto& side : sides) {
        if (!Activate(ctx, side.window) || !SelectSheet(ctx, side.sheet)) continue;
        Quietly([&] { Obj(Obj(app->ActiveSheet())->Range(target))->Select(); });
        if (marks) PlaceJumpMark(ctx, mark_mode);
    }
    if (mode == 2) ctx.state.slots.Set(slot::kJumpMarkOn, marks ? "1" : "0");

    if (Activate(ctx, window2)) SelectSheet(ctx, sheet2);
    if (Activate(ctx, window1)) SelectSheet(ctx, sheet1);
    Activate(ctx, own);
    SelectSheet(ctx, sheet_name);
}

}  // namespace addin
