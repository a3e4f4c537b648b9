#include "addin/utilities/conditional_format_editor.h"

#include <string>
#include <vector>

#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "addin/shell/operation_frame.h"
#include "addin/shell/sheet_helpers.h"
#include "addin/shell/window_helpers.h"
#include "addin/utilities/format_groups.h"
#include "addin/windows/jump_mark.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/format_conditions.h"
#include "host/range.h"
#include "host/windows.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

void SelectActiveCell(Context& ctx) {
    Quietly([&] {
        auto cell = Obj(ctx.xlApp->ActiveCell());
        cell->Select();
        cell->Activate();
    });
}

// Shows the host's conditional-formatting dialog on the selection; false when the user cancels it.
bool ShowFormatDialog(Context& ctx) {
    Quietly([&] { ctx.xlApp->SetScreenUpdating(true); });
    bool confirmed = false;
    Quietly([&] { confirmed = Obj(ctx.xlApp->Dialogs(host::xlDialogConditionalFormatting))->Show(); });
    return confirmed;
}

long CountFormats(Context& ctx, bool old_host) {
    ErrorState err;
    if (!old_host) return TryGet(err, [&] { return CountSheetFormatConditions(ctx); }).value_or(0);
    return TryGet(err,
                  [&] {
                      return static_cast<long>(Obj(ctx.xlApp->ActiveSheet())
                                                   ->Cells()
                                                   ->SpecialCells(host::xlCellTypeAllFormatConditions)
                                                   ->Count());
                  })
        .value_or(0);
}

void EditSame(Context& ctx, bool old_host) {
    ErrorState err;
    auto start = TryGet(err, [&] { return Obj(ctx.xlApp->ActiveCell()); });
    SelectActiveCell(ctx);
    long found = 0;
    if (old_host) {
        Quietly([&] {
            auto same = Obj(ctx.xlApp->Selection())->SpecialCells(host::xlCellTypeSameFormatConditions);
            same->Select();
            found = static_cast<long>(same->Count());
        });
    } else {
        found = SelectSameFormatRange(ctx, 0);
    }
    if (start) Quietly([&] { (*start)->Activate(); });
    Quietly([&] { ctx.xlApp->SetScreenUpdating(true); });
    if (found > 0) {
        long answer = ShowMessage(ctx,
                                  "＜アクティブセル＞ と 「同じ条件付き書式」 の範囲を選択しています　\r\n\r\n"
                                  "条件や書式を 【変更】 する場合、そのままダイアログより変更してください ",
                                  host::vbOKCancel, "[ZVK]　「同じ条件付き書式」 の編集 ");
        if (answer != host::vbCancel) ShowFormatDialog(ctx);
    } else {
        ShowMessage(ctx, "＜アクティブセル＞ に「条件付き書式」 が設定されていません　",
                    host::vbOKOnly | host::vbExclamation, "[ZVK]　同じ「条件付き書式」 の編集 ");
    }
}

void SelectGroup(Context& ctx, const std::string& address, bool old_host) {
    Quietly([&] {
        auto sheet = Obj(ctx.xlApp->ActiveSheet());
        if (old_host) {
            sheet->Range(address)->Cells(1, 1)->SpecialCells(host::xlCellTypeSameFormatConditions)->Select();
            return;
        }
        sheet->Range(address)->Select();
        SelectSameFormatRange(ctx, 0);
        Obj(ctx.xlApp->Selection())->Select();
    });
}

void EditConsecutive(Context& ctx, bool old_host, const std::string& caption, const std::string& sheet) {
    auto activate_start = [&] {
        Quietly([&] { ctx.xlApp->Windows()->Item(caption)->Activate(); });
        Quietly([&] { Obj(ctx.xlApp->ActiveWorkbook())->Worksheets()->Item(sheet)->Select(); });
    };
    activate_start();
    auto groups = ListFormatConditionGroups(ctx);
    activate_start();
    if (!groups.empty()) Quietly([&] { Obj(ctx.xlApp->ActiveSheet())->Range(groups[0])->Select(); });
    for (size_t i = 0; i < groups.size(); ++i) {
        SelectGroup(ctx, groups[i], old_host);
        Quietly([&] { ctx.xlApp->SetScreenUpdating(true); });
        if (i == 0) {
            long answer = ShowMessage(ctx,
                                      "同じ条件付き書式の範囲を連続表示します　\r\n\r\n"
                                      "条件付き書式あるいは範囲を確認（編集・削除）してください　",
                                      host::vbOKCancel, "[ZVK]　「条件付き書式」 の連続書式変更");
            if (answer == host::vbCancel) return;
        }
        bool confirmed = ShowFormatDialog(ctx);
        Quietly([&] { ctx.xlApp->SetScreenUpdating(false); });
        if (!confirmed) return;
    }
}

void DeleteAll(Context& ctx) {
    host::Ref<host::Range> start;
    Quietly([&] { start = ctx.xlApp->ActiveCell(); });
    Quietly([&] { Obj(ctx.xlApp->ActiveSheet())->Cells()->Select(); });
    Quietly([&] { ctx.xlApp->SetScreenUpdating(true); });
    long answer = ShowMessage(ctx,
                              "アクティブシートに設定されている 【全ての条件付き書式】 を一括削除しますか ？　\r\n\r\n"
                              "（ 個別に削除する場合は [同じ][連続] 条件付き書式編集メニューで ） \r\n\r\n\r\n"
                              "【はい】 OK 〔一括削除します〕            ：【キャンセル】 〔中止します〕\r\n",
                              host::vbOKCancel | host::vbDefaultButton2, "[ZVK]　条件付き書式の一括削除 ");
    Quietly([&] { ctx.xlApp->SetScreenUpdating(false); });
    if (answer == host::vbOK) {
        Quietly([&] { Obj(ctx.xlApp->Selection())->FormatConditions()->Delete(); });
        ClearMarkComments(ctx, 0);
        PlaceJumpMark(ctx, kJumpMarkRemove);
    }
    if (start) Quietly([&] { start->Select(); });
}

}  // namespace

void EditConditionalFormats(Context& ctx, std::int16_t mode) {
    if (!HostHasWindow(ctx)) return;
    OperationFrame frame(ctx);
    std::string book, sheet, caption;
    Quietly([&] { book = Obj(ctx.xlApp->ActiveWorkbook())->Name(); });
    Quietly([&] { sheet = Obj(ctx.xlApp->ActiveSheet())->Name(); });
    Quietly([&] { caption = Obj(ctx.xlApp->ActiveWindow())->Caption(); });
    // However the command ends, the user's book, window and sheet are active again.
    OnScopeExit back([&] {
        Quietly([&] { ctx.xlApp->SetScreenUpdating(false); });
        Quietly([&] { ctx.xlApp->Workbooks()->Item(book)->Activate(); });
        Quietly([&] { ctx.xlApp->Windows()->Item(caption)->Activate(); });
        Quietly([&] { Obj(ctx.xlApp->ActiveWorkbook())->Worksheets()->Item(sheet)->Select(); });
    });

    std::int16_t unprotect = ConfirmUnprotect(ctx);
    if (unprotect == kUnprotectDeclined) return;
    if (unprotect == kStillProtected) {
        ShowMessage(ctx, "【 中止 】 「条件付き書式」の編集・削除ができません　", host::vbOKOnly,
                    "[ZVK]　シートの保護を解除してください　");
        return;
    }
    SelectActiveCell(ctx);
    const bool old_host = HostVersion(ctx) < 12;
    if (CountFormats(ctx, old_host) == 0) {
        ShowMessage(ctx, "【条件付き書式】 の設定されている範囲がありません　 ", host::vbOKOnly | host::vbExclamation,
                    "[ZVK]　条件付き書式の設定状況 ");
        if (mode == kFormatsDeleteAll) {
            ClearMarkComments(ctx, 0);
            PlaceJumpMark(ctx, kJumpMarkRemove);
        }
        return;
    }
    switch (mode) {
    case kFormatsSame:
        EditSame(ctx, old_host);
        break;
    case kFormatsConsecutive:
        EditConsecutive(ctx, old_host, caption, sheet);
        break;
    case kFormatsDeleteAll:
        DeleteAll(ctx);
        break;
    default:
        break;
    }
}

}  // namespace addin
