// Builds the three-table form on the start copy. Every host step may fail and is then skipped; only the grid
// check stops the build.
#include <algorithm>
#include <optional>
#include <vector>

#include "addin/compareforms/three_row_sheet.h"
#include "addin/compareforms/three_table_sheet.h"
#include "addin/live/host_steps.h"
#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "addin/shell/operation_frame.h"
#include "host/application.h"
#include "host/cell_format.h"
#include "host/constants.h"
#include "host/format_conditions.h"
#include "host/text.h"
#include "host/windows.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

std::string ThreeTableDifferenceFormula(long rows) {
    const std::string a = "R[-" + std::to_string(2 * rows) + "]C";
    const std::string b = "R[-" + std::to_string(rows) + "]C";
    return "=IF(ISERROR(" + a + "-" + b + ")=FALSE,IF(" + a + "=" + b + ",\"\"," + a + "-" + b + ")," + a + ")";
}

std::string ThreeTableSheetName(const Context& ctx) {
    const auto& slots = ctx.state.slots;
    if (slots.Get(slot::kStartFullName) == slots.Get(slot::kPartnerFullName))
        return host::text::Right(slots.Get(slot::kStartSheet) + "≠S(内_" + slots.Get(slot::kPartnerSheet), 31);
    return host::text::Left("≠B(外_" + slots.Get(slot::kPartnerFileName) + "-" + slots.Get(slot::kPartnerSheet), 31);
}

namespace {

struct Extent {
    long rows = 0;
    long columns = 0;
};

// The last used row and column of a sheet, from its used range.
Extent UsedExtent(const host::Ref<host::Worksheet>& sheet) {
    Extent e;
    Quietly([&] {
        auto used = Obj(Obj(sheet)->UsedRange());
        e.rows = used->Row() + used->RowsCount() - 1;
        e.columns = used->Column() + used->ColumnsCount() - 1;
    });
    return e;
}

host::Ref<host::Worksheet> SheetOfActiveBook(Context& ctx, const std::string& name) {
    host::Ref<host::Worksheet> sheet;
    Quietly([&] { sheet = Obj(Obj(Obj(ctx.xlApp->ActiveWorkbook())->Sheets())->Item(name)); });
    return sheet;
}

void SelectWorksheet(const host::Ref<host::Worksheet>& sheet) {
    Quietly([&] { Obj(sheet)->Select(); });
}

host::Ref<host::Range> NamedBlock(const host::Ref<host::Worksheet>& sheet, const char* name) {
    host::Ref<host::Range> block;
    Quietly([&] { block = Obj(Obj(sheet)->Range(name)); });
    return block;
}

host::Ref<host::Range> FirstCell(const host::Ref<host::Range>& block) {
    host::Ref<host::Range> cell;
    Quietly([&] { cell = Obj(Obj(block)->Cells(1, 1)); });
    return cell;
}

// Closes the book's extra windows (":2", ":3" ...) and gives the rest the normal size.
void OneNormalWindowOfActiveBook(Context& ctx) {
    std::vector<host::Ref<host::Window>> windows;
    Quietly([&] {
        auto list = Obj(Obj(ctx.xlApp->ActiveWorkbook())->Windows());
        for (long i = 1, n = list->Count(); i <= n; ++i) windows.push_back(Obj(list->Item(i)));
    });
    for (auto& w : windows) {
        std::string caption;
        Quietly([&] { caption = w->Caption(); });
        if (caption.find(':') != std::string::npos && host::text::Right(caption, 2) != ":1")
            Quietly([&] { w->Close(); });
        else
            Quietly([&] { w->SetWindowState(host::xlNormal); });
    }
}

// Deletes every name of the active workbook that contains "zvk", so the block names describe this build only.
void DeleteBlockNames(Context& ctx) {
    host::Ref<host::Names> names;
    if (!Quietly([&] { names = Obj(Obj(ctx.xlApp->ActiveWorkbook())->Names()); })) return;
    long count = 0;
    Quietly([&] { count = names->Count(); });
    for (long i = count; i >= 1; --i) {
        Quietly([&] {
            auto name = Obj(names->Item(i));
            if (host::text::InStr(name->GetName(), "zvk", 1, true) > 0) name->Delete();
        });
    }
}

void ClearConditionalFormats(const host::Ref<host::Worksheet>& sheet) {
    SelectWorksheet(sheet);
    Quietly([&] { Obj(Obj(sheet)->Range("A1"))->Select(); });
    Quietly([&] {
        auto cells = Obj(Obj(sheet)->Cells());
        cells->Select();
        Obj(cells->FormatConditions())->Delete();
    });
    Quietly([&] { Obj(Obj(sheet)->Range("A1"))->Select(); });
}

void EndCopyMode(Context& ctx) {
    Quietly([&] { ctx.xlApp->SetCutCopyMode(0); });
}

void AddCondition(const host::Ref<host::Range>& block, long type, std::optional<long> op, const std::string& formula,
                  std::optional<long> color) {
    Quietly([&] {
        auto condition = Obj(Obj(Obj(block)->FormatConditions())->Add(type, op, formula));
        if (color)
            Obj(condition->Interior())->SetColorIndex(*color);
        else
            Obj(condition->Interior())->SetPattern(host::xlPatternNone);
    });
}

// Selects the block with its first cell active, and removes its conditional formats.
void PrepareBlockForMarks(const host::Ref<host::Range>& block) {
    SelectRange(FirstCell(block));
    SelectRange(block);
    Quietly([&] { Obj(Obj(block)->FormatConditions())->Delete(); });
}

std::string CounterpartIn(const char* other_block, const std::string& cell) {
    return std::string("INDEX(") + other_block + ",CELL(\"row\"," + cell + "),CELL(\"col\"," + cell + "))";
}

void MarkBlockA(const host::Ref<host::Range>& block, const std::string& b_first) {
    const std::string other = CounterpartIn(kBlockB, "A1");
    AddCondition(block, host::xlCellValue, host::xlNotEqual, "=" + other, kBlockAMarkColor);
    AddCondition(block, host::xlExpression, std::nullopt,
                 "=OR(ISERROR(A1)=TRUE,ISERROR(" + other + ")=TRUE,COUNTA(A1)<>COUNTA(" + other + "))",
                 kBlockAMarkColor);
    AddCondition(block, host::xlCellValue, host::xlEqual, "=" + b_first, std::nullopt);
}

void MarkBlockB(const host::Ref<host::Range>& block, const std::string& b_first) {
    const std::string other = CounterpartIn(kBlockA, "A1");
    AddCondition(block, host::xlCellValue, host::xlNotEqual, "=" + other, kBlockBMarkColor);
    AddCondition(block, host::xlExpression, std::nullopt,
                 "=OR(ISERROR(" + b_first + ")=TRUE,ISERROR(" + other + ")=TRUE,COUNTA(" + b_first + ")<>COUNTA(" +
                     other + "))",
                 kBlockBMarkColor);
    AddCondition(block, host::xlCellValue, host::xlEqual, "=A1", std::nullopt);
}

void MarkBlockC(const host::Ref<host::Range>& block, long rows) {
    const std::string b = "A" + std::to_string(rows + 1);
    AddCondition(block, host::xlCellValue, host::xlNotEqual,
                 "=IF(ISERROR(A1-" + b + ")=FALSE,IF(A1=" + b + ",\"\",0)," + b + ")", kBlockCMarkColor);
    AddCondition(block, host::xlExpression, std::nullopt, "=ISERROR(A1=" + b + ")=TRUE", kBlockCMarkColor);
}

void ShadeBlockC(const host::Ref<host::Range>& block) {
    host::Ref<host::Interior> interior;
    if (!Quietly([&] { interior = Obj(Obj(block)->Interior()); })) return;
    Quietly([&] { interior->SetColorIndex(host::xlColorIndexNone); });
    Quietly([&] { interior->SetColorIndex(kShadeColor); });
    Quietly([&] { interior->SetPatternColorIndex(kShadePatternColor); });
    Quietly([&] { interior->SetPattern(host::xlPatternGray50); });
}

double RowHeightOf(const host::Ref<host::Worksheet>& sheet, long row) {
    double height = -1;
    Quietly([&] {
        auto value = Obj(Obj(sheet)->Rows(row))->RowHeight();
        if (value.IsNumber()) height = value.Number();
    });
    return height;
}

void CopyRowHeight(const host::Ref<host::Worksheet>& sheet, long from, long to) {
    const double height = RowHeightOf(sheet, from);
    if (height < 0 || RowHeightOf(sheet, to) == height) return;
    Quietly([&] { Obj(Obj(sheet)->Rows(to))->SetRowHeight(height); });
}

}  // namespace

bool BuildThreeTableSheet(Context& ctx, const std::string& start_sheet, const std::string& partner_sheet) {
    auto& app = ctx.xlApp;
    Quietly([&] { app->SetScreenUpdating(false); });
    auto start = SheetOfActiveBook(ctx, start_sheet);
    auto partner = SheetOfActiveBook(ctx, partner_sheet);

    SelectWorksheet(start);
    Extent size = UsedExtent(start);
    SelectWorksheet(partner);
    const Extent partner_size = UsedExtent(partner);
    size.rows = std::max(size.rows, partner_size.rows);
    if (!OnLargeGrid(partner) && 3 * size.rows >= 65537) {
        SelectWorksheet(start);
        ShowGridLimitMessage(ctx);
        EndOperation(ctx);
        return false;
    }
    size.columns = std::max(size.columns, partner_size.columns);
    const long d = std::max(size.rows, 1L);
    const long w = std::max(size.columns, 1L);

    // However the build ends, no copy is left pending.
    OnScopeExit end_copy_mode([&ctx] { ctx.xlApp->SetCutCopyMode(0); });
    OneNormalWindowOfActiveBook(ctx);
    DeleteBlockNames(ctx);
    ClearConditionalFormats(start);
    ClearConditionalFormats(partner);

    SelectWorksheet(start);
    Quietly([&] { Obj(Block(start, 1, 1, d, w))->SetName(kBlockA); });
    Quietly([&] { Obj(Block(start, d + 1, 1, 2 * d, w))->SetName(kBlockB); });
    Quietly([&] { Obj(Block(start, 2 * d + 1, 1, 3 * d, w))->SetName(kBlockC); });
    const auto block_a = NamedBlock(start, kBlockA);
    const auto block_b = NamedBlock(start, kBlockB);
    const auto block_c = NamedBlock(start, kBlockC);

    // A merged area of the start copy that reaches below its used range (B3:B4 with data ending in row 3) would
    // refuse the pastes into blocks B and C: it is unmerged, as the three-row form unmerges its sources.
    Quietly([&] { Obj(Block(start, d + 1, 1, 3 * d, w))->SetMergeCells(false); });

    // Block B: the partner's cells as they are. Without them every cell would show as differing: a failed paste
    // stops the build.
    ErrorState paste;
    SelectWorksheet(partner);
    Try(paste, [&] {
        auto source = Obj(Block(partner, 1, 1, d, w));
        source->Select();
        source->Copy();
    });
    SelectWorksheet(start);
    SelectRange(FirstCell(block_b));
    if (!paste.Pending()) Try(paste, [&] { Obj(start)->Paste(FirstCell(block_b)); });
    SelectRange(block_b);
    EndCopyMode(ctx);
    if (paste.Pending()) {
        ShowMessage(ctx, std::to_string(paste.number) + " : " + paste.description, host::vbOKOnly, "[ZVK] エラー発生 ");
        Quietly([&] { Obj(Obj(start)->Parent())->Close(false); });
        return false;
    }

    // Block C: block A's cells, then the difference formula over all of them.
    Quietly([&] {
        Obj(block_a)->Select();
        block_a->Copy();
    });
    SelectRange(FirstCell(block_c));
    Quietly([&] { Obj(start)->Paste(FirstCell(block_c)); });
    SelectRange(block_c);
    EndCopyMode(ctx);
    const auto c_first = FirstCell(block_c);
    Quietly([&] { Obj(c_first)->SetFormulaR1C1(ThreeTableDifferenceFormula(d)); });
    Quietly([&] { Obj(c_first)->Copy(); });
    SelectRange(block_c);
    Quietly([&] { Obj(block_c)->PasteSpecial(host::xlPasteFormulas); });
    SelectRange(c_first);
    EndCopyMode(ctx);

    {
        A1ReferenceStyle a1(ctx);
        SelectRange(block_a);
        Quietly([&] { Obj(Obj(block_a)->FormatConditions())->Delete(); });
        const std::string b_first = RelativeAddress(FirstCell(block_b));
        MarkBlockA(block_a, b_first);

        SelectRange(block_b);
        Quietly([&] { Obj(Obj(block_b)->Interior())->SetColorIndex(host::xlColorIndexNone); });
        PrepareBlockForMarks(block_b);
        MarkBlockB(block_b, b_first);

        SelectRange(FirstCell(block_b));
        SelectRange(block_c);
        ShadeBlockC(block_c);
        PrepareBlockForMarks(block_c);
        MarkBlockC(block_c, d);
    }
    SelectRange(c_first);

    SelectWorksheet(partner);
    Quietly([&] { app->SetDisplayAlerts(false); });
    Quietly([&] {
        for (auto& sheet : Obj(app->ActiveWindow())->SelectedSheets()) Obj(sheet)->Delete();
    });

    SelectWorksheet(start);
    for (long i = 1; i <= d; ++i) {
        CopyRowHeight(start, i, d + i);
        CopyRowHeight(start, i, 2 * d + i);
    }
    Quietly([&] { Obj(start)->SetName(ThreeTableSheetName(ctx)); });
    std::string final_name;
    Quietly([&] { final_name = Obj(start)->Name(); });
    ctx.state.slots.Set(slot::kResultSheet, final_name);
    return true;
}

}  // namespace addin
