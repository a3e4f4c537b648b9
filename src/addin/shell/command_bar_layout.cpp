#include "addin/shell/command_bar_layout.h"

namespace addin {

namespace {

ControlSpec Button(std::string caption, std::string tooltip = {}) {
    return {false, std::move(caption), std::move(tooltip), {}};
}
ControlSpec Popup(std::string caption, std::vector<ControlSpec> entries) {
    return {true, std::move(caption), {}, std::move(entries)};
}

std::vector<ControlSpec> MakeLayout() {
    return {
        Button("□ ", "ActiveBookの「ウィンドウ」を１個表示にします"),
        Button("日 ", "「ウィンドウ」を２個表示にします"),
        Button("品 ", "Window「スタイル」の縦横を切替えます"),
        Button("田 ", "「分割固定位置」をActiveWidowに揃えます"),
        Popup("OP",
              {
                  Button("行高列幅揃え(表示２ｼｰﾄ間)"),
                  Button("全範囲名情報 (ActiveBook)"),
                  Button("[同じ] 条件付き書式の編集"),
                  Button("[連続] 条件付き書式の編集"),
                  Button("▲条件付き書式の 【一括削除】"),
                  Button("⇔ シート 全て非表示"),
                  Button("⇔ シート 全て再表示"),
                  Button("⇔ シート の連続削除"),
                  Button("ActiveBook 全シート表示 (含非)"),
                  Button("[ ＋１ ] ActiveBook ウインドウ追加"),
                  Button("全ブック全ウィンドウ全表示"),
              }),
        Popup("比較",
              {
                  Popup(" －>>>→ ヘルプ・バージョン情報",
                        {
                            Button("未保存ファイルの削除"),
                            Button("コマンドボタンの説明"),
                            Button("ヘルプ ・ 参考情報"),
                            Button("バージョン情報"),
                            Button("アンインストール方法"),
                            Button("終了方法"),
                        }),
                  Popup("[1] [ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 ﾏｰｷﾝｸﾞ",
                        {
                            Button("[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 一方向"),
                            Button("[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 双方向"),
                            Button("[ copyｼｰﾄｲﾝｻｰﾄ ] 双方向"),
                        }),
                  Popup("[2] [ ﾘｱﾙﾀｲﾑ ] 範囲間 ﾏｰｷﾝｸﾞ",
                        {
                            Button("[ ﾘｱﾙﾀｲﾑ ] 範囲間 一方向"),
                            Button("[ ﾘｱﾙﾀｲﾑ ] 範囲間 双方向"),
                        }),
                  Button("[3] [ ﾘｱﾙﾀｲﾑ ] Book間 ﾏｰｷﾝｸﾞ"),
                  Popup("[4] ★ 差異レポート作成 only",
                        {
                            Button("シート間 差異レポート"),
                            Button("Book間 差異レポート"),
                        }),
                  Popup("[5] [確定] ｼｰﾄ間 ﾏｰｷﾝｸﾞ",
                        {
                            Button("[確定ﾏｰｷﾝｸﾞ] ｼｰﾄ間 一方向"),
                            Button("[確定ﾏｰｷﾝｸﾞ] ｼｰﾄ間 双方向"),
                        }),
                  Popup("[6] [確定] 範囲間 ﾏｰｷﾝｸﾞ",
                        {
                            Button("[確定ﾏｰｷﾝｸﾞ] 範囲間 一方向"),
                            Button("[確定ﾏｰｷﾝｸﾞ] 範囲間 双方向"),
                            Button("☆ 範囲間 差異セル反転 only"),
                        }),
                  Button("[7] [確定] Book間 ﾏｰｷﾝｸﾞ"),
                  Popup("[8] ★ ３行編集フォーム (ｼｰﾄ間)",
                        {
                            Button("★ ３行編集フォーム"),
                            Button("［一］行表示"),
                            Button("［二］行表示"),
                            Button("［三］行表示"),
                            Button("★ ２セル指定調整"),
                            Button("・↓下方向行調整"),
                            Button("・↓↓下↓全調整"),
                            Button("・行分離"),
                            Button("・→右方向列調整"),
                            Button("・→→右→全調整"),
                            Button("・列分離"),
                            Button("数式値の表示変更"),
                        }),
                  Button("[9] ３表作成フォーム (ｼｰﾄ間)"),
                  Button("[+] テストマーキング (Book間)"),
              }),
        Button("JP ", "Window間ジャンプ"),
        Button("↑", "Window ズーム IN"),
        Button("↓", "Window ズーム OUT"),
    };
}

}  // namespace

const std::vector<ControlSpec>& CommandBarLayout() {
    static const std::vector<ControlSpec> layout = MakeLayout();
    return layout;
}

}  // namespace addin
