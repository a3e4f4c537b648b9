// The border template of a three-row build: the start copy reduced to the start sheet's borders and column
// widths, then each source row's borders spread over its triple.
#include "addin/compareforms/three_row_build.h"
#include "addin/compareforms/three_row_sheet.h"
#include "addin/live/copy_sheet.h"
#include "addin/live/host_steps.h"
#include "addin/shell/message_box.h"
#include "host/application.h"
#include "host/cell_format.h"
#include "host/constants.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

constexpr int kTemplateAttempts = 20;

host::Ref<host::Worksheet> FirstSheetOf(const host::Ref<host::Workbook>& book) {
    host::Ref<host::Worksheet> sheet;
    Quietly([&] { sheet = Obj(Obj(Obj(book)->Sheets())->Item(1)); });
    return sheet;
}

}  // namespace

bool ThreeRowBuild::MakeBorderTemplate() {
    Quietly([&] { Obj(Obj(result_sheet_)->Cells())->SetMergeCells(false); });
    host::Ref<host::Workbook> width_book;
    host::Ref<host::Worksheet> width_sheet;
    bool done = false;
    for (int attempt = 1; attempt <= kTemplateAttempts && !done; ++attempt) {
        if (attempt >= 2) {
            // The host refused the formats: go on from a fresh copy of the template.
            auto previous = result_book_;
            if (Quietly([&] { Obj(result_sheet_)->Copy(); })) {
                Quietly([&] { result_book_ = Obj(ctx_.xlApp->ActiveWorkbook()); });
                Quietly([&] { result_sheet_ = Obj(ctx_.xlApp->ActiveSheet()); });
                if (result_book_ != previous) CloseBook(previous);
            }
        }
        if (attempt == 1) {
            width_book = AddOneSheetWorkbook(ctx_);
            width_sheet = FirstSheetOf(width_book);
            for (long c = 1; c <= columns_; ++c)
                Quietly([&] {
                    auto width = Obj(Obj(start_sheet_)->Columns(c))->ColumnWidth();
                    if (width.IsNumber()) Obj(Obj(width_sheet)->Columns(c))->SetColumnWidth(width.Number());
                });
        }
        // Everything of the width sheet but borders: the template keeps its borders and takes the widths.
        ErrorState paste;
        Try(paste, [&] { Obj(width_book)->Activate(); });
        Try(paste, [&] { Obj(width_sheet)->Select(); });
        Try(paste, [&] { Obj(width_sheet->Cells())->Copy(); });
        Try(paste, [&] { Obj(Obj(result_sheet_)->Range("A1"))->PasteSpecial(host::xlPasteAllExceptBorders); });
        Try(paste, [&] { ctx_.xlApp->SetCutCopyMode(0); });
        done = paste.number != host::kErrMethodFailed;
    }
    CloseBook(width_book);
    if (!done) {
        Abandon();
        ShowMessage(ctx_, "書式が多くエクセルの仕様制限を越えるため処理を中止します ", host::vbOKOnly,
                    "[ZVK]　書式制限オーバーです　");
        return false;
    }
    Quietly([&] { Obj(result_book_)->Activate(); });
    Quietly([&] { Obj(result_sheet_)->Select(); });
    Quietly([&] { Obj(result_sheet_->Cells())->ClearComments(); });
    Quietly([&] { Obj(result_sheet_->Cells())->ClearContents(); });
    DeleteAllNames(ctx_);
    Progress(50);
    return true;
}

void ThreeRowBuild::MakeCleanCopy() {
    ErrorState stage;
    auto clean = AddOneSheetWorkbook(ctx_);
    auto clean_sheet = FirstSheetOf(clean);
    if (!clean_sheet) {
        CloseBook(clean);
        return;
    }
    Try(stage, [&] { Obj(Obj(result_sheet_)->Cells())->Copy(); });
    Try(stage, [&] { Obj(clean_sheet->Range("A1"))->PasteSpecial(host::xlPasteAll); });
    Try(stage, [&] { ctx_.xlApp->SetCutCopyMode(0); });
    if (stage.number == host::kErrMethodFailed) {
        CloseBook(clean);
        return;
    }
    CloseBook(result_book_);
    result_book_ = clean;
    result_sheet_ = clean_sheet;
}

void ThreeRowBuild::FrameTriples() {
    Quietly([&] { Obj(result_book_)->Activate(); });
    Quietly([&] { Obj(result_sheet_)->Select(); });
    // Upwards, so that every source row is copied before a paste reaches it: the triple of row k begins at 3k - 2.
    // Every row is copied, also one whose borders mix lines and none: its triple must not keep the borders that
    // rows 3k - 2 to 3k of the start sheet had.
    for (long k = rows_; k >= 1; --k) {
        if (Quietly([&] { WholeRows(result_sheet_, k, k)->Copy(); })) {
            Quietly([&] { WholeRows(result_sheet_, 3 * k - 2, 3 * k)->PasteSpecial(host::xlPasteAll); });
            EndCutCopy();
            Quietly([&] {
                Obj(Obj(WholeRows(result_sheet_, 3 * k - 2, 3 * k)->Borders())->Item(host::xlInsideHorizontal))
                    ->SetLineStyle(host::xlNone);
            });
        }
        Progress(50 + (rows_ - k) * 30 / rows_);
    }
}

}  // namespace addin
