#include "addin/live/sheet_pair_mode.h"

#include "addin/compareforms/three_row_builder.h"
#include "addin/dialogs/maker_notice.h"
#include "addin/live/apply_sheet_pair_formats.h"
#include "addin/live/comparison_windows.h"
#include "addin/live/host_steps.h"
#include "addin/live/select_sheet_pair.h"
#include "addin/live/three_table_mode.h"
#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "addin/shell/operation_frame.h"
#include "addin/shell/window_helpers.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/workbook.h"

namespace addin {

namespace {

std::string ModeName(std::int16_t mode) {
    switch (mode) {
    case 1:
        return "[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 一方向ﾏｰｷﾝｸﾞモード ";
    case 2:
        return "[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 双方向ﾏｰｷﾝｸﾞモード ";
    case 3:
        return "[ copyｼｰﾄｲﾝｻｰﾄ ] 双方向比較モード ";
    case 4:
        return "<３行編集フォーム> (ｼｰﾄ間)比較モード ";
    case 5:
        return "<３表作成フォーム> (ｼｰﾄ間)比較モード ";
    default:
        return {};
    }
}

constexpr const char* kWorkingCopyOfPartner = "tmp2_quorlex.xls";

}  // namespace

std::string SheetPairSummary(const Context& ctx, std::int16_t mode) {
    const auto& slots = ctx.state.slots;
    const std::string rule = "　----------------------------------- ";
    std::vector<std::string> lines = {
        "[ZVK]　" + ModeName(mode),
        "",
        rule,
        "　◆ スタートブック : " + slots.Get(slot::kStartFullName),
        "　◆ スタートシート : < " + slots.Get(slot::kStartSheet) + " >",
        rule,
        "　◇ 比較元ブック : " + slots.Get(slot::kPartnerFullName),
        "　◇ 比較元シート : < " + slots.Get(slot::kPartnerSheet) + " >",
        rule,
        "",
    };
    if (mode == 4) {
        lines.insert(lines.end(), {
                                      "【１】行目 ｽﾀｰﾄシートのセルの［ 結果値 ］ ",
                                      "　　　ｽﾀｰﾄシートのセルの（結果値）がエラーのセルは １行目「黄色パターン」表示 ",
                                      "　　　≠比較シートと（結果値) で差異のあるセルは　１行目「黄色パターン」表示 ",
                                      "【２】行目 比較シートのセルの［ 結果値 ］ ",
                                      "【３】行目 結果値差異＝ 【１】行目(結果値) － 【２】行目(結果値) ",
                                  });
    }
    lines.push_back("");
    lines.push_back(kMakerNotice);
    return JoinLines(lines);
}

void RunSheetPairMode(Context& ctx, std::int16_t mode) {
    auto& slots = ctx.state.slots;
    if (SelectSheetPair(ctx, mode) == "NG") return;
    if ((mode == 1 || mode == 2) && slots.Get(slot::kPartnerFullName) == slots.Get(slot::kStartFullName) &&
        slots.Get(slot::kPartnerSheet) == slots.Get(slot::kStartSheet)) {
        // A sheet against itself is what the copy-sheet mode is for.
        ShowMessage(ctx, "同一シートを選んでいます。比較対象シートを変更してください。　", host::vbOKOnly,
                    "[ZVK] [ copyｼｰﾄｲﾝｻｰﾄ ] 双方向 モードでの［編集］が可能です");
        return;
    }

    std::string result;
    switch (mode) {
    case 1:
    case 2:
        result = ApplySheetPairFormats(ctx, mode);
        break;
    case 3:
        result = ApplySheetPairFormats(ctx, 3);
        if (slots.Get(slot::kCopySheet).empty()) return;
        break;
    case 4:
        result = BuildThreeRowSheet(ctx);
        break;
    case 5:
        result = RunThreeTableMode(ctx, 5);
        break;
    default:
        return;
    }

    if (mode == 3 && slots.Get(slot::kWorkingCopies) == "1") {
        // The copy sheet holds the partner's values: the working copy of the partner is no longer needed.
        Quietly([&] { ctx.xlApp->SetDisplayAlerts(false); });
        Quietly([&] { Obj(ctx.xlApp->Workbooks()->Item(kWorkingCopyOfPartner))->Close(false); });
    }
    if (result == "NG") return;

    ActivateWorkbook(ctx, slots.Get(mode <= 3 ? slot::kStartFileName : slot::kResultBook));
    ArrangeComparisonWindows(ctx, mode);
    if (mode == 4 || mode == 5) Quietly([&] { ArrangeWindows(ctx, 1); });
    ShowMessage(ctx, SheetPairSummary(ctx, mode), host::vbOKOnly, kSummaryTitle);
}

void RunSheetPairCommand(Context& ctx, std::int16_t mode) {
    RunInFrame(ctx, [&] {
        ctx.state.SheetMode = mode;
        RunSheetPairMode(ctx, mode);
    });
}

}  // namespace addin
