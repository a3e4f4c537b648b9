#include "addin/live/three_table_mode.h"

#include "addin/compareforms/three_table_sheet.h"
#include "addin/live/copy_sheet.h"
#include "addin/live/host_steps.h"
#include "addin/shell/guard.h"
#include "addin/shell/sheet_helpers.h"
#include "addin/shell/window_helpers.h"
#include "host/application.h"
#include "host/workbook.h"

namespace addin {

std::string RunThreeTableMode(Context& ctx, std::int16_t mode) {
    (void)mode;
    auto& slots = ctx.state.slots;
    slots.Set(slot::kModeCode, "5");
    ActivateWorkbook(ctx, slots.Get(slot::kStartFileName));
    SelectSheet(ctx, slots.Get(slot::kStartSheet));

    if (CopySheetToNewBook(ctx) == kUnprotectDeclined) return "NG";
    host::Ref<host::Workbook> result_book;
    Quietly([&] { result_book = Obj(ctx.xlApp->ActiveWorkbook()); });
    slots.Set(slot::kResultBook, ActiveWorkbookName(ctx));
    slots.Set(slot::kResultSheet, ActiveSheetName(ctx));
    ClearMarkComments(ctx, 0);

    const std::string copy_sheet =
        CreateCopySheet(ctx, slots.Get(slot::kResultBook), slots.Get(slot::kResultSheet),
                        slots.Get(slot::kOpenedPartnerName), slots.Get(slot::kOpenedPartnerSheet));
    if (copy_sheet.empty()) {
        Quietly([&] { Obj(result_book)->Close(false); });
        ActivateWorkbook(ctx, slots.Get(slot::kStartFileName));
        SelectSheet(ctx, slots.Get(slot::kStartSheet));
        return "NG";
    }
    slots.Set(slot::kCopySheet, copy_sheet);
    ReduceToOneWindow(ctx, 1);
    ActivateWorkbook(ctx, slots.Get(slot::kResultBook));
    SelectSheet(ctx, slots.Get(slot::kResultSheet));
    if (!BuildThreeTableSheet(ctx, slots.Get(slot::kResultSheet), copy_sheet)) {
        // A build that closed its copy shows the user's sheet again.
        if (!Quietly([&] { Obj(result_book)->Name(); })) {
            ActivateWorkbook(ctx, slots.Get(slot::kStartFileName));
            SelectSheet(ctx, slots.Get(slot::kStartSheet));
        }
        return "NG";
    }
    ClearMarkComments(ctx, 0);
    return "";
}

}  // namespace addin
