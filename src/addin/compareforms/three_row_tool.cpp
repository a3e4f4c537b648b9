#include "addin/compareforms/three_row_tool.h"

#include "addin/compareforms/alignment.h"
#include "addin/compareforms/three_row_sheet.h"
#include "addin/live/host_steps.h"
#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "addin/shell/sheet_helpers.h"
#include "addin/shell/window_helpers.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

void SelectCell(const host::Ref<host::Worksheet>& sheet, long row, long column) {
    Quietly([&] { Obj(Obj(sheet)->Cells(row, column))->Select(); });
}

void RunAlignment(Context& ctx, std::int16_t mode) {
    ShowProgress(ctx, 10, 5);
    if (IsThreeRowForm(ctx, 1) == 0) return;
    AlignedSheet s;
    Quietly([&] { Obj(ctx.xlApp->ActiveWorkbook())->Activate(); });
    Quietly([&] { s.sheet = Obj(ctx.xlApp->ActiveSheet()); });
    Quietly([&] { s.sheet->Activate(); });
    const auto extent = MeasureThreeRowSheet(ctx, s.sheet);
    s.rows = extent.rows;
    s.columns = extent.columns;
    long row0 = 0, col0 = 0;
    Quietly([&] {
        auto cell = Obj(ctx.xlApp->ActiveCell());
        row0 = cell->Row();
        col0 = cell->Column();
    });
    const long r0 = row0 > 0 ? TripleStart(row0) : 0;
    if (r0 <= 0 || col0 <= 0) {
        ShowMessage(ctx,
                    JoinLines({"調整の基点に適する（キーデータのあるセル）を選んで  ", "＜再度＞実行してください　"}),
                    host::vbOKOnly, "[ZVK]　アクティブセルを変更してください　");
        return;
    }

    AlignmentShift shift;
    if (mode == 21) {
        shift = FindRowShift(s, r0, col0);
    } else if (mode == 22) {
        shift = FindColumnShift(s, r0, col0);
    } else {
        host::Ref<host::Range> selection;
        Quietly([&] { selection = ctx.xlApp->Selection(); });
        auto chosen = FindTwoCellShift(selection);
        if (!chosen) {
            ShowMessage(ctx,
                        JoinLines({"合わせる 【 ２個 】のセル を選択して実行してください  ", "",
                                   "（１番目のセル選択 →［CTRLｷｰ］を押しながら → ２番目のセル選択 ）　"}),
                        host::vbOKOnly, "[ZVK]　実行する前に【合わせたい　２セル】を選んでください　");
            return;
        }
        shift = *chosen;
    }
    // Only the form moves: a side has nothing to move below the sheet's last triple or right of its last column
    // (two cells chosen there would otherwise move rows or columns far outside the form).
    if (shift.key_row > s.rows) shift.triples = 0;
    if (shift.key_column > s.columns) shift.columns = 0;
    ShowProgress(ctx, 20, 5);

    if (shift.triples == 0 && shift.columns == 0) {
        // Nothing to align here: step on, so that the full-adjust loops advance.
        if (mode == 21)
            SelectCell(s.sheet, row0 + 3, col0);
        else if (mode == 22)
            SelectCell(s.sheet, row0, col0 + 1);
        else
            SelectCell(s.sheet, row0, col0);
        return;
    }
    if (!FitsGrid(s.rows + 3 * shift.triples, s.columns + shift.columns, OnLargeGrid(s.sheet))) {
        ShowGridLimitMessage(ctx);
        return;
    }
    ShowProgress(ctx, 30, 5);

    if (shift.triples > 0) {
        ShiftRows(ctx, s, shift);
        ShowProgress(ctx, 80, 5);
    }
    if (shift.columns > 0) ShiftColumns(ctx, s, shift);

    if (shift.triples > 0) {
        Quietly([&] { ScrollWithMargin(ctx, row0 + 3 * shift.triples, col0); });
        SelectCell(s.sheet, row0 + 3 * shift.triples, col0);
    }
    if (shift.columns > 0) {
        Quietly([&] { ScrollWithMargin(ctx, row0, col0 + shift.columns); });
        SelectCell(s.sheet, row0, col0 + shift.columns);
    }
    host::Ref<host::Range> aligned;
    Quietly([&] { aligned = Obj(ctx.xlApp->ActiveCell()); });
    RenewComparisonMarks(ctx, s.sheet);
    SelectRange(aligned);
}

}  // namespace

void RunThreeRowTool(Context& ctx, std::int16_t mode) {
    if (mode >= 13 && mode <= 15)
        RunRowDisplay(ctx, mode);
    else if (mode >= 21 && mode <= 23)
        RunAlignment(ctx, mode);
    Quietly([&] { ctx.xlApp->SetStatusBar(false); });
    Quietly([&] { ctx.xlApp->SetScreenUpdating(false); });
}

}  // namespace addin
