#include "addin/live/live_commands.h"

#include "addin/live/range_pair_mode.h"
#include "addin/live/sheet_pair_mode.h"
#include "addin/shell/operation_frame.h"

namespace addin {

namespace {

Command SheetMode(std::int16_t mode) {
    return [mode](Context& ctx) { RunSheetPairCommand(ctx, mode); };
}

Command RangeMode(std::string code) {
    return [code](Context& ctx) { RunInFrame(ctx, [&] { RunRangePairMode(ctx, code); }); };
}

}  // namespace

void BindLiveCommands(CommandTable& table) {
    table.Bind("[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 一方向", SheetMode(1));
    table.Bind("[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 双方向", SheetMode(2));
    table.Bind("[ copyｼｰﾄｲﾝｻｰﾄ ] 双方向", SheetMode(3));
    table.Bind("[9] ３表作成フォーム (ｼｰﾄ間)", SheetMode(5));
    table.Bind("[ ﾘｱﾙﾀｲﾑ ] 範囲間 一方向", RangeMode("31"));
    table.Bind("[ ﾘｱﾙﾀｲﾑ ] 範囲間 双方向", RangeMode("32"));
    table.Bind("[確定ﾏｰｷﾝｸﾞ] 範囲間 一方向", RangeMode("26"));
    table.Bind("[確定ﾏｰｷﾝｸﾞ] 範囲間 双方向", RangeMode("36"));
    table.Bind("☆ 範囲間 差異セル反転 only", RangeMode("37"));
}

}  // namespace addin
