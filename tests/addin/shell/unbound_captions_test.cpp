#include <gtest/gtest.h>

#include <algorithm>

#include "addin/shell/command_table.h"

// The captions whose commands are not built yet. As each command lands it binds its caption and leaves this
// list, so the gap between the bar and what runs stays visible.
TEST(CommandTable, CaptionsNotYetBoundAreExactlyTheCommandsStillToBeBuilt) {
    addin::CommandTable table;
    addin::BindAllCommands(table);
    std::vector<std::string> expected = {
        // window layouts and navigation
        "□ ", "日 ", "品 ", "田 ", "JP ", "↑", "↓", "[ ＋１ ] ActiveBook ウインドウ追加", "全ブック全ウィンドウ全表示",
        // workbook utilities
        "行高列幅揃え(表示２ｼｰﾄ間)", "全範囲名情報 (ActiveBook)", "[同じ] 条件付き書式の編集", "[連続] 条件付き書式の編集",
        "▲条件付き書式の 【一括削除】", "⇔ シート 全て非表示", "⇔ シート 全て再表示", "⇔ シート の連続削除",
        "ActiveBook 全シート表示 (含非)", "未保存ファイルの削除",
        // help
        "コマンドボタンの説明", "ヘルプ ・ 参考情報", "バージョン情報", "アンインストール方法", "終了方法",
        // three-table form
        "[9] ３表作成フォーム (ｼｰﾄ間)",
    };
    std::sort(expected.begin(), expected.end());
    auto unbound = table.UnboundCaptions();
    std::sort(unbound.begin(), unbound.end());
    EXPECT_EQ(unbound, expected);
    EXPECT_EQ(table.Captions().size(), 52u);
}
