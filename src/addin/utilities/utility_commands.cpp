#include "addin/utilities/utility_commands.h"

#include "addin/utilities/comparison_sheets.h"
#include "addin/utilities/conditional_format_editor.h"
#include "addin/utilities/name_inventory.h"
#include "addin/utilities/size_alignment.h"
#include "addin/utilities/unsaved_books.h"

namespace addin {

namespace {

Command FormatEditor(std::int16_t mode) {
    return [mode](Context& ctx) { EditConditionalFormats(ctx, mode); };
}

}  // namespace

void BindUtilityCommands(CommandTable& table) {
    table.Bind("[同じ] 条件付き書式の編集", FormatEditor(kFormatsSame));
    table.Bind("[連続] 条件付き書式の編集", FormatEditor(kFormatsConsecutive));
    table.Bind("▲条件付き書式の 【一括削除】", FormatEditor(kFormatsDeleteAll));
    table.Bind("⇔ シート 全て非表示", HideComparisonSheets);
    table.Bind("⇔ シート 全て再表示", ShowComparisonSheets);
    table.Bind("⇔ シート の連続削除", DeleteComparisonSheets);
    table.Bind("ActiveBook 全シート表示 (含非)", ShowAllSheets);
    table.Bind("未保存ファイルの削除", CloseUnsavedBooks);
    table.Bind("行高列幅揃え(表示２ｼｰﾄ間)", AlignRowHeightsColumnWidths);
    table.Bind("全範囲名情報 (ActiveBook)", BuildRangeNameInventory);
}

}  // namespace addin
