#include "addin/books/select_book_pair.h"

#include "addin/books/working_copies.h"
#include "addin/dialogs/user_form2.h"
#include "addin/dialogs/user_form3.h"
#include "addin/live/host_steps.h"
#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "addin/shell/operation_frame.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/windows.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

constexpr const char* kComparingTitle = "[ZVK] Book間 比較中";

bool IsReservedCopyName(const std::string& name) { return name == "copy1_quorlex.xls" || name == "copy2_quorlex.xls"; }

// Activates window n of the host's list and records its book and sheet in the slots from first_slot on.
void RecordWindow(Context& ctx, long n, int full_name_slot, int name_slot, int sheet_slot) {
    auto& slots = ctx.state.slots;
    Quietly([&] { Obj(ctx.xlApp->Windows()->Item(n))->Activate(); });
    slots.Set(full_name_slot, ActiveWorkbookFullName(ctx));
    slots.Set(name_slot, ActiveWorkbookName(ctx));
    slots.Set(sheet_slot, ActiveSheetName(ctx));
}

// The screen shows the progress window once before the next long step.
void RedrawOnce(Context& ctx) {
    if (ctx.ProgressForm) Quietly([&] { ctx.ProgressForm->Repaint(); });
    Quietly([&] { ctx.xlApp->SetScreenUpdating(true); });
    Quietly([&] { ctx.xlApp->SetScreenUpdating(false); });
}

}  // namespace

void CloseBooksIfOpen(Context& ctx, std::initializer_list<const char*> names) {
    for (const char* name : names) Quietly([&] { Obj(ctx.xlApp->Workbooks()->Item(name))->Close(); });
}

std::string SelectBookPair(Context& ctx, std::int16_t mode) {
    auto& slots = ctx.state.slots;
    slots.Clear();
    if (!HostHasWindow(ctx)) Quietly([&] { ctx.xlApp->Workbooks()->Add(); });

    RecordWindow(ctx, 1, slot::kStartFullName, slot::kStartFileName, slot::kStartSheet);
    long windows = 0;
    Quietly([&] { windows = ctx.xlApp->Windows()->Count(); });
    if (windows >= 2) {
        RecordWindow(ctx, 2, slot::kPartnerFullName, slot::kPartnerFileName, slot::kPartnerSheet);
        // The host numbers its windows from the front: this brings the first window back to the front.
        Quietly([&] { Obj(ctx.xlApp->Windows()->Item(2))->Activate(); });
    }

    Quietly([&] { ctx.xlApp->SetWindowState(host::xlMinimized); });
    ShowBookDialog(ctx, mode);

    std::string result = "NG";
    auto fail = [&] {
        CloseBooksIfOpen(ctx, {"tmp1_quorlex.xls", "tmp2_quorlex.xls"});
        UnloadProgressWindow(ctx);
        EndOperation(ctx);
        return std::string("NG");
    };
    if (ctx.state.BookDialogWasCancelled()) return fail();
    if (slots.Get(slot::kPartnerFullName) == slots.Get(slot::kStartFullName)) {
        ShowMessage(ctx, "同一のブックです（異なるブックを指定してください） ", host::vbOKOnly, kChooseBooksTitle);
        return fail();
    }
    if (mode == 6 && slots.Get(slot::kPartnerFileName) == slots.Get(slot::kStartFileName)) {
        ShowMessage(ctx,
                    JoinLines({"同名のブックを直接比較しようとしています（同時には開けません） ", "",
                               "（１）ブック名を変更して比較するか、 ", "",
                               "（２）差異レポート （ブック間） で差異を確認するか ", "",
                               "（３）テストマーキング（ブック間） ＆ 差異レポート で確認してみてください "}),
                    host::vbOKOnly, "[ZVK] 同名の異なるブックの為リアルタイムマーキングは直接はできません ");
        return fail();
    }
    if (IsReservedCopyName(slots.Get(slot::kStartFileName)) || IsReservedCopyName(slots.Get(slot::kPartnerFileName))) {
        ShowMessage(ctx,
                    JoinLines({"copy1_quorlex.xls / copy2_quorlex.xls は プログラムで使用の為  ", "",
                               "ファイル名を変更するか、異なるブックを指定してください "}),
                    host::vbOKOnly, kChooseBooksTitle);
        return fail();
    }

    EndOperation(ctx);
    Quietly([&] { Obj(ctx.xlApp->ActiveWindow())->SetWindowState(host::xlNormal); });
    Quietly([&] { ctx.xlApp->SetWindowState(host::xlMaximized); });
    BeginOperation(ctx);

    if (slots.Get(slot::kStartFullName).empty() || slots.Get(slot::kPartnerFullName).empty()) {
        ShowMessage(ctx, "ブック名を確認してください ", host::vbOKOnly, kChooseBooksTitle);
        return fail();
    }

    ShowProgressWindow(ctx, kComparingTitle, "　■□□□□　第１ブックを開いています");
    if (OpenComparisonBook(ctx, mode, 1) == "NG") return fail();
    RedrawOnce(ctx);
    ShowProgressWindow(ctx, kComparingTitle, "　■■□□□　第２ブックを開いています");
    if (OpenComparisonBook(ctx, mode, 2) == "NG") return fail();
    RedrawOnce(ctx);

    result.clear();
    UnloadProgressWindow(ctx);
    EndOperation(ctx);
    return result;
}

}  // namespace addin
