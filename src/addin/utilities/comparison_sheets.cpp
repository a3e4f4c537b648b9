#include "addin/utilities/comparison_sheets.h"

#include <vector>

#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "addin/shell/operation_frame.h"
#include "addin/shell/window_helpers.h"
#include "host/constants.h"
#include "host/text.h"
#include "host/windows.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

constexpr const char* kNoComparisonSheet = "アクティブブックに 【 ⇔V 】シートがありません　";

bool BeginsWithMark(const std::string& name) { return host::text::Left(name, 2) == kComparisonSheetMark; }
bool ContainsMark(const std::string& name) { return host::text::InStr(name, kComparisonSheetMark) > 0; }

// The worksheets of the active book as they stand before a command changes them (deleting a sheet while
// walking the live collection would skip its neighbour).
std::vector<host::Ref<host::Worksheet>> ActiveBookWorksheets(Context& ctx) {
    std::vector<host::Ref<host::Worksheet>> list;
    ErrorState err;
    auto sheets = TryGet(err, [&] { return Obj(Obj(ctx.xlApp->ActiveWorkbook())->Worksheets()); });
    if (!sheets) return list;
    long count = TryGet(err, [&] { return (*sheets)->Count(); }).value_or(0);
    for (long i = 1; i <= count; ++i)
        if (auto sheet = TryGet(err, [&] { return Obj((*sheets)->Item(i)); })) list.push_back(*sheet);
    return list;
}

std::string NameOf(const host::Ref<host::Worksheet>& sheet) {
    std::string name;
    Quietly([&] { name = sheet->Name(); });
    return name;
}

void SetComparisonSheetsVisible(Context& ctx, bool visible) {
    if (!HostHasWindow(ctx)) return;
    long count = 0;
    {
        OperationFrame frame(ctx);
        auto sheets = ActiveBookWorksheets(ctx);
        // A book of one worksheet cannot hide it; such a book counts as having none.
        if (sheets.size() >= 2) {
            for (const auto& sheet : sheets) {
                if (!BeginsWithMark(NameOf(sheet))) continue;
                Quietly([&] { sheet->SetVisible(visible ? host::xlSheetVisible : host::xlSheetHidden); });
                ++count;
            }
        }
    }
    // After the frame: the screen is the host's again and stays so.
    if (count == 0)
        ShowMessageOutsideFrame(ctx, kNoComparisonSheet, host::vbOKOnly,
                                visible ? "[ZVK] ⇔Vシート の再表示" : "[ZVK] ⇔Vシート の非表示");
}

void NormaliseMinimisedWindow(Context& ctx) {
    ErrorState err;
    auto window = TryGet(err, [&] { return Obj(ctx.xlApp->ActiveWindow()); });
    if (!window) return;
    if (TryGet(err, [&] { return (*window)->WindowState(); }) == host::xlMinimized)
        Quietly([&] { (*window)->SetWindowState(host::xlNormal); });
}

long WorksheetCount(Context& ctx) {
    ErrorState err;
    return TryGet(err, [&] { return Obj(Obj(ctx.xlApp->ActiveWorkbook())->Worksheets())->Count(); }).value_or(0);
}

}  // namespace

void HideComparisonSheets(Context& ctx) { SetComparisonSheetsVisible(ctx, false); }
void ShowComparisonSheets(Context& ctx) { SetComparisonSheetsVisible(ctx, true); }

void DeleteComparisonSheets(Context& ctx) {
    RunInFrame(ctx, [&] {
        long kept = 0, asked = 0;
        for (const auto& sheet : ActiveBookWorksheets(ctx)) {
            const std::string name = NameOf(sheet);
            if (!ContainsMark(name)) continue;
            // A hidden sheet is shown while the user is asked about it; very hidden ones alike.
            ErrorState err;
            long visibility = TryGet(err, [&] { return sheet->Visible(); }).value_or(host::xlSheetVisible);
            if (visibility != host::xlSheetVisible) Quietly([&] { sheet->SetVisible(host::xlSheetVisible); });
            Quietly([&] { sheet->Select(); });
            long answer = ShowMessage(ctx, "シート  \r\n\r\n　< " + name + " >　を \r\n\r\n削除しますか ",
                                      host::vbYesNoCancel, "[ZVK]　⇔Vシート の削除 ");
            if (answer == host::vbYes) {
                bool deleted = Try(err, [&] { sheet->Delete(); });
                // Redraw once, so the sheet's tab is seen to go.
                Quietly([&] { ctx.xlApp->SetScreenUpdating(true); });
                Quietly([&] { ctx.xlApp->SetScreenUpdating(false); });
                if (!deleted) ++kept;
            } else if (answer == host::vbNo) {
                if (visibility != host::xlSheetVisible) Quietly([&] { sheet->SetVisible(visibility); });
                ++kept;
            } else {
                NormaliseMinimisedWindow(ctx);
                return;
            }
            ++asked;
        }
        if (asked == 0)
            ShowMessage(ctx, kNoComparisonSheet, host::vbOKOnly, "[ZVK]　⇔シート の削除　");
        else if (kept > 0 && WorksheetCount(ctx) == 1)
            ShowMessage(ctx, " 【 ⇔V 】シートだけの場合、最後の１枚のシートは削除できません　", host::vbOKOnly,
                        "[ZVK] ⇔Vシート の削除　");
        else
            ShowMessage(ctx, " 【 ⇔V 】シートの 選択削除 を終了します　", host::vbOKOnly, "[ZVK]　⇔Vシート の削除　");
        NormaliseMinimisedWindow(ctx);
    });
}

void ShowAllSheets(Context& ctx) {
    if (!HostHasWindow(ctx)) return;
    ErrorState err;
    auto book = TryGet(err, [&] { return Obj(ctx.xlApp->ActiveWorkbook()); });
    std::string start_sheet;
    Quietly([&] { start_sheet = Obj(ctx.xlApp->ActiveSheet())->Name(); });
    OperationFrame frame(ctx);
    if (!book) return;
    Quietly([&] { ReduceToOneWindow(ctx, 1); });
    long count = TryGet(err, [&] { return (*book)->Worksheets()->Count(); }).value_or(0);
    host::Value zoom = 100;
    for (long i = 1; i <= count; ++i) {
        Quietly([&] { (*book)->Activate(); });
        auto sheet = TryGet(err, [&] { return Obj((*book)->Worksheets()->Item(i)); });
        if (!sheet) continue;
        Quietly([&] { (*sheet)->SetVisible(host::xlSheetVisible); });
        Quietly([&] { (*sheet)->Select(); });
        Quietly([&] { zoom = Obj(ctx.xlApp->ActiveWindow())->Zoom(); });
        if (NameOf(*sheet) == start_sheet) continue;
        Quietly([&] {
            auto window = Obj(Obj(ctx.xlApp->ActiveWindow())->NewWindow());
            Quietly([&] { (*sheet)->Select(); });
            window->SetZoom(zoom);
        });
    }
    Quietly([&] { (*book)->Activate(); });
    Quietly([&] { (*book)->Worksheets()->Item(start_sheet)->Select(); });
    Quietly([&] { ArrangeWindows(ctx, kLayoutTiled); });
}

}  // namespace addin
