// "JP ", "↑" and "↓".
#include "addin/windows/jump_commands.h"

#include <cmath>
#include <optional>
#include <string>

#include "addin/live/comparison_windows.h"
#include "addin/live/host_steps.h"
#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "addin/shell/operation_frame.h"
#include "addin/shell/sheet_helpers.h"
#include "addin/shell/window_helpers.h"
#include "addin/windows/jump_mark.h"
#include "addin/windows/partner_lookup.h"
#include "addin/windows/window_operations.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/drawing.h"
#include "host/format_conditions.h"
#include "host/range.h"
#include "host/text.h"
#include "host/windows.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

constexpr const char* kWorkingCopy1 = "copy1_quorlex.xls";
constexpr const char* kWorkingCopy2 = "copy2_quorlex.xls";

long WindowCount(Context& ctx) {
    long count = 0;
    Quietly([&] { count = ctx.xlApp->Windows()->Count(); });
    return count;
}

void ActivateCaption(Context& ctx, const std::string& caption) {
    Quietly([&] { Obj(ctx.xlApp->Windows()->Item(caption))->Activate(); });
}

std::string CellText(const host::Ref<host::Worksheet>& sheet, const std::string& address) {
    std::string text;
    Quietly([&] {
        auto value = Obj(Obj(sheet)->Range(address))->Value();
        text = value.IsText() ? value.Text() : value.ToDisplayText();
    });
    return text;
}

// The full name of an open book, or the name itself when no book of that name is open.
std::string FullNameOf(Context& ctx, const std::string& book) {
    std::string full = book;
    Quietly([&] { full = Obj(ctx.xlApp->Workbooks()->Item(book))->FullName(); });
    return full;
}

void PlainJump(Context& ctx, const std::string& window, const std::string& sheet) {
    ActivateCaption(ctx, window);
    SelectSheet(ctx, sheet);
    if (HostVersion(ctx) >= 11) Quietly([&] { BreakWindowsSideBySide(ctx); });
    JumpFromReportLine(ctx, 0);
}

// A report shown alone: the report and the two compared sheets of its active line in three windows.
void LayOutReport(Context& ctx) {
    auto& slots = ctx.state.slots;
    host::Ref<host::Worksheet> sheet;
    long row = 0;
    Quietly([&] { sheet = Obj(ctx.xlApp->ActiveSheet()); });
    Quietly([&] { row = Obj(ctx.xlApp->ActiveCell())->Row(); });
    slots.Set(slot::kThirdFullName, ActiveWorkbookFullName(ctx));
    slots.Set(slot::kThirdName, ActiveWorkbookName(ctx));
    slots.Set(slot::kThirdFirstSheet, ActiveSheetName(ctx));
    const std::string book1 = CellText(sheet, "B3"), book2 = CellText(sheet, "C3");
    const std::string sheet1 = CellText(sheet, "D" + std::to_string(row));
    const std::string sheet2 = CellText(sheet, "E" + std::to_string(row));
    // The arrangement also reads which sheets were compared last and whether both sides are one file.
    slots.Set(slot::kStartFullName, FullNameOf(ctx, book1));
    slots.Set(slot::kPartnerFullName, FullNameOf(ctx, book2));
    slots.Set(slot::kPairStartSheet, sheet1);
    slots.Set(slot::kPairPartnerSheet, sheet2);
    if (book1 == kWorkingCopy1 && book2 == kWorkingCopy2) {
        slots.Set(slot::kOpenedStartName, book1);
        slots.Set(slot::kOpenedStartSheet, sheet1);
        slots.Set(slot::kOpenedPartnerName, book2);
        slots.Set(slot::kOpenedPartnerSheet, sheet2);
        ArrangeComparisonWindows(ctx, 8);
    } else {
        slots.Set(slot::kStartFileName, book1);
        slots.Set(slot::kStartSheet, sheet1);
        slots.Set(slot::kPartnerFileName, book2);
        slots.Set(slot::kPartnerSheet, sheet2);
        ArrangeComparisonWindows(ctx, 7);
    }
    SelectCellOfActiveSheet(ctx, "A5");
}

void ShowWindowNormal(Context& ctx, const std::string& caption) {
    Quietly([&] {
        auto window = Obj(ctx.xlApp->Windows()->Item(caption));
        if (window->WindowState() == host::xlMinimized) window->SetWindowState(host::xlNormal);
    });
}

bool SelectSheetOfBook(Context& ctx, const std::string& book, const std::string& sheet) {
    return Quietly([&] {
        auto workbook = Obj(ctx.xlApp->Workbooks()->Item(book));
        workbook->Activate();
        Obj(Obj(workbook->Worksheets())->Item(sheet))->Select();
    });
}

void ArrangeWithPartner(Context& ctx, const std::string& book, const std::string& sheet) {
    ctx.state.slots.Set(slot::kPartnerFileName, book);
    ctx.state.slots.Set(slot::kPartnerSheet, sheet);
    ArrangeComparisonWindows(ctx, 2);
}

// Opens the partner book after asking; the windows are not arranged.
void OfferToOpen(Context& ctx, const std::string& path, const std::string& folder, const std::string& file,
                 const std::string& sheet) {
    auto& app = ctx.xlApp;
    const std::string question = JoinLines({"比較対象ブックを開きますか　", "", folder + " ", file, sheet});
    if (ShowMessage(ctx, question, host::vbOKCancel, "[ZVK] 比較対象ブックの呼出し") != host::vbOK) return;
    bool opened = Quietly([&] { app->SetEnableEvents(false); });
    opened = Quietly([&] { app->Workbooks()->Open(path, 0); }) && opened;
    opened = SelectSheetOfBook(ctx, file, sheet) && opened;
    opened = Quietly([&] { app->SetEnableEvents(true); }) && opened;
    if (!opened) ShowMessage(ctx, "ファイルが開けません", host::vbOKOnly, "[ZVK] 比較対象ブックの呼出しエラー");
}

// A live-marked sheet of a cross-book comparison: the partner book named by the marker cell, found among the
// open books, on disk after asking, or by its window.
void JumpToMarkedPartner(Context& ctx, const std::string& marker_address) {
    auto& app = ctx.xlApp;
    std::string value, comment;
    Quietly([&] {
        auto marker = Obj(Obj(app->ActiveSheet())->Range(marker_address));
        auto v = marker->Value();
        value = v.IsText() ? v.Text() : std::string();
        comment = Obj(marker->Comment())->Text();
    });
    const MarkerTarget target = ReadMarkerValue(value);
    const std::string path = host::text::Length(comment) > 8 ? host::text::Mid(comment, 9) + target.book : target.book;
    std::string separator = "\\";
    Quietly([&] { separator = app->PathSeparator(); });
    const auto cut = separator.empty() ? std::string::npos : path.rfind(separator);
    const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + separator.size());
    const std::string file = cut == std::string::npos ? path : path.substr(cut + separator.size());

    switch (FindOpenBook(ctx, path)) {
    case kBookOpenSameFile:
        ShowWindowNormal(ctx, file);
        SelectSheetOfBook(ctx, file, target.sheet);
        ArrangeWithPartner(ctx, file, target.sheet);
        break;
    case kBookFileNotOpen:
        OfferToOpen(ctx, path, folder, file, target.sheet);
        break;
    case kWindowSameCaption:
    case kWindowOfBook:
        ShowWindowNormal(ctx, file);
        ShowWindowNormal(ctx, file + ":1");
        SelectSheetOfBook(ctx, file, target.sheet);
        ArrangeWithPartner(ctx, file, target.sheet);
        break;
    default:
        break;
    }
}

// One window in view: the report laid out, a three-table sheet in its three windows, or a live-marked sheet
// shown with its partner. False when none of these applies (a plain jump follows).
bool JumpFromOneWindow(Context& ctx, const std::string& book, const std::string& sheet, const std::string& cell) {
    auto& app = ctx.xlApp;
    auto& slots = ctx.state.slots;
    ReduceToOneWindow(ctx, 1);
    std::int16_t report = 0;
    Quietly([&] { report = ReportSheetVersion(ctx); });
    if (report >= 1) {
        LayOutReport(ctx);
        return true;
    }
    long conditions = 0;
    Quietly([&] { conditions = Obj(Obj(Obj(app->ActiveSheet())->Cells())->FormatConditions())->Count(); });
    if (conditions == 0) return false;
    if (ThreeTableWindowCheck(ctx) >= 1) {
        slots.Set(slot::kResultBook, ActiveWorkbookName(ctx));
        slots.Set(slot::kResultSheet, ActiveSheetName(ctx));
        ArrangeComparisonWindows(ctx, 5);
        Quietly([&] { ArrangeWindows(ctx, 1); });
        return true;
    }
    std::string partner;
    Quietly([&] { partner = FindPartnerSheet(ctx, book, sheet); });
    if (!partner.empty()) {
        slots.Set(slot::kStartFileName, ActiveWorkbookName(ctx));
        slots.Set(slot::kPartnerFileName, ActiveWorkbookName(ctx));
        slots.Set(slot::kStartSheet, ActiveSheetName(ctx));
        slots.Set(slot::kPartnerSheet, partner);
        ArrangeComparisonWindows(ctx, 2);
        return true;
    }
    std::string marker;
    Quietly([&] { marker = FindPartnerMarker(ctx, cell); });
    if (marker.empty()) return false;
    slots.Set(slot::kStartFileName, ActiveWorkbookName(ctx));
    slots.Set(slot::kStartSheet, ActiveSheetName(ctx));
    JumpToMarkedPartner(ctx, marker);
    return true;
}

}  // namespace

long NextZoom(long z, bool up) {
    if (z <= 24) return 25;
    switch (z) {
    case 25:
        return up ? 40 : 25;
    case 40:
        return up ? 50 : 25;
    case 50:
        return up ? 75 : 40;
    case 75:
        return up ? 100 : 50;
    case 100:
        return up ? 100 : 75;
    default:
        return 100;
    }
}

void JumpBetweenWindows(Context& ctx) {
    RunInFrame(ctx, [&] {
        auto& app = ctx.xlApp;
        if (WindowCount(ctx) >= 2) GetWindowLayout(ctx, 1);
        Quietly([&] {
            auto window = Obj(app->ActiveWindow());
            if (window->WindowState() == host::xlMinimized) window->SetWindowState(host::xlNormal);
        });
        std::string window, cell;
        Quietly([&] { window = Obj(app->ActiveWindow())->Caption(); });
        const std::string book = ActiveWorkbookName(ctx);
        const std::string sheet = ActiveSheetName(ctx);
        Quietly([&] {
            host::AddressOptions a1;
            a1.row_absolute = false;
            a1.column_absolute = false;
            cell = Obj(app->ActiveCell())->Address(a1);
        });
        const long shown = WindowCount(ctx) == 1 ? 1 : VisibleWindowCount(ctx);
        ActivateCaption(ctx, window);
        SelectSheet(ctx, sheet);
        PlaceJumpMark(ctx, 3);

        if (shown == 1) {
            if (!JumpFromOneWindow(ctx, book, sheet, cell)) PlainJump(ctx, window, sheet);
            return;
        }
        std::int16_t report = 0;
        Quietly([&] { report = ReportSheetVersion(ctx); });
        if (report >= 1) {
            ActivateCaption(ctx, window);
            SelectSheet(ctx, sheet);
            JumpFromReportLine(ctx, 2);
        } else {
            PlainJump(ctx, window, sheet);
        }
    });
}

namespace {

void StepOrZoom(Context& ctx, bool up) {
    RunInFrame(ctx, [&] {
        auto& app = ctx.xlApp;
        std::int16_t report = 0;
        Quietly([&] { report = ReportSheetVersion(ctx); });
        if (report > 0) {
            Quietly([&] {
                const long row = Obj(app->ActiveCell())->Row() + (up ? -1 : 1);
                Obj(Obj(app->ActiveSheet())->Cells(row, 1))->Select();
            });
            JumpFromReportLine(ctx, 1);
            return;
        }
        Quietly([&] {
            auto window = Obj(app->ActiveWindow());
            auto zoom = window->Zoom();
            const long next = zoom.IsNumber() ? NextZoom(static_cast<long>(std::nearbyint(zoom.Number())), up) : 100;
            window->SetZoom(host::Value(static_cast<double>(next)));
        });
    });
}

}  // namespace

void ZoomInOrStepUp(Context& ctx) { StepOrZoom(ctx, true); }
void ZoomOutOrStepDown(Context& ctx) { StepOrZoom(ctx, false); }

void BindJumpCommands(CommandTable& table) {
    table.Bind("JP ", JumpBetweenWindows);
    table.Bind("↑", ZoomInOrStepUp);
    table.Bind("↓", ZoomOutOrStepDown);
}

}  // namespace addin
