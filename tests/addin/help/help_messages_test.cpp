// The help menu's messages as the user sees them: one box each, OK only, with its title and lines; nothing in
// the host changes, and the screen stays live.
#include "host/constants.h"
#include "support/addin_host.h"

namespace {

class HelpMessagesTest : public test::AddInTest {};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    lines.push_back(text.substr(start));
    return lines;
}

TEST_F(HelpMessagesTest, EachEntryShowsItsMessage) {
    struct Case {
        const char* caption;
        const char* title;
        size_t lines;  // blank lines included
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"バージョン情報", " 【Excel ｺﾙﾏﾅ】 アプリケーション・バージョン情報 ", 12,
         "（１）　アプリケーション名　【ＺＶＫ比較（Excel コルマナ）】 ",
         "　quorlex ― フリーソフトウェア　（無保証でご利用ください）　"},
        {"終了方法", " 【Excel ｺﾙﾏﾅ】 終了方法 ", 14,
         "＜ツール＞をクリックしてメニュー中の [ZVK-COMｱﾄﾞｲﾝ] をクリックしてください　",
         "＜注＞ 尚、この下の「ＯＫ」をクリックしても終了となりません　（説明のみです） "},
        {"アンインストール方法", " 【Excel ｺﾙﾏﾅ】 アンインストール方法 ", 14,
         "【１】 [ZVK-COMｱﾄﾞｲﾝ] ダイアログで 「ＺＶＫ比較」 の ［削除］を行なってください　",
         "＜注＞ 尚、この下の「ＯＫ」をクリックしてもアンインストールはされません　（説明のみです） "},
        {"ヘルプ ・ 参考情報", " 【Excel ｺﾙﾏﾅ】 Ｖer ４．０　参考情報です", 17,
         "（１） ＥＸＣＥＬ２０００以降でご利用ください。",
         "（８） 各コマンドの使い方は、それぞれのダイアログの［ヘルプ］と作者のウェブページをご覧ください　"},
        {"コマンドボタンの説明", " 【Excel ｺﾙﾏﾅ】 コマンドバーボタンの説明　", 19,
         "【口】　：　[ｱｸﾃｨﾌﾞBookの ウィンドウ１個] 表示にします（他ＢＯＯＫのウィンドウはミニ化します）　",
         "【JP】　：　ウィンドウ間ジャンプ・≪JP≫マークON/OFF　【↑】：ズームイン【↓】：ズームアウト  "},
    };
    auto book = AddBook({"元"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        user().ClearTranscript();
        user().Press(host::vbOK);
        Click(c.caption);
        auto shown = Messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, c.title);
        EXPECT_EQ(shown[0].buttons, host::vbOKOnly);
        EXPECT_EQ(shown[0].icon, 0);
        auto lines = Lines(shown[0].text);
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines.front(), c.first);
        EXPECT_EQ(lines.back(), c.last);
        EXPECT_TRUE(app->ScreenUpdating());
    }
    EXPECT_EQ(app->Workbooks()->Count(), 1);
    EXPECT_EQ(app->ActiveSheet()->Name(), "元");
}

// The blank lines fall where the message groups its items.
TEST_F(HelpMessagesTest, VersionMessageGroupsItsItemsWithBlankLines) {
    user().Press(host::vbOK);
    Click("バージョン情報");
    auto lines = Lines(Messages().at(0).text);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[2], "　　　　バージョン　４．０　（フリーソフト）　");
    EXPECT_EQ(lines[8], "（４）　作業フォルダ　＜マイドキュメント＞＜ tmp_quorlex ＞ フォルダ　");
    for (size_t blank : {1u, 3u, 5u, 7u, 9u, 10u}) EXPECT_EQ(lines[blank], "") << blank;
}

}  // namespace
