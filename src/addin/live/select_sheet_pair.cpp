#include "addin/live/select_sheet_pair.h"

#include "addin/books/working_copies.h"
#include "addin/dialogs/user_form1.h"
#include "addin/dialogs/user_form3.h"
#include "addin/live/host_steps.h"
#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "addin/shell/window_helpers.h"
#include "host/application.h"
#include "host/command_bars.h"
#include "host/constants.h"
#include "host/windows.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

constexpr const char* kProgressTitle = "[ZVK] [確定] (ｼｰﾄ間)";
constexpr const char* kOpenErrorTitle = "[ZVK] ブックオープンエラー";

bool IsReportMode(std::int16_t mode) { return mode == 10 || mode == 20 || mode == 30; }

std::string Fail(Context& ctx) {
    UnloadProgressWindow(ctx);
    return "NG";
}

// Reads the partner from the second window of the host's list, then returns to the start window.
void TakePartnerFromOtherWindow(Context& ctx) {
    auto& slots = ctx.state.slots;
    Quietly([&] { Obj(ctx.xlApp->Windows()->Item(2))->Activate(); });
    slots.Set(slot::kPartnerFullName, ActiveWorkbookFullName(ctx));
    slots.Set(slot::kPartnerFileName, ActiveWorkbookName(ctx));
    slots.Set(slot::kPartnerSheet, ActiveSheetName(ctx));
    Quietly([&] { Obj(ctx.xlApp->Windows()->Item(2))->Activate(); });
}

// Lets the user pick a sheet of the active workbook from the host's sheet-tab list.
void PickSheetFromTabs(Context& ctx) {
    Quietly([&] { ctx.xlApp->SetEnableCancelKey(host::xlErrorHandler); });
    Quietly([&] { ctx.xlApp->SetScreenUpdating(true); });
    Quietly([&] { Obj(ctx.xlApp->CommandBars()->Item("Workbook Tabs"))->ShowPopup(); });
    Quietly([&] { ctx.xlApp->SetScreenUpdating(false); });
}

}  // namespace

long CountNormalWindows(Context& ctx) {
    long count = 0;
    Quietly([&] {
        auto windows = ctx.xlApp->Windows();
        long n = windows->Count();
        for (long i = 1; i <= n; ++i) {
            long state = host::xlNormal;
            Quietly([&] { state = Obj(windows->Item(i))->WindowState(); });
            if (state == host::xlNormal) ++count;
        }
    });
    return count;
}

std::string SelectSheetPair(Context& ctx, std::int16_t mode) {
    auto& state = ctx.state;
    auto& slots = state.slots;
    GetWindowLayout(ctx, 1);
    slots.Clear();

    slots.Set(slot::kStartFullName, ActiveWorkbookFullName(ctx));
    slots.Set(slot::kStartFileName, ActiveWorkbookName(ctx));
    slots.Set(slot::kStartSheet, ActiveSheetName(ctx));
    slots.Set(slot::kOpenedStartFullName, slots.Get(slot::kStartFullName));
    slots.Set(slot::kOpenedStartName, slots.Get(slot::kStartFileName));
    slots.Set(slot::kOpenedStartSheet, slots.Get(slot::kStartSheet));

    slots.Set(slot::kMarkTarget, "0");
    slots.Set(slot::kDirection, (mode == 1 || mode == 20) ? "1" : "0");
    slots.Set(slot::kCompareKind, "0");
    slots.Set(slot::kFixedOrReport, IsReportMode(mode) ? "1" : "0");
    slots.Set(slot::kPairByName, "0");
    slots.Set(slot::kWorkingCopies, "0");
    if (IsReportMode(mode)) state.SheetMode = mode;

    ShowSheetModeDialog(ctx, mode, CountNormalWindows(ctx) == 2);
    const std::string& kind = slots.Get(slot::kCompareKind);
    // Formulas are compared as text, which must not touch the user's books.
    if (IsReportMode(mode) && (kind == "1" || kind == "2")) slots.Set(slot::kWorkingCopies, "1");

    if (state.SheetDialogWasCancelled()) return Fail(ctx);
    switch (state.PartnerChoice) {
    case 1:
        TakePartnerFromOtherWindow(ctx);
        slots.Set(slot::kOpenedPartnerSheet, slots.Get(slot::kPartnerSheet));
        break;
    case 6:
        slots.Set(slot::kPartnerFullName, slots.Get(slot::kStartFullName));
        slots.Set(slot::kPartnerFileName, slots.Get(slot::kStartFileName));
        break;
    case 7: {
        Quietly([&] { ctx.xlApp->SetScreenUpdating(true); });
        host::Value answer = "False";
        Quietly([&] { answer = ctx.xlApp->GetOpenFilename({}); });
        Quietly([&] { ctx.xlApp->SetScreenUpdating(false); });
        if (!answer.IsText() || answer.Text() == "False") return Fail(ctx);
        slots.Set(slot::kPartnerFullName, answer.Text());
        slots.Set(slot::kPartnerFileName, FileNamePart(ctx, answer.Text()));
        break;
    }
    default:
        return Fail(ctx);
    }
    slots.Set(slot::kOpenedPartnerFullName, slots.Get(slot::kPartnerFullName));
    slots.Set(slot::kOpenedPartnerName, slots.Get(slot::kPartnerFileName));

    // The host cannot hold two workbooks of one name, and live marks need both open.
    if ((mode == 1 || mode == 2) && slots.Get(slot::kPartnerFullName) != slots.Get(slot::kStartFullName) &&
        slots.Get(slot::kPartnerFileName) == slots.Get(slot::kStartFileName)) {
        ShowMessage(ctx, "同名ブックを選んでいます。比較対象ブックを変更してください。　", host::vbOKOnly,
                    "[ZVK] 同名ブックを直接開いてのリアルタイム比較はできません　");
        return Fail(ctx);
    }

    if (IsReportMode(mode) && slots.Get(slot::kWorkingCopies) == "1") {
        ShowProgressWindow(ctx, kProgressTitle, "　■□□□□　第１ブックを開いています");
        if (OpenComparisonBook(ctx, mode, 1) == "NG") {
            ShowMessage(ctx, "第１ブックをオープンできません", host::vbOKOnly, kOpenErrorTitle);
            return Fail(ctx);
        }
    }
    if (state.PartnerChoice == 7 || (IsReportMode(mode) && slots.Get(slot::kWorkingCopies) == "1")) {
        ShowProgressWindow(ctx, kProgressTitle, "　■■□□□　第２ブックを開いています");
        if (OpenComparisonBook(ctx, mode, 2) == "NG") {
            ShowMessage(ctx, "第２ブックをオープンできません", host::vbOKOnly, kOpenErrorTitle);
            return Fail(ctx);
        }
    }

    if (state.PartnerChoice == 1) {
        ActivateWorkbook(ctx, slots.Get(slot::kOpenedPartnerName));
        SelectSheet(ctx, slots.Get(slot::kOpenedPartnerSheet));
    } else {
        UnloadProgressWindow(ctx);
        PickSheetFromTabs(ctx);
        const std::string partner_sheet = ActiveSheetName(ctx);
        slots.Set(slot::kPartnerSheet, partner_sheet);
        slots.Set(slot::kOpenedPartnerSheet, partner_sheet);
    }

    ActivateWorkbook(ctx, slots.Get(slot::kStartFileName));
    SelectSheet(ctx, slots.Get(slot::kStartSheet));
    UnloadProgressWindow(ctx);
    return "";
}

}  // namespace addin
