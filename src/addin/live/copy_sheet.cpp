#include "addin/live/copy_sheet.h"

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

constexpr long kSheetNameLimit = 31;
constexpr int kNamingTries = 100;
constexpr const char* kCopySheetHead = "⇔V(";

// The cells from A1 to the last cell of the used range.
host::Ref<host::Range> FromA1ToLastUsedCell(const host::Ref<host::Worksheet>& sheet) {
    host::Ref<host::Range> block;
    Quietly([&] {
        auto used = Obj(sheet->UsedRange());
        auto last = Obj(used->Cells(used->RowsCount(), used->ColumnsCount()));
        block = Obj(sheet->Range(Obj(sheet->Range("A1")), last));
    });
    return block;
}

// Copies every cell's merge area to the same address of the target sheet, then writes the first value of the
// area into it, so that formulas arrive as their values. Used where the clipboard cannot read a protected sheet.
void CopyCellByCell(const host::Ref<host::Range>& block, const host::Ref<host::Worksheet>& target) {
    if (!block || !target) return;
    long rows = 0, columns = 0;
    Quietly([&] {
        rows = block->RowsCount();
        columns = block->ColumnsCount();
    });
    for (long r = 0; r < rows; ++r) {
        for (long c = 0; c < columns; ++c) {
            host::Ref<host::Range> area;
            if (!Quietly([&] { area = Obj(Obj(block->Cells(r + 1, c + 1))->MergeArea()); })) continue;
            std::string address = AbsoluteAddress(area);
            host::Ref<host::Range> destination;
            if (!Quietly([&] { destination = Obj(target->Range(address)); })) continue;
            Quietly([&] { area->Copy(destination); });
            Quietly([&] { Obj(destination->Cells(1, 1))->SetValue(Obj(area->Cells(1, 1))->Value()); });
        }
    }
}

}  // namespace

std::string CopySheetName(const std::string& receiving_book, const std::string& partner_book,
                          const std::string& partner_sheet) {
    std::string name =
        receiving_book == partner_book ? "⇔V(内_" + partner_sheet : "⇔V(外_" + partner_book + "-" + partner_sheet;
    return host::text::Left(name, kSheetNameLimit);
}

std::string RetryCopySheetName(const std::string& first_name, int attempt) {
    long open = host::text::InStr(first_name, "(");
    std::string rest = open > 0 ? host::text::Mid(first_name, open) : first_name;
    return "⇔V" + host::text::IntegerText(attempt) + rest;
}

std::string CreateCopySheet(Context& ctx, const std::string& receiving_book, const std::string& start_sheet,
                            const std::string& partner_book, const std::string& partner_sheet) {
    (void)start_sheet;
    const std::string first_name = CopySheetName(receiving_book, partner_book, partner_sheet);
    host::Ref<host::Worksheet> copy;
    if (!Quietly([&] { copy = Obj(Obj(Obj(ctx.xlApp->ActiveWorkbook())->Sheets())->Add()); })) return {};

    bool named = false;
    for (int attempt = 0; attempt < kNamingTries && !named; ++attempt) {
        std::string name = attempt == 0 ? first_name : RetryCopySheetName(first_name, attempt);
        named = Quietly([&] { copy->SetName(name); });
    }
    if (!named) {
        ShowMessage(ctx, "シート名を設定できません。処理を中止します　", host::vbOKOnly,
                    "[ZVK]　<スタートシート名>　又は <比較シート名> を変更（短く）してみてください　");
        return {};
    }

    ActivateWorkbook(ctx, partner_book);
    SelectSheet(ctx, partner_sheet);
    SelectCellOfActiveSheet(ctx, "A1");
    const std::int16_t unprotect = ConfirmUnprotect(ctx);
    if (unprotect == kUnprotectDeclined) {
        ActivateWorkbook(ctx, receiving_book);
        Quietly([&] {
            copy->Select();
            if (copy->Name().rfind(kCopySheetHead, 0) == 0) copy->Delete();
        });
        return {};
    }

    host::Ref<host::Worksheet> partner;
    Quietly([&] { partner = Obj(ctx.xlApp->Workbooks()->Item(partner_book)->Sheets()->Item(partner_sheet)); });
    auto filtered = [&] {
        bool on = false;
        Quietly([&] { on = Obj(partner)->FilterMode(); });
        return on;
    };
    if (filtered()) Quietly([&] { partner->ShowAllData(); });

    if (filtered() && unprotect == kStillProtected) {
        auto block = FromA1ToLastUsedCell(partner);
        ActivateWorkbook(ctx, receiving_book);
        Quietly([&] { copy->Select(); });
        SelectCellOfActiveSheet(ctx, "A1");
        CopyCellByCell(block, copy);
    } else {
        // The copy mode ends with the pasting, however the pasting ends.
        OnScopeExit end_copy_mode([&] { ctx.xlApp->SetCutCopyMode(0); });
        Quietly([&] {
            auto all = Obj(Obj(partner)->Cells());
            all->Select();
            all->Copy();
        });
        ActivateWorkbook(ctx, receiving_book);
        Quietly([&] { copy->Select(); });
        host::Ref<host::Range> a1;
        Quietly([&] { a1 = Obj(copy->Range("A1")); });
        SelectRange(a1);
        for (long paste : {host::xlPasteValues, host::xlPasteFormats, host::xlPasteComments})
            Quietly([&] { Obj(a1)->PasteSpecial(paste, host::xlPasteSpecialOperationNone, false, false); });
        SelectRange(a1);
    }
    std::string name;
    Quietly([&] { name = copy->Name(); });
    return name;
}

host::Ref<host::Workbook> AddOneSheetWorkbook(Context& ctx) { return AddWorkbookWithSheets(ctx, 1); }

namespace {

host::Ref<host::Worksheet> FirstSheet(const host::Ref<host::Workbook>& book) {
    host::Ref<host::Worksheet> sheet;
    Quietly([&] { sheet = Obj(Obj(book)->Sheets()->Item(1)); });
    return sheet;
}

}  // namespace

std::int16_t CopySheetToNewBook(Context& ctx) {
    const std::int16_t unprotect = ConfirmUnprotect(ctx);
    if (unprotect == kUnprotectDeclined) return kUnprotectDeclined;
    host::Ref<host::Worksheet> sheet;
    Quietly([&] { sheet = Obj(ctx.xlApp->ActiveSheet()); });
    Quietly([&] { Obj(sheet)->ShowAllData(); });
    bool filtered = false;
    Quietly([&] { filtered = Obj(sheet)->FilterMode(); });

    if (filtered && unprotect == kStillProtected) {
        auto block = FromA1ToLastUsedCell(sheet);
        auto book = AddOneSheetWorkbook(ctx);
        CopyCellByCell(block, FirstSheet(book));
        return kCopiedCellByCell;
    }
    if (unprotect == kStillProtected) {
        OnScopeExit end_copy_mode([&] { ctx.xlApp->SetCutCopyMode(0); });
        Quietly([&] { Obj(Obj(sheet)->Cells())->Copy(); });
        auto book = AddOneSheetWorkbook(ctx);
        Quietly([&] {
            auto target = Obj(FirstSheet(book));
            target->Paste(Obj(target->Range("A1")));
        });
        return kCopiedWholeSheetPasted;
    }
    Quietly([&] { Obj(sheet)->Copy(); });
    return unprotect;
}

}  // namespace addin
