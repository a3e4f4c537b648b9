// The row display toggles of a three-row sheet: start rows only, start and partner rows, or all three rows.
#include "addin/compareforms/three_row_sheet.h"
#include "addin/compareforms/three_row_tool.h"
#include "addin/shell/guard.h"
#include "addin/shell/window_helpers.h"
#include "host/application.h"
#include "host/cell_format.h"
#include "host/constants.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

constexpr double kRowHeight = 13.5;
constexpr double kFoldedRowHeight = 0.75;

}  // namespace

void RunRowDisplay(Context& ctx, std::int16_t mode) {
    host::Ref<host::Workbook> book;
    host::Ref<host::Worksheet> sheet;
    host::Ref<host::Range> active;
    Quietly([&] { book = Obj(ctx.xlApp->ActiveWorkbook()); });
    Quietly([&] { sheet = Obj(ctx.xlApp->ActiveSheet()); });
    Quietly([&] { active = Obj(ctx.xlApp->ActiveCell()); });
    Quietly([&] { Obj(book)->Activate(); });
    Quietly([&] { Obj(sheet)->Activate(); });
    Quietly([&] { Obj(active)->Select(); });
    long row = 0, column = 0;
    Quietly([&] {
        row = Obj(active)->Row();
        column = active->Column();
    });
    if (IsThreeRowForm(ctx, 1) == 0) return;

    // Every toggle starts from all rows shown at the standard height.
    host::Ref<host::Range> all;
    Quietly([&] { all = Obj(Obj(sheet)->Cells()); });
    Quietly([&] { Obj(all->EntireRow())->SetHidden(false); });
    host::Ref<host::Range> difference_cells;
    Quietly([&] { difference_cells = Obj(all->SpecialCells(host::xlCellTypeFormulas)); });
    Quietly([&] { all->SetRowHeight(kRowHeight); });
    ShadeDifferenceCells(difference_cells);

    if (mode == 13) Quietly([&] { Obj(Obj(difference_cells->Offset(-1, 0))->EntireRow())->SetHidden(true); });
    if (mode == 13 || mode == 14) {
        Quietly([&] { Obj(difference_cells->EntireRow())->SetHidden(true); });
        Quietly([&] { difference_cells->SetRowHeight(kFoldedRowHeight); });
        Quietly([&] { Obj(difference_cells->Interior())->SetColorIndex(host::xlColorIndexNone); });
    }

    Quietly([&] { Obj(active)->Select(); });
    Quietly([&] { Obj(Obj(sheet)->Cells(row, column))->Select(); });
    Quietly([&] { ScrollWithMargin(ctx, 6, 3); });
}

}  // namespace addin
