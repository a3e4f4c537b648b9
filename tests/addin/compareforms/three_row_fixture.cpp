#include "three_row_fixture.h"

namespace three_row_test {

std::vector<std::string> ThreeRowCommand(const std::string& caption) {
    return {"比較", "[8] ★ ３行編集フォーム (ｼｰﾄ間)", caption};
}

host::Ref<host::Worksheet> ThreeRowTest::BuildAgainst(const std::string& partner_sheet) {
    user().Click("UserForm1", "Label1").Pick(partner_sheet).Press(host::vbOK);
    Click(ThreeRowCommand("★ ３行編集フォーム"));
    return app->ActiveSheet();
}

host::Ref<host::Workbook> ThreeRowTest::BookWithVersions(std::vector<std::vector<host::Value>> start,
                                                         std::vector<std::vector<host::Value>> partner) {
    auto book = AddBook({"旧版", "新版"});
    if (!start.empty()) Fill(book->Sheets()->Item("旧版"), "A1", std::move(start));
    if (!partner.empty()) Fill(book->Sheets()->Item("新版"), "A1", std::move(partner));
    book->Sheets()->Item("旧版")->Activate();
    return book;
}

host::Ref<host::Worksheet> ThreeRowTest::BuildFrom(std::vector<std::vector<host::Value>> start,
                                                   std::vector<std::vector<host::Value>> partner) {
    BookWithVersions(std::move(start), std::move(partner));
    return BuildAgainst("新版");
}

std::vector<std::vector<std::string>> ThreeRowTest::Shown(const host::Ref<host::Worksheet>& sheet,
                                                          const std::string& block) {
    std::vector<std::vector<std::string>> rows;
    host::Matrix m = sheet->Range(block)->Values();
    for (long r = 1; r <= m.Rows(); ++r) {
        rows.emplace_back();
        for (long c = 1; c <= m.Columns(); ++c) rows.back().push_back(m.At(r, c).ToDisplayText());
    }
    return rows;
}

std::vector<std::string> ThreeRowTest::Marked(const host::Ref<host::Worksheet>& sheet, const std::string& block) {
    auto yellow = CellsShowing(sheet, block, 6);
    auto green = CellsShowing(sheet, block, 4);
    yellow.insert(yellow.end(), green.begin(), green.end());
    return yellow;
}

void ThreeRowTest::ClickAt(const std::string& cell, const std::string& caption) {
    app->ActiveSheet()->Range(cell)->Select();
    Click(ThreeRowCommand(caption));
}

}  // namespace three_row_test
