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
        // three-table form
        "[9] ３表作成フォーム (ｼｰﾄ間)",
    };
    std::sort(expected.begin(), expected.end());
    auto unbound = table.UnboundCaptions();
    std::sort(unbound.begin(), unbound.end());
    EXPECT_EQ(unbound, expected);
    EXPECT_EQ(table.Captions().size(), 52u);
}
