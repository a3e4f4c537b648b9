#include "addin/help/help_messages.h"

#include <string>
#include <vector>

#include "addin/dialogs/maker_notice.h"
#include "addin/live/host_steps.h"
#include "addin/shell/message_box.h"
#include "host/constants.h"

namespace addin {

namespace {

// Every message is a list of lines joined by line breaks; an empty line adds one more break, so a blank line
// shows. The help messages run without the operation frame: they change nothing, so the host's screen stays as it is.
void ShowHelp(Context& ctx, const std::vector<std::string>& lines, const std::string& title) {
    ShowMessageOutsideFrame(ctx, JoinLines(lines), host::vbOKOnly, title);
}

}  // namespace

void ShowVersionInfo(Context& ctx) {
    ShowHelp(ctx,
             {
                 "（１）　アプリケーション名　【ＺＶＫ比較（Excel コルマナ）】 ",
                 "",
                 "　　　　バージョン　４．０　（フリーソフト）　",
                 "",
                 "（２）　ＣＯＭアドイン名　【ＺＶＫ比較 】 （ ファイル名　quorlex.dll ） ",
                 "",
                 "（３）　コマンドバー名　【Excel ｺﾙﾏﾅ】 ",
                 "",
                 "（４）　作業フォルダ　＜マイドキュメント＞＜ tmp_quorlex ＞ フォルダ　",
                 "",
                 "",
                 kMakerNotice,
             },
             " 【Excel ｺﾙﾏﾅ】 アプリケーション・バージョン情報 ");
}

void ShowSwitchOffHelp(Context& ctx) {
    ShowHelp(ctx,
             {
                 "＜ツール＞をクリックしてメニュー中の [ZVK-COMｱﾄﾞｲﾝ] をクリックしてください　",
                 "",
                 "　ＣＯＭアドインダイヤログＢＯＸの　使用できるアドインで　【ＺＶＫ比較】 の　",
                 "",
                 "　□にチェックを入れればＯＮ（開始）　⇔　□のチェックを外せば ＯＦＦ（終了）　です　",
                 "",
                 "",
                 "＜注＞ コマンドバー 【Excel ｺﾙﾏﾅ】 の　［Ｘ］では表示が消えるだけです　",
                 "",
                 "　　［Ｘ］で消してしまった場合は　＜ツール＞＜ユーザー設定＞＜ツールバー＞ の ",
                 "",
                 "　　【Excel ｺﾙﾏﾅ】 を選んで　□にチェックを入れれば再表示できます　",
                 "",
                 "＜注＞ 尚、この下の「ＯＫ」をクリックしても終了となりません　（説明のみです） ",
             },
             " 【Excel ｺﾙﾏﾅ】 終了方法 ");
}

void ShowUninstallHelp(Context& ctx) {
    ShowHelp(ctx,
             {
                 "【１】 [ZVK-COMｱﾄﾞｲﾝ] ダイアログで 「ＺＶＫ比較」 の ［削除］を行なってください　",
                 "",
                 " 　尚 [ZVK-COMｱﾄﾞｲﾝ] は ＜ツール＞＜ﾕｰｻﾞｰ設定＞　をクリックしてＢＯＸを表示した状態で ",
                 "",
                 "　　 再度＜ツール＞をクリックしてメニュー中の [ZVK-COMｱﾄﾞｲﾝ] をﾄﾞﾗｯｸﾞ&ﾄﾞﾛｯﾌﾟで削除します ",
                 "",
                 "　↓　",
                 "",
                 "【２】 次にプログラムのアンインストールですが　＜ｺﾝﾄﾛｰﾙﾊﾟﾈﾙ＞＜ﾌﾟﾛｸﾞﾗﾑの追加と削除＞にて　",
                 "",
                 "　　 「 ZVK比較（Excel ｺﾙﾏﾅ）」 を選んで　［削除］を実行してください　",
                 "",
                 "",
                 "＜注＞ 尚、この下の「ＯＫ」をクリックしてもアンインストールはされません　（説明のみです） ",
             },
             " 【Excel ｺﾙﾏﾅ】 アンインストール方法 ");
}

void ShowReferenceInfo(Context& ctx) {
    ShowHelp(ctx,
             {
                 "（１） ＥＸＣＥＬ２０００以降でご利用ください。",
                 "",
                 "（２） 【ＺＶＫ比較（Excel コルマナ）】 は ［ＣＯＭアドイン］ です　",
                 "",
                 "（３）～２００３　ON/OFF は　＜ツール＞＜【 ZVK-COMｱﾄﾞｲﾝ 】＞＜□【ＺＶＫ比較 】＞ 　",
                 "　　　バー表示/非表示は　＜ツール＞＜ユーザー設定＞＜□【 Excel コルマナ 】＞ 　",
                 "",
                 "（４）２００７～　ON/OFF　や　バー表示/非表示は　＜ファル＞＜ヘルプ＞＜オプション＞－　",
                 "　　　＜アドイン＞ 管理 ＜ＣＯＭアドイン＞ 設定 ＜□【ＺＶＫ比較 】＞ で　追加・削除　",
                 "",
                 "（５） リアルタイムマーキングでは、条件付き書式は上書きされます　",
                 "",
                 "（６） 確定マーキングでは、差異セルの書式のみマーキング（書式設定）されます　",
                 "",
                 "（７） セル表示（見た目）は確定マーキング書式より条件付き書式が優先されますのでご注意を　",
                 "",
                 "（８） 各コマンドの使い方は、それぞれのダイアログの［ヘルプ］と作者のウェブページをご覧ください　",
             },
             " 【Excel ｺﾙﾏﾅ】 Ｖer ４．０　参考情報です");
}

void ShowButtonHelp(Context& ctx) {
    ShowHelp(ctx,
             {
                 "【口】　：　[ｱｸﾃｨﾌﾞBookの ウィンドウ１個] 表示にします（他ＢＯＯＫのウィンドウはミニ化します）　",
                 "",
                 "　　【口】→【日】　：　[２個の ウィンドウ] にします （直前のｳｨﾝﾄﾞｳ(2)＋ｱｸﾃｨﾌﾞｳｨﾝﾄﾞｳ(1)）　",
                 "",
                 "　　【口】→【品】　：　[全Bookの ウィンドウ] を各１個化・ノーマル化して表示します　",
                 "",
                 "　　【口】→【田】　：　[ｱｸﾃｨﾌﾞBookの 全シート](除く非表示) をノーマル化して表示します　",
                 "",
                 "　　【口】→【JP】　：　[比較シート] があれば自動的に呼び出して並べて表示します　",
                 "",
                 "【品】　：　ウィンドウのアレンジスタイルを切り替えます（Vertical → Horizontal → Tiled） ",
                 "",
                 "【田】　：　各ウィンドウのシートの分割固定位置を　ｱｸﾃｨﾌﾞウィンドウのシートのそれに揃えます ",
                 "",
                 "【OP】　：　オプション　例（行高列幅 (２ウィンドウ) 揃え）（条件付き書式の編集・削除） etc.  ",
                 "",
                 "【比較】：　比較モード　例（リアルタイムマーキング）（確定マーキング）（三行編集） etc.  ",
                 "",
                 "【JP】　：　ウィンドウ間ジャンプ・≪JP≫マークON/OFF　【↑】：ズームイン【↓】：ズームアウト  ",
             },
             " 【Excel ｺﾙﾏﾅ】 コマンドバーボタンの説明　");
}

void BindHelpCommands(CommandTable& table) {
    table.Bind("コマンドボタンの説明", ShowButtonHelp);
    table.Bind("ヘルプ ・ 参考情報", ShowReferenceInfo);
    table.Bind("バージョン情報", ShowVersionInfo);
    table.Bind("アンインストール方法", ShowUninstallHelp);
    table.Bind("終了方法", ShowSwitchOffHelp);
}

}  // namespace addin
