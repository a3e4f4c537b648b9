#include "addin/live/comparison_windows.h"

#include <optional>
#include <vector>

#include "addin/books/difference_report.h"
#include "addin/live/host_steps.h"
#include "addin/shell/guard.h"
#include "addin/shell/window_helpers.h"
#include "addin/shell/window_view.h"
#include "addin/windows/window_operations.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/windows.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

host::Ref<host::Window> ActiveWindow(Context& ctx) {
    host::Ref<host::Window> window;
    Quietly([&] { window = Obj(ctx.xlApp->ActiveWindow()); });
    return window;
}

std::string ActiveCaption(Context& ctx) {
    std::string caption;
    Quietly([&] { caption = Obj(ctx.xlApp->ActiveWindow())->Caption(); });
    return caption;
}

void ActivateWindow(Context& ctx, const std::string& caption) {
    Quietly([&] { Obj(ctx.xlApp->Windows()->Item(caption))->Activate(); });
}

void ActivateWindowAt(Context& ctx, long index) {
    Quietly([&] { Obj(ctx.xlApp->Windows()->Item(index))->Activate(); });
}

void MakeActiveWindowNormal(Context& ctx) {
    Quietly([&] { Obj(ctx.xlApp->ActiveWindow())->SetWindowState(host::xlNormal); });
}

// Collapses the selection to the active cell.
void SelectActiveCell(Context& ctx) {
    Quietly([&] { Obj(ctx.xlApp->ActiveCell())->Select(); });
}

void OpenNewWindowOnActiveBook(Context& ctx) {
    Quietly([&] { Obj(ctx.xlApp->ActiveWindow())->NewWindow(); });
}

// Activates a book's window at normal size showing one of its sheets; returns the window's caption.
std::string ShowBookSheet(Context& ctx, const std::string& book, const std::string& sheet, bool select_active_cell) {
    ActivateWorkbook(ctx, book);
    MakeActiveWindowNormal(ctx);
    SelectSheet(ctx, sheet);
    if (select_active_cell) SelectActiveCell(ctx);
    return ActiveCaption(ctx);
}

struct Captions {
    std::string start;
    std::string partner;
    std::string report;
};

// One book shown twice: a new window with the other sheet (the partner window), then the original window
// (second in the list once the new one is active) with the start sheet.
void ShowTwoSheetsOfOneBook(Context& ctx, const std::string& other_sheet, const std::string& start_sheet,
                            bool select_active_cell, Captions& captions) {
    OpenNewWindowOnActiveBook(ctx);
    MakeActiveWindowNormal(ctx);
    SelectSheet(ctx, other_sheet);
    if (select_active_cell) SelectActiveCell(ctx);
    captions.partner = ActiveCaption(ctx);
    ActivateWindowAt(ctx, 2);
    MakeActiveWindowNormal(ctx);
    SelectSheet(ctx, start_sheet);
    if (select_active_cell) SelectActiveCell(ctx);
    captions.start = ActiveCaption(ctx);
}

// Shows one block of the three-table form at the top left of the window captioned caption.
void ShowThreeTableBlock(Context& ctx, const std::string& caption, const std::string& block_name) {
    ActivateWindow(ctx, caption);
    Quietly([&] {
        auto block = Obj(Obj(ctx.xlApp->ActiveSheet())->Range(block_name));
        auto window = Obj(ctx.xlApp->ActiveWindow());
        window->SetScrollRow(block->Row());
        window->SetScrollColumn(block->Column());
        Obj(block->Cells(1, 1))->Select();
    });
    Quietly([&] { Obj(ctx.xlApp->ActiveWindow())->SetDisplayZeros(false); });
}

}  // namespace

void ArrangeComparisonWindows(Context& ctx, std::int16_t mode) {
    const auto& slots = ctx.state.slots;
    auto s = [&](int n) { return slots.Get(n); };
    Quietly([&] { ctx.xlApp->SetScreenUpdating(false); });
    ReduceToOneWindow(ctx, 0);
    ActivateWorkbook(ctx, s(slot::kStartFileName));
    SelectSheet(ctx, s(slot::kStartSheet));
    Captions captions;
    captions.start = ActiveCaption(ctx);

    const bool sheet_pair = mode == 1 || mode == 2 || mode == 3;
    const bool report_pair = mode == 6 || mode == 7 || mode == 10 || mode == 20 || mode == 30;
    if (mode == 1 || mode == 2) {
        if (s(slot::kPartnerFileName) == s(slot::kStartFileName)) {
            ShowTwoSheetsOfOneBook(ctx, s(slot::kPartnerSheet), s(slot::kStartSheet), true, captions);
        } else {
            captions.partner = ShowBookSheet(ctx, s(slot::kPartnerFileName), s(slot::kPartnerSheet), true);
            captions.start = ShowBookSheet(ctx, s(slot::kStartFileName), s(slot::kStartSheet), true);
        }
    } else if (mode == 3) {
        ShowTwoSheetsOfOneBook(ctx, s(slot::kCopySheet), s(slot::kStartSheet), true, captions);
    } else if (mode == 4 || mode == 5) {
        ShowBookSheet(ctx, s(slot::kResultBook), s(slot::kResultSheet), false);
        if (mode == 5) {
            OpenNewWindowOnActiveBook(ctx);
            OpenNewWindowOnActiveBook(ctx);
            const std::string book = s(slot::kResultBook);
            ShowThreeTableBlock(ctx, book + ":3", "zvk_C");
            ShowThreeTableBlock(ctx, book + ":2", "zvk_B");
            captions.partner = book + ":2";
            ShowThreeTableBlock(ctx, book + ":1", "zvk_A");
            Quietly([&] { ctx.xlApp->Windows()->Arrange(host::xlArrangeStyleVertical, true, false, false); });
        }
    } else if (report_pair) {
        if (s(slot::kPartnerFullName) == s(slot::kStartFullName)) {
            ActivateWindow(ctx, captions.start);
            ShowTwoSheetsOfOneBook(ctx, s(slot::kPartnerSheet), s(slot::kStartSheet), false, captions);
        } else {
            if (s(slot::kPartnerFileName) != s(slot::kStartFileName))
                captions.partner = ShowBookSheet(ctx, s(slot::kPartnerFileName), s(slot::kPartnerSheet), false);
            captions.start = ShowBookSheet(ctx, s(slot::kStartFileName), s(slot::kStartSheet), false);
        }
        captions.report = ShowBookSheet(ctx, s(slot::kThirdName), s(slot::kThirdFirstSheet), false);
    } else if (mode == 8) {
        captions.partner = ShowBookSheet(ctx, s(slot::kOpenedPartnerName), s(slot::kOpenedPartnerSheet), false);
        captions.start = ShowBookSheet(ctx, s(slot::kOpenedStartName), s(slot::kOpenedStartSheet), false);
        captions.report = ShowBookSheet(ctx, s(slot::kThirdName), s(slot::kThirdFirstSheet), false);
    } else if (mode == 9) {
        captions.partner = ShowBookSheet(ctx, s(slot::kPartnerFileName), s(slot::kPartnerSheet), false);
        captions.start = ShowBookSheet(ctx, s(slot::kStartFileName), s(slot::kStartSheet), false);
        captions.report = ShowBookSheet(ctx, s(slot::kThirdName), s(slot::kThirdFirstSheet), false);
    }

    if (sheet_pair) {
        ActivateWindow(ctx, captions.start);
        MirrorWindowView(ctx, captions.partner, 1);
        ActivateWindowAt(ctx, 1);
        const std::int16_t code = GetWindowLayout(ctx, 0) == kLayoutStacked ? 2 : 1;
        Quietly([&] { ArrangeWindows(ctx, code); });
    } else if (report_pair || mode == 8 || mode == 9) {
        ActivateWindow(ctx, captions.start);
        const bool namesakes = s(slot::kPartnerFullName) != s(slot::kStartFullName) &&
                               s(slot::kPartnerFileName) == s(slot::kStartFileName);
        if ((mode == 10 || mode == 20 || mode == 30) && !namesakes) MirrorWindowView(ctx, captions.partner, 1);
        ActivateWindow(ctx, captions.report);
        Quietly([&] { ArrangeWindows(ctx, 3); });
        ActivateWindow(ctx, captions.partner);
        SelectSheet(ctx, s(slot::kPairPartnerSheet));
        WriteDifferenceList(ctx, 41, 0, {}, {}, {}, {});
        ActivateWindow(ctx, captions.start);
        SelectSheet(ctx, s(slot::kPairStartSheet));
        WriteDifferenceList(ctx, 41, 0, {}, {}, {}, {});
        ActivateWindow(ctx, captions.report);
        WriteDifferenceList(ctx, 40, 0, {}, {}, {}, {});
    } else if (mode == 4) {
        Quietly([&] { ArrangeWindows(ctx, 1); });
    } else if (mode == 5) {
        AlignWindowSplits(ctx);
        if (HostVersion(ctx) >= 11) Quietly([&] { CompareWindowsSideBySide(ctx, s(slot::kResultBook) + ":2"); });
    }
}

void MirrorWindowView(Context& ctx, const std::string& other_caption, std::int16_t side_by_side) {
    auto window = ActiveWindow(ctx);
    std::optional<host::Value> zoom;
    if (window) Quietly([&] { zoom = window->Zoom(); });
    Quietly([&] { ctx.xlApp->SetScreenUpdating(false); });
    const bool use_side_by_side = side_by_side == 1 && HostVersion(ctx) > 10;
    if (use_side_by_side) Quietly([&] { BreakWindowsSideBySide(ctx); });
    const std::string own_caption = ActiveCaption(ctx);

    const PaneView view = CapturePanes(window);
    ApplyPanes(window, view);

    ActivateWindow(ctx, other_caption);
    auto other = ActiveWindow(ctx);
    if (other && zoom) Quietly([&] { other->SetZoom(*zoom); });
    ApplyPanes(other, view);

    ActivateWindow(ctx, own_caption);
    if (use_side_by_side) Quietly([&] { CompareWindowsSideBySide(ctx, other_caption); });
}

}  // namespace addin
