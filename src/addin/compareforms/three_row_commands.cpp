#include "addin/compareforms/three_row_commands.h"

#include "addin/compareforms/alignment.h"
#include "addin/compareforms/three_row_sheet.h"
#include "addin/compareforms/three_row_tool.h"
#include "addin/live/host_steps.h"
#include "addin/live/sheet_pair_mode.h"
#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "addin/shell/operation_frame.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/worksheet.h"

namespace addin {

namespace {

std::string ActiveCellAddress(Context& ctx) {
    host::Ref<host::Range> cell;
    Quietly([&] { cell = ctx.xlApp->ActiveCell(); });
    return RelativeAddress(cell);
}

// Runs a tool between BeginOperation and EndOperation and selects the cell that was active before it again.
template <class F> void RunKeepingActiveCell(Context& ctx, F&& work) {
    if (!HostHasWindow(ctx)) return;
    const std::string address = ActiveCellAddress(ctx);
    RunInFrame(ctx, [&] {
        work();
        SelectCellOfActiveSheet(ctx, address);
    });
}

// Selects two cells of the active sheet as two areas, as a user picks them with Ctrl.
void SelectTwoCells(Context& ctx, long row1, long column1, long row2, long column2) {
    Quietly([&] {
        auto sheet = Obj(ctx.xlApp->ActiveSheet());
        const std::string address =
            RelativeAddress(sheet->Cells(row1, column1)) + "," + RelativeAddress(sheet->Cells(row2, column2));
        Obj(sheet->Range(address))->Select();
    });
}

struct ActiveSpot {
    long row = 0, column = 0;
};

// The active cell, moved up to its triple's partner row when it stands on a difference row.
std::optional<ActiveSpot> ActiveSideCell(Context& ctx) {
    ActiveSpot spot;
    if (!Quietly([&] {
            auto cell = Obj(ctx.xlApp->ActiveCell());
            spot.row = cell->Row();
            spot.column = cell->Column();
        }))
        return std::nullopt;
    if (spot.row % 3 == 0) spot.row -= 1;
    return spot;
}

}  // namespace

void StartThreeRowForm(Context& ctx) {
    RunInFrame(ctx, [&] {
        ctx.state.SheetMode = 4;
        if (IsThreeRowForm(ctx, 0) == 1) {
            ShowMessage(ctx, "３行編集フォームのシートは比較対象外とします ", host::vbOKOnly,
                        "[ZVK] ＜３行編集＞　比較作成");
            return;
        }
        RunSheetPairMode(ctx, 4);
    });
}

void AdjustAtActiveCell(Context& ctx, std::int16_t mode) {
    RunKeepingActiveCell(ctx, [&] { RunThreeRowTool(ctx, mode); });
}

void AdjustAll(Context& ctx, bool rows) {
    RunKeepingActiveCell(ctx, [&] {
        if (IsThreeRowForm(ctx, 1) == 0) return;
        const std::string direction = rows ? "下方向に行" : "右方向に列";
        const std::string shifted = rows ? "行ずれ" : "列ずれ";
        const long answer =
            ShowMessage(ctx,
                        JoinLines({"アクティブセルから" + direction + "を全調整します", "",
                                   "＜キーとなるセル（" + shifted + "差異が発生し始める黄色のセル）＞　を ", "",
                                   "  アクティブセルにして実行してください "}),
                        host::vbOKCancel, rows ? "[ZVK]　・↓↓下↓全調整　" : "[ZVK]　・→→右→全調整　");
        if (answer != host::vbOK) return;
        // From the start row of the active cell's triple.
        Quietly([&] {
            auto cell = Obj(ctx.xlApp->ActiveCell());
            Obj(cell->Offset(-((cell->Row() + 2) % 3), 0))->Select();
        });
        host::Ref<host::WorksheetFunction> functions;
        Quietly([&] { functions = Obj(ctx.xlApp->WorksheetFunction()); });
        // The triple at the active cell holds anything (its difference formula counts).
        auto triple_holds_values = [&] {
            double count = 0;
            Quietly([&] {
                auto cell = Obj(ctx.xlApp->ActiveCell());
                count = Obj(functions)->CountA({Obj(cell->Resize(3, 1))});
            });
            return count > 0;
        };
        // Every round moves on by a triple (a column) at least; the bound only guards against a host that
        // answers nonsense.
        for (long round = 0; round < 1048576; ++round) {
            bool aligned = false;
            Quietly([&] {
                auto cell = Obj(ctx.xlApp->ActiveCell());
                aligned = CompareCells(cell->Value(), Obj(cell->Offset(1, 0))->Value()) == CellMatch::Equal;
            });
            if (aligned && triple_holds_values()) {
                Quietly([&] { Obj(Obj(ctx.xlApp->ActiveCell())->Offset(rows ? 3 : 0, rows ? 0 : 1))->Select(); });
                continue;
            }
            const std::string before = ActiveCellAddress(ctx);
            RunThreeRowTool(ctx, rows ? 21 : 22);
            // A tool that stopped with a message leaves the active cell where it was: stop too, instead of
            // asking again and again.
            if (!triple_holds_values() || ActiveCellAddress(ctx) == before) break;
        }
    });
}

void SeparateRow(Context& ctx) {
    RunKeepingActiveCell(ctx, [&] {
        if (IsThreeRowForm(ctx, 1) == 0) return;
        auto spot = ActiveSideCell(ctx);
        if (!spot) return;
        const long r = spot->row, c = spot->column;
        // The active row's side moves down one triple; then the other side, from the next triple on.
        SelectTwoCells(ctx, r, c, r + 3, c);
        RunThreeRowTool(ctx, 23);
        if (IsStartRow(r))
            SelectTwoCells(ctx, r + 4, c, r + 6, c);
        else
            SelectTwoCells(ctx, r + 2, c, r + 6, c);
        RunThreeRowTool(ctx, 23);
    });
}

void SeparateColumn(Context& ctx) {
    RunKeepingActiveCell(ctx, [&] {
        if (IsThreeRowForm(ctx, 1) == 0) return;
        auto spot = ActiveSideCell(ctx);
        if (!spot) return;
        const long r = spot->row, c = spot->column;
        // The active row's side moves right one column; then the other side, from the next column on.
        SelectTwoCells(ctx, r, c, r, c + 1);
        RunThreeRowTool(ctx, 23);
        if (IsStartRow(r))
            SelectTwoCells(ctx, r + 1, c + 1, r, c + 2);
        else
            SelectTwoCells(ctx, r - 1, c + 1, r, c + 2);
        RunThreeRowTool(ctx, 23);
    });
}

void ShowRows(Context& ctx, std::int16_t mode) {
    RunInFrame(ctx, [&] { RunThreeRowTool(ctx, mode); });
}

void FormatDifferenceValues(Context& ctx) {
    RunInFrame(ctx, [&] {
        if (IsThreeRowForm(ctx, 1) == 0) return;
        RunThreeRowTool(ctx, 15);
        Quietly([&] { Obj(Obj(ctx.xlApp->ActiveSheet())->Cells())->Select(); });
        Quietly([&] {
            const long kAllValueKinds = host::xlNumbers + host::xlTextValues + host::xlLogical + host::xlErrors;
            Obj(Obj(ctx.xlApp->Selection())->SpecialCells(host::xlCellTypeFormulas, kAllValueKinds))->Select();
        });
        Quietly([&] { ctx.xlApp->SetScreenUpdating(true); });
        Quietly([&] { Obj(ctx.xlApp->Dialogs(host::xlDialogFormatNumber))->Show(); });
    });
}

void BindThreeRowCommands(CommandTable& table) {
    table.Bind("★ ３行編集フォーム", StartThreeRowForm);
    table.Bind("［一］行表示", [](Context& ctx) { ShowRows(ctx, 13); });
    table.Bind("［二］行表示", [](Context& ctx) { ShowRows(ctx, 14); });
    table.Bind("［三］行表示", [](Context& ctx) { ShowRows(ctx, 15); });
    table.Bind("★ ２セル指定調整", [](Context& ctx) { AdjustAtActiveCell(ctx, 23); });
    table.Bind("・↓下方向行調整", [](Context& ctx) { AdjustAtActiveCell(ctx, 21); });
    table.Bind("・↓↓下↓全調整", [](Context& ctx) { AdjustAll(ctx, true); });
    table.Bind("・行分離", SeparateRow);
    table.Bind("・→右方向列調整", [](Context& ctx) { AdjustAtActiveCell(ctx, 22); });
    table.Bind("・→→右→全調整", [](Context& ctx) { AdjustAll(ctx, false); });
    table.Bind("・列分離", SeparateColumn);
    table.Bind("数式値の表示変更", FormatDifferenceValues);
}

}  // namespace addin
