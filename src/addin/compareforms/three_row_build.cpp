#include "addin/compareforms/three_row_build.h"

#include <algorithm>

#include "addin/compareforms/three_row_builder.h"
#include "addin/compareforms/three_row_sheet.h"
#include "addin/live/copy_sheet.h"
#include "addin/live/host_steps.h"
#include "addin/shell/message_box.h"
#include "addin/shell/sheet_helpers.h"
#include "addin/shell/window_helpers.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/format_conditions.h"
#include "host/text.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

std::string BuildThreeRowSheet(Context& ctx) {
    ThreeRowBuild build(ctx);
    return build.Run();
}

ThreeRowSizeCheck CheckThreeRowSize(long result_rows, long columns, bool large_grid) {
    ThreeRowSizeCheck check;
    check.warn = result_rows > 12500;
    // The key column that forms the triples stands right of the data, so it must fit the grid too.
    check.refused = !FitsGrid(result_rows, columns + 1, large_grid);
    return check;
}

std::string ThreeRowSheetName(const Context& ctx) {
    const auto& slots = ctx.state.slots;
    const std::string name = slots.Get(slot::kStartFullName) == slots.Get(slot::kPartnerFullName)
                                 ? slots.Get(slot::kStartSheet) + "≠S(内_" + slots.Get(slot::kPartnerSheet)
                                 : "≠B(外_" + slots.Get(slot::kPartnerFileName) + "-" + slots.Get(slot::kPartnerSheet);
    return host::text::Right(name, 31);
}

ThreeRowBuild::ThreeRowBuild(Context& ctx) : ctx_(ctx) {}

std::string ThreeRowBuild::Run() {
    std::string result = "NG";
    if (CopyStart() && CopyPartner() && SizesAccepted()) {
        CollectPartner();
        CollectStart();
        InterleaveTriples();
        if (MakeBorderTemplate()) {
            MakeCleanCopy();
            FrameTriples();
            Fill();
            Mark();
            Finish();
            result.clear();
        }
    }
    Quietly([&] { ctx_.xlApp->SetStatusBar(false); });
    Quietly([&] { ctx_.xlApp->SetScreenUpdating(false); });
    return result;
}

namespace {

// The active workbook and sheet, as the handles the build keeps.
void TakeActive(Context& ctx, host::Ref<host::Workbook>& book, host::Ref<host::Worksheet>& sheet) {
    Quietly([&] { book = Obj(ctx.xlApp->ActiveWorkbook()); });
    Quietly([&] { sheet = Obj(ctx.xlApp->ActiveSheet()); });
}

// Whether a copy into a new workbook took place: the active workbook is no longer the one copied from.
// Without this a failed copy would leave the user's own book to be cleared and closed as a working copy.
bool CopiedIntoNewBook(Context& ctx, const std::string& source_book) {
    const std::string active = ActiveWorkbookName(ctx);
    return !active.empty() && active != source_book;
}

std::string NameOf(const host::Ref<host::Workbook>& book) {
    std::string name;
    Quietly([&] { name = Obj(book)->Name(); });
    return name;
}

// The block from A1 to the last cell of the used range of the active sheet.
host::Ref<host::Range> UsedBlockFromA1(Context& ctx) {
    host::Ref<host::Range> block;
    Quietly([&] {
        auto sheet = Obj(ctx.xlApp->ActiveSheet());
        auto used = Obj(sheet->UsedRange());
        block = Block(sheet, 1, 1, used->Row() + used->RowsCount() - 1, used->Column() + used->ColumnsCount() - 1);
    });
    return block;
}

}  // namespace

void ThreeRowBuild::Progress(long percent) { ShowProgress(ctx_, percent, 5); }

void ThreeRowBuild::EndCutCopy() {
    Quietly([&] { ctx_.xlApp->SetCutCopyMode(0); });
}

void ThreeRowBuild::CloseBook(host::Ref<host::Workbook>& book) {
    if (book) Quietly([&] { book->Close(false); });
    book = nullptr;
}

void ThreeRowBuild::Abandon() {
    CloseBook(result_book_);
    CloseBook(partner_copy_);
    Quietly([&] { Obj(start_book_)->Activate(); });
    Quietly([&] { Obj(start_sheet_)->Select(); });
}

host::Ref<host::Range> ThreeRowBuild::SourceBlock(const host::Ref<host::Worksheet>& sheet) {
    host::Ref<host::Range> block;
    Quietly([&] { block = Block(sheet, 1, 1, rows_, columns_); });
    return block;
}

bool ThreeRowBuild::CopyStart() {
    auto& slots = ctx_.state.slots;
    slots.Set(slot::kModeCode, "4");
    ActivateWorkbook(ctx_, slots.Get(slot::kStartFileName));
    SelectSheet(ctx_, slots.Get(slot::kStartSheet));
    TakeActive(ctx_, start_book_, start_sheet_);
    const std::string start_name = ActiveWorkbookName(ctx_);
    if (CopySheetToNewBook(ctx_) == kUnprotectDeclined || !CopiedIntoNewBook(ctx_, start_name)) return false;
    TakeActive(ctx_, result_book_, result_sheet_);

    ActivateWorkbook(ctx_, slots.Get(slot::kStartFileName));
    SelectSheet(ctx_, slots.Get(slot::kStartSheet));
    auto used = UsedBlockFromA1(ctx_);
    last_start_row_ = LastFilledRow(ctx_, used);
    last_start_column_ = LastFilledColumn(ctx_, used);
    return true;
}

bool ThreeRowBuild::CopyPartner() {
    auto& slots = ctx_.state.slots;
    ActivateWorkbook(ctx_, slots.Get(slot::kOpenedPartnerName));
    SelectSheet(ctx_, slots.Get(slot::kOpenedPartnerSheet));
    const std::string partner_name = ActiveWorkbookName(ctx_);
    if (CopySheetToNewBook(ctx_) == kUnprotectDeclined || !CopiedIntoNewBook(ctx_, partner_name)) {
        CloseBook(result_book_);
        ActivateWorkbook(ctx_, slots.Get(slot::kStartFileName));
        SelectSheet(ctx_, slots.Get(slot::kStartSheet));
        return false;
    }
    TakeActive(ctx_, partner_copy_, partner_copy_sheet_);
    ReduceToOneWindow(ctx_, 1);

    // The partner's contents without its formats, to measure it by what it holds.
    Quietly([&] { scratch_ = Obj(Obj(partner_copy_->Worksheets())->Add()); });
    Quietly([&] { Obj(partner_copy_sheet_)->ShowAllData(); });
    Quietly([&] { Obj(Obj(partner_copy_sheet_)->Cells())->Copy(); });
    Quietly([&] { Obj(Obj(scratch_)->Range("A1"))->PasteSpecial(host::xlPasteFormulas); });
    EndCutCopy();
    Progress(10);

    auto used = UsedBlockFromA1(ctx_);
    rows_ = std::max({LastFilledRow(ctx_, used), last_start_row_, 1L});
    columns_ = std::max({LastFilledColumn(ctx_, used), last_start_column_, 1L});
    return true;
}

bool ThreeRowBuild::SizesAccepted() {
    const auto check = CheckThreeRowSize(3 * rows_, columns_, OnLargeGrid(scratch_));
    if (check.warn) {
        const long answer =
            ShowMessage(ctx_,
                        JoinLines({" データ範囲が　４０００行　を超えています。 ", "",
                                   " 【セルの書式追加】がエクセルの仕様上の制限を越える場合があります。 ", "",
                                   "  ハングＵＰの可能性（リセット要）がありますが続行しますか？ ", ""}),
                        host::vbOKCancel | host::vbExclamation, kThreeRowSizeWarningTitle);
        if (answer != host::vbOK) {
            Abandon();
            return false;
        }
    }
    if (check.refused) {
        ShowGridLimitMessage(ctx_);
        Abandon();
        return false;
    }
    Progress(15);
    return true;
}

void ThreeRowBuild::CollectBlock(const host::Ref<host::Worksheet>& source, long first_row) {
    Quietly([&] { Obj(Obj(source)->Cells())->SetMergeCells(false); });
    auto block = SourceBlock(source);
    host::Ref<host::Range> target;
    Quietly([&] { target = Obj(Obj(interleave_)->Cells(first_row, 1)); });
    if (Quietly([&] { Obj(block)->Copy(); })) {
        Quietly([&] { Obj(target)->PasteSpecial(host::xlPasteValues); });
        Quietly([&] { Obj(target)->PasteSpecial(host::xlPasteComments); });
    }
    EndCutCopy();

    // Results that are numbers, logicals or errors keep their number formats; texts take the default.
    const long kNumbersLogicalsErrors = host::xlNumbers + host::xlLogical + host::xlErrors;
    for (long type : {host::xlCellTypeFormulas, host::xlCellTypeConstants}) {
        host::Ref<host::Range> cells;
        if (!Quietly([&] { cells = Obj(Obj(block)->SpecialCells(type, kNumbersLogicalsErrors)); })) continue;
        std::vector<host::Ref<host::Range>> areas;
        Quietly([&] { areas = cells->Areas(); });
        for (const auto& area : areas) {
            long top = 0, left = 0, height = 0, width = 0;
            if (!Quietly([&] {
                    top = Obj(area)->Row();
                    left = area->Column();
                    height = area->RowsCount();
                    width = area->ColumnsCount();
                }))
                continue;
            // One call for an area in one format (the host reads the empty text when its cells differ).
            std::string format;
            Quietly([&] { format = Obj(area)->NumberFormatLocal(); });
            if (!format.empty()) {
                Quietly([&] {
                    Block(interleave_, top + first_row - 1, left, top + first_row - 1 + height - 1, left + width - 1)
                        ->SetNumberFormatLocal(format);
                });
                continue;
            }
            for (long r = 0; r < height; ++r)
                for (long c = 0; c < width; ++c)
                    Quietly([&] {
                        auto cell_format = Obj(area->Cells(r + 1, c + 1))->NumberFormatLocal();
                        Obj(interleave_->Cells(top + r + first_row - 1, left + c))->SetNumberFormatLocal(cell_format);
                    });
        }
    }
}

void ThreeRowBuild::CollectPartner() {
    Quietly([&] { interleave_ = Obj(Obj(partner_copy_->Worksheets())->Add()); });
    CollectBlock(partner_copy_sheet_, rows_ + 1);
    // Only the interleave sheet stays in the partner copy.
    Quietly([&] { partner_copy_->Activate(); });
    DeleteAllNames(ctx_);
    Quietly([&] { ctx_.xlApp->SetDisplayAlerts(false); });
    Quietly([&] { Obj(partner_copy_sheet_)->Delete(); });
    Quietly([&] { Obj(scratch_)->Delete(); });
    Progress(20);
}

void ThreeRowBuild::CollectStart() {
    Quietly([&] { Obj(result_sheet_)->ShowAllData(); });
    CollectBlock(result_sheet_, 1);
    Progress(30);
    Progress(35);
}

void ThreeRowBuild::InterleaveTriples() {
    const long n = 3 * rows_, key = columns_ + 1;
    // The difference formulas under both sources; they refer to the two rows above wherever the sort puts them.
    Quietly([&] { Obj(interleave_->Cells(2 * rows_ + 1, 1))->SetFormulaR1C1(kDifferenceFormulaR1C1); });
    if (Quietly([&] { Obj(interleave_->Cells(2 * rows_ + 1, 1))->Copy(); }))
        Quietly([&] { Block(interleave_, 2 * rows_ + 1, 1, n, columns_)->PasteSpecial(host::xlPasteFormulas); });
    EndCutCopy();

    // Keys k, k + 0.2 and k + 0.4 for the start row, partner row and difference row of source row k.
    for (const auto& start : {std::pair{1L, 1.0}, {rows_ + 1, 1.2}, {2 * rows_ + 1, 1.4}}) {
        const long first_row = start.first;
        const double key_value = start.second;
        Quietly([&] { Obj(interleave_->Cells(first_row, key))->SetValue(key_value); });
        if (rows_ > 1)
            Quietly([&] {
                Obj(interleave_->Cells(first_row, key))
                    ->AutoFill(Block(interleave_, first_row, key, first_row + rows_ - 1, key), host::xlFillSeries);
            });
    }
    host::SortOptions order;
    Quietly([&] { order.key1 = Obj(interleave_->Cells(1, key)); });
    order.order1 = host::xlAscending;
    order.header = host::xlGuess;
    order.match_case = false;
    order.orientation = host::xlTopToBottom;
    Quietly([&] { Block(interleave_, 1, 1, n, key)->Sort(order); });
    Progress(40);
}

void ThreeRowBuild::Fill() {
    if (Quietly([&] { Block(interleave_, 1, 1, 3 * rows_, columns_ + 1)->Copy(); }))
        Quietly([&] { Obj(Obj(result_sheet_)->Range("A1"))->PasteSpecial(host::xlPasteAllExceptBorders); });
    EndCutCopy();
    CloseBook(partner_copy_);
    Progress(80);
}

void ThreeRowBuild::Mark() {
    Quietly([&] { Obj(result_book_)->Activate(); });
    Quietly([&] { Obj(result_sheet_)->Select(); });
    Quietly([&] { Obj(Obj(result_sheet_->Cells())->FormatConditions())->Delete(); });
    Progress(84);
    RenewComparisonMarks(ctx_, result_sheet_);
    Progress(88);
    host::Ref<host::Range> difference_cells;
    Quietly([&] { difference_cells = Obj(Obj(result_sheet_->Cells())->SpecialCells(host::xlCellTypeFormulas)); });
    SelectRange(difference_cells);
    ShadeDifferenceCells(difference_cells);
    Progress(94);
    // The key column and the one after it, as far as they lie in the grid: data reaching the grid's last column
    // but one leaves only the key column there.
    const GridSize grid = GridOf(result_sheet_);
    const long last_row = std::min(3 * rows_ + 1, grid.rows), last_column = std::min(columns_ + 2, grid.columns);
    if (columns_ + 1 <= last_column)
        Quietly([&] { Block(result_sheet_, 1, columns_ + 1, last_row, last_column)->ClearContents(); });
}

void ThreeRowBuild::Finish() {
    auto& slots = ctx_.state.slots;
    Quietly([&] { Obj(result_sheet_)->Select(); });
    Quietly([&] { Obj(result_sheet_->Range("A1"))->Select(); });
    // A name the host refuses leaves the sheet's own.
    Quietly([&] { Obj(result_sheet_)->SetName(ThreeRowSheetName(ctx_)); });
    slots.Set(slot::kResultBook, NameOf(result_book_));
    std::string sheet_name;
    Quietly([&] { sheet_name = Obj(result_sheet_)->Name(); });
    slots.Set(slot::kResultSheet, sheet_name);
    ClearMarkComments(ctx_, 0);
}

}  // namespace addin
