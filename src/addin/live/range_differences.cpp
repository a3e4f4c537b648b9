#include "addin/live/range_differences.h"

#include <algorithm>
#include <vector>

#include "addin/live/format_builder.h"
#include "addin/live/host_steps.h"
#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "host/application.h"
#include "host/cell_format.h"
#include "host/constants.h"
#include "host/text.h"
#include "host/windows.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

std::string RangeComparisonFormula(const std::string& start_cell, const std::string& partner_cell) {
    const std::string& s = start_cell;
    const std::string& p = partner_cell;
    return "=IF(OR(ISERROR(" + s + ")=TRUE,ISERROR(" + p + ")=TRUE),1,IF(OR(" + s + "<>" + p + ",COUNTA(" + s +
           ")<>COUNTA(" + p + ")),1,\"\"))";
}

namespace {

// How far the used cells of a range reach, counted from the range's first cell (0 when it has none). Counting
// from the sheet's first cell instead would also compare cells beyond both ranges, and their differences
// would hide that the ranges themselves agree.
struct Extent {
    long rows = 0;
    long columns = 0;
};

Extent UsedExtent(Context& ctx, const std::string& book, const std::string& sheet,
                  const host::Ref<host::Range>& range) {
    ActivateWorkbook(ctx, book);
    SelectSheet(ctx, sheet);
    Extent extent;
    Quietly([&] {
        auto used = Obj(Obj(ctx.xlApp->ActiveSheet())->UsedRange());
        auto inside = ctx.xlApp->Intersect({range, used});
        if (!inside) return;
        extent.rows = inside->Row() + inside->RowsCount() - range->Row();
        extent.columns = inside->Column() + inside->ColumnsCount() - range->Column();
    });
    return extent;
}

std::string ExternalCell(const std::string& book, const std::string& sheet, const std::string& cell) {
    return ExternalPrefix(book, sheet) + cell;
}

// The differing areas of the block mapped onto a range: moved by the range's first row and column and cut to it.
host::Ref<host::Range> MapOntoRange(Context& ctx, const std::vector<std::string>& areas,
                                    const host::Ref<host::Range>& range) {
    host::Ref<host::Range> mapped;
    Quietly([&] {
        auto sheet = Obj(range->Worksheet());
        std::vector<host::Ref<host::Range>> parts;
        for (auto& address : areas) parts.push_back(Obj(sheet->Range(address)));
        auto block = Obj(UnionOf(ctx, parts));
        auto moved = Obj(block->Offset(range->Row() - 1, range->Column() - 1));
        mapped = ctx.xlApp->Intersect({moved, range});
    });
    return mapped;
}

void ColorSelection(Context& ctx) {
    Quietly([&] { Obj(Obj(ctx.xlApp->Selection())->Interior())->SetColorIndex(kFixedMarkColor); });
}

// Selects the differing cells in every window of the book, and colours them unless only the selection is wanted.
void ShowDifferences(Context& ctx, const std::string& book, const std::string& sheet,
                     const host::Ref<host::Range>& cells, bool colour) {
    if (!cells) return;
    SelectRange(cells);
    long windows = 1;
    Quietly([&] { windows = Obj(ctx.xlApp->Workbooks()->Item(book))->Windows()->Count(); });
    if (windows <= 1) {
        if (colour) ColorSelection(ctx);
        return;
    }
    std::vector<std::string> areas;
    Quietly([&] {
        for (auto& area : Obj(ctx.xlApp->Selection())->Areas()) areas.push_back(RelativeAddress(area));
    });
    for (long n = 2; n <= windows; ++n) {
        Quietly([&] { Obj(ctx.xlApp->Windows()->Item(book + ":" + host::text::IntegerText(n)))->Activate(); });
        SelectSheet(ctx, sheet);
        Quietly([&] {
            auto target = Obj(ctx.xlApp->ActiveSheet());
            std::vector<host::Ref<host::Range>> parts;
            for (auto& address : areas) parts.push_back(Obj(target->Range(address)));
            Obj(UnionOf(ctx, parts))->Select();
        });
        if (colour) ColorSelection(ctx);
    }
}

}  // namespace

void MarkRangeDifferences(Context& ctx, const std::string& direction, const std::string& start_full_name,
                          const std::string& start_book, const std::string& start_sheet,
                          const std::string& partner_full_name, const std::string& partner_book,
                          const std::string& partner_sheet, host::Ref<host::Range> start_range,
                          host::Ref<host::Range> partner_range) {
    (void)start_full_name;
    (void)partner_full_name;
    auto& slots = ctx.state.slots;
    const bool colour = slots.Get(slot::kModeCode) != "37";
    A1ReferenceStyle a1(ctx);
    const std::string start_first = FirstCellAddress(start_range);
    const std::string partner_first = FirstCellAddress(partner_range);

    // Below and right of the last used cells both sides are empty: nothing there can differ.
    const Extent start_extent = UsedExtent(ctx, start_book, start_sheet, start_range);
    const Extent partner_extent = UsedExtent(ctx, partner_book, partner_sheet, partner_range);
    const long rows = std::max(start_extent.rows, partner_extent.rows);
    const long columns = std::max(start_extent.columns, partner_extent.columns);

    host::Ref<host::Workbook> scratch = AddWorkbookWithSheets(ctx, 2);

    std::string scratch_full_name;
    if (scratch) Quietly([&] { scratch_full_name = scratch->FullName(); });
    if (!scratch_full_name.empty()) {
        host::Ref<host::Worksheet> grid;
        Quietly([&] { grid = Obj(Obj(scratch->Sheets())->Item(2)); });
        Quietly([&] { Obj(grid)->Select(); });
        slots.Set(slot::kThirdFullName, scratch_full_name);
        Quietly([&] { slots.Set(slot::kThirdName, scratch->Name()); });
        Quietly([&] { slots.Set(slot::kThirdSecondSheet, Obj(grid)->Name()); });

        // Nothing used on either side: nothing can differ. Otherwise a block that cannot be written or read
        // back is a failure, never a report that the ranges agree.
        ErrorState err;
        const bool nothing_used = rows == 0 || columns == 0;
        if (!nothing_used)
            Try(err, [&] {
                auto sheet = Obj(grid);
                auto block = Obj(sheet->Range(Obj(sheet->Cells(1, 1)), Obj(sheet->Cells(rows, columns))));
                block->SetFormulaLocal(
                    RangeComparisonFormula(ExternalCell(start_book, start_sheet, start_first),
                                           ExternalCell(partner_book, partner_sheet, partner_first)));
            });
        a1.Restore();

        host::Ref<host::Range> differing;
        if (!nothing_used && !err.Pending())
            Try(err, [&] {
                auto used = Obj(Obj(grid)->UsedRange());
                used->Select();
                differing = Obj(used->SpecialCells(host::xlCellTypeFormulas, host::xlNumbers));
            });
        if (err.Pending() && !host::IsNoCellsFound(err.number, err.description)) {
            ShowMessage(ctx, std::to_string(err.number) + " : " + err.description, host::vbOKOnly, "[ZVK] エラー発生 ");
        } else if (!differing) {
            ShowMessage(ctx, "差異セルはありません　", host::vbOKOnly, "[ZVK] 確定マーキング ");
        } else {
            std::vector<std::string> areas;
            Quietly([&] {
                for (auto& area : differing->Areas()) areas.push_back(RelativeAddress(area));
            });

            ActivateWorkbook(ctx, start_book);
            SelectSheet(ctx, start_sheet);
            SelectRange(start_range);
            ShowDifferences(ctx, start_book, start_sheet, MapOntoRange(ctx, areas, start_range), colour);

            if (direction == kTwoWay) {
                ActivateWorkbook(ctx, partner_book);
                SelectSheet(ctx, partner_sheet);
                SelectRange(partner_range);
                ShowDifferences(ctx, partner_book, partner_sheet, MapOntoRange(ctx, areas, partner_range), colour);
            }
        }
    }

    // The host's alerts are off: the temporary workbook closes without a question.
    if (scratch)
        Quietly([&] { scratch->Close(false); });
    else
        Quietly([&] { Obj(ctx.xlApp->Workbooks()->Item(slots.Get(slot::kThirdName)))->Close(false); });
    ActivateWorkbook(ctx, start_book);
    SelectSheet(ctx, start_sheet);
}

}  // namespace addin
