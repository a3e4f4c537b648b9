#include "addin/compareforms/three_row_sheet.h"

#include "addin/live/host_steps.h"
#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "host/application.h"
#include "host/cell_format.h"
#include "host/constants.h"
#include "host/error.h"
#include "host/format_conditions.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

std::int16_t IsThreeRowForm(Context& ctx, std::int16_t show_message) {
    ErrorState err;
    bool passes = false;
    Try(err, [&] {
        auto sheet = Obj(ctx.xlApp->ActiveSheet());
        auto all = Obj(Obj(sheet->Cells())->SpecialCells(host::xlCellTypeFormulas));
        auto in_row_3 = Obj(Obj(sheet->Rows(3))->SpecialCells(host::xlCellTypeFormulas));
        auto in_column_a = Obj(Obj(sheet->Columns(1))->SpecialCells(host::xlCellTypeFormulas));
        const long long total = all->Count();
        const long long per_row = in_row_3->Count();
        const long long rows = in_column_a->Count();
        const long long areas = static_cast<long long>(all->Areas().size());
        passes = total == per_row * rows && rows == areas;
        // The real host refuses SpecialCells on a protected sheet; the embedded one answers, so the test asks.
        if (sheet->ProtectContents()) throw host::MethodFailed("SpecialCells method of Range class failed");
    });
    if (err.Pending()) {
        if (show_message == 1)
            ShowMessage(ctx,
                        JoinLines({" このシートからは実行できません  ", "",
                                   "（比較結果シートが基本フォーム外か、シートが保護されています） "}),
                        host::vbOKOnly, "[ZVK]　３行目毎のみ数式セルの基本フォームが必要です　");
        return 0;
    }
    return passes ? 1 : 0;
}

namespace {

// Walks whole sheet lines of the active sheet from last down to first and returns the first holding anything.
template <class LineAt> long LastFilledLine(Context& ctx, long first, long last, LineAt line_at) {
    host::Ref<host::Worksheet> sheet;
    host::Ref<host::WorksheetFunction> functions;
    if (!Quietly([&] {
            sheet = Obj(ctx.xlApp->ActiveSheet());
            functions = Obj(ctx.xlApp->WorksheetFunction());
        }))
        return 0;
    for (long i = last; i >= first; --i) {
        double count = 0;
        Quietly([&] { count = functions->CountA({Obj(line_at(sheet, i))}); });
        if (count > 0) return i;
    }
    return 0;
}

}  // namespace

long LastFilledRow(Context& ctx, const host::Ref<host::Range>& range) {
    long first = 0, last = 0;
    if (!Quietly([&] {
            first = Obj(range)->Row();
            last = first + range->RowsCount() - 1;
        }))
        return 0;
    return LastFilledLine(ctx, first, last, [](const host::Ref<host::Worksheet>& s, long i) { return s->Rows(i); });
}

long LastFilledColumn(Context& ctx, const host::Ref<host::Range>& range) {
    long first = 0, last = 0;
    if (!Quietly([&] {
            first = Obj(range)->Column();
            last = first + range->ColumnsCount() - 1;
        }))
        return 0;
    return LastFilledLine(ctx, first, last, [](const host::Ref<host::Worksheet>& s, long i) { return s->Columns(i); });
}

void DeleteAllNames(Context& ctx) {
    host::Ref<host::Names> names;
    long count = 0;
    if (!Quietly([&] {
            names = Obj(Obj(ctx.xlApp->ActiveWorkbook())->Names());
            count = names->Count();
        }))
        return;
    // From the end, so that a name that refuses to go does not shift the ones still to delete.
    for (long i = count; i >= 1; --i) Quietly([&] { Obj(names->Item(i))->Delete(); });
}

ThreeRowExtent MeasureThreeRowSheet(Context& ctx, const host::Ref<host::Worksheet>& sheet) {
    (void)ctx;
    ThreeRowExtent extent;
    Quietly([&] { extent.rows = 3 * Obj(Obj(sheet)->Columns(1)->SpecialCells(host::xlCellTypeFormulas))->Count(); });
    Quietly([&] { extent.columns = Obj(Obj(sheet)->Rows(3)->SpecialCells(host::xlCellTypeFormulas))->Count(); });
    return extent;
}

host::Ref<host::Range> Block(const host::Ref<host::Worksheet>& sheet, long top, long left, long bottom, long right) {
    return Obj(Obj(sheet)->Range(Obj(sheet->Cells(top, left)), Obj(sheet->Cells(bottom, right))));
}

host::Ref<host::Range> WholeRows(const host::Ref<host::Worksheet>& sheet, long first, long last) {
    return Obj(Obj(sheet)->Range(std::to_string(first) + ":" + std::to_string(last)));
}

bool OnLargeGrid(const host::Ref<host::Worksheet>& sheet) {
    long long cells = 0;
    Quietly([&] { cells = Obj(Obj(sheet)->Rows(1))->Count(); });
    return cells >= 257;
}

GridSize GridOf(const host::Ref<host::Worksheet>& sheet) {
    return OnLargeGrid(sheet) ? GridSize{1048576, 16384} : GridSize{65536, 256};
}

bool FitsGrid(long rows, long columns, bool large_grid) {
    const GridSize grid = large_grid ? GridSize{1048576, 16384} : GridSize{65536, 256};
    return rows <= grid.rows && columns <= grid.columns;
}

void ShowGridLimitMessage(Context& ctx) {
    ShowMessage(ctx, "エクセルの仕様を超えるため処理を中止します　", host::vbOKOnly, "[ZVK]　データ範囲オーバーです　");
}

namespace {

// The formula cells moved by rows, selected so that the active cell is the first of them.
host::Ref<host::Range> SelectMoved(const host::Ref<host::Range>& formulas, long rows) {
    host::Ref<host::Range> moved;
    Quietly([&] { moved = Obj(Obj(formulas)->Offset(rows, 0)); });
    SelectRange(moved);
    return moved;
}

void AddMark(const host::Ref<host::Range>& cells, long type, std::optional<long> op, const std::string& formula,
             long color) {
    Quietly([&] {
        auto condition = Obj(Obj(Obj(cells)->FormatConditions())->Add(type, op, formula));
        Obj(condition->Interior())->SetColorIndex(color);
    });
}

void MarkSide(const host::Ref<host::Range>& cells, const std::string& other_cell, long color) {
    if (!cells) return;
    Quietly([&] { Obj(cells->FormatConditions())->Delete(); });
    AddMark(cells, host::xlCellValue, host::xlNotEqual, "=" + other_cell, color);
    AddMark(cells, host::xlExpression, std::nullopt, kPairDiffersExpression, color);
}

}  // namespace

void RenewComparisonMarks(Context& ctx, const host::Ref<host::Worksheet>& sheet) {
    host::Ref<host::Range> formulas;
    if (!Quietly([&] { formulas = Obj(Obj(Obj(sheet)->Cells())->SpecialCells(host::xlCellTypeFormulas)); })) return;
    // Each side's conditions are read relative to the active cell: A1 on the start rows, A2 on the partner rows.
    A1ReferenceStyle a1(ctx);
    MarkSide(SelectMoved(formulas, -2), "A2", kStartMarkColor);
    MarkSide(SelectMoved(formulas, -1), "A1", kPartnerMarkColor);
}

void MarkVacated(const host::Ref<host::Range>& cells) {
    host::Ref<host::Interior> interior;
    if (!Quietly([&] { interior = Obj(Obj(cells)->Interior()); })) return;
    Quietly([&] { interior->SetColorIndex(kVacatedColor); });
    Quietly([&] { interior->SetPattern(host::xlPatternSolid); });
    Quietly([&] { interior->SetPatternColorIndex(host::xlColorIndexAutomatic); });
}

void ShadeDifferenceCells(const host::Ref<host::Range>& cells) {
    host::Ref<host::Interior> interior;
    if (!Quietly([&] { interior = Obj(Obj(cells)->Interior()); })) return;
    Quietly([&] { interior->SetColorIndex(kShadeColor); });
    Quietly([&] { interior->SetPatternColorIndex(kShadePatternColor); });
    Quietly([&] { interior->SetPattern(host::xlPatternGray50); });
}

}  // namespace addin
