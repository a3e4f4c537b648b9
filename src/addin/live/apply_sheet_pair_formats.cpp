#include "addin/live/apply_sheet_pair_formats.h"

#include "addin/live/copy_sheet.h"
#include "addin/live/format_builder.h"
#include "addin/live/host_steps.h"
#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "addin/shell/sheet_helpers.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/text.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

host::Ref<host::Range> AllCellsOf(Context& ctx, const std::string& book, const std::string& sheet) {
    host::Ref<host::Range> cells;
    Quietly([&] { cells = Obj(ctx.xlApp->Workbooks()->Item(book)->Sheets()->Item(sheet)->Cells()); });
    return cells;
}

}  // namespace

std::string ApplySheetPairFormats(Context& ctx, std::int16_t mode) {
    auto& slots = ctx.state.slots;
    slots.Set(slot::kModeCode, host::text::IntegerText(mode));
    const std::string start_full = slots.Get(slot::kStartFullName);
    const std::string start_book = slots.Get(slot::kStartFileName);
    const std::string start_sheet = slots.Get(slot::kStartSheet);

    const std::int16_t start_answer = ConfirmUnprotect(ctx);
    if (start_answer == kUnprotectDeclined) return "NG";
    if (start_answer == kStillProtected) {
        ShowMessage(ctx,
                    JoinLines({"【 中止 】 シート保護を解除して再度実行してください　", "",
                               "　（シートが保護されており「条件付き書式」を設定できません）　"}),
                    host::vbOKOnly, "[ZVK]  一方向 / 双方向 / シートインサート ");
        return "NG";
    }

    const std::string partner_full = slots.Get(slot::kOpenedPartnerFullName);
    const std::string partner_book = slots.Get(slot::kOpenedPartnerName);
    const std::string partner_sheet = slots.Get(slot::kOpenedPartnerSheet);
    // Across workbooks the first marker of a sheet is kept: it is reused for the new pair.
    const std::int16_t keep_first = partner_full != slots.Get(slot::kOpenedStartFullName) ? 1 : 0;
    ActivateWorkbook(ctx, start_book);
    SelectSheet(ctx, start_sheet);
    ClearMarkComments(ctx, keep_first);

    if (mode == 2) {
        ActivateWorkbook(ctx, partner_book);
        SelectSheet(ctx, partner_sheet);
        SelectCellOfActiveSheet(ctx, "A1");
        const std::int16_t partner_answer = ConfirmUnprotect(ctx);
        if (partner_answer == kUnprotectDeclined || partner_answer == kStillProtected) {
            ActivateWorkbook(ctx, start_book);
            SelectSheet(ctx, start_sheet);
            if (partner_answer == kStillProtected)
                ShowMessage(ctx, "【 中止 】 比較シートの保護を解除して再度実行してください　", host::vbOKOnly,
                            "[ZVK] 双方向 ");
            return "NG";
        }
        ClearMarkComments(ctx, keep_first);
    }

    std::string copy_sheet;
    if (mode == 3) {
        copy_sheet = CreateCopySheet(ctx, start_book, start_sheet, partner_book, partner_sheet);
        if (copy_sheet.empty()) {
            ShowMessage(ctx, " 処理を中止します （NEWシートをインサートできません）　", host::vbOKOnly,
                        "[ZVK] シートインサート ");
            return "NG";
        }
        if (keep_first == 0) ClearMarkComments(ctx, 0);
        slots.Set(slot::kCopySheet, copy_sheet);
    }

    auto start_cells = AllCellsOf(ctx, start_book, start_sheet);
    if (mode == 3) {
        BuildSameBookFormats(ctx, kCopySheetInsert, start_book, start_sheet, copy_sheet, start_cells,
                             AllCellsOf(ctx, start_book, copy_sheet));
    } else {
        const char* direction = mode == 1 ? kOneWay : kTwoWay;
        auto partner_cells = AllCellsOf(ctx, partner_book, partner_sheet);
        if (slots.Get(slot::kPartnerFullName) == start_full)
            BuildSameBookFormats(ctx, direction, start_book, start_sheet, partner_sheet, start_cells, partner_cells);
        else if (!BuildCrossBookFormats(ctx, direction, start_full, start_book, start_sheet, partner_full, partner_book,
                                        partner_sheet, start_cells, partner_cells))
            return "NG";
    }
    return "OK";
}

}  // namespace addin
