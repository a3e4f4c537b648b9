#include "report_fixture.h"

namespace report_test {

namespace fs = std::filesystem;

const std::vector<std::string> kLiveBooks = {"比較", "[3] [ ﾘｱﾙﾀｲﾑ ] Book間 ﾏｰｷﾝｸﾞ"};
const std::vector<std::string> kFixedBooks = {"比較", "[7] [確定] Book間 ﾏｰｷﾝｸﾞ"};
const std::vector<std::string> kTestBooks = {"比較", "[+] テストマーキング (Book間)"};
const std::vector<std::string> kBookReport = {"比較", "[4] ★ 差異レポート作成 only", "Book間 差異レポート"};
const std::vector<std::string> kSheetReport = {"比較", "[4] ★ 差異レポート作成 only", "シート間 差異レポート"};
const std::vector<std::string> kFixedSheetsOneWay = {"比較", "[5] [確定] ｼｰﾄ間 ﾏｰｷﾝｸﾞ", "[確定ﾏｰｷﾝｸﾞ] ｼｰﾄ間 一方向"};
const std::vector<std::string> kFixedSheetsTwoWay = {"比較", "[5] [確定] ｼｰﾄ間 ﾏｰｷﾝｸﾞ", "[確定ﾏｰｷﾝｸﾞ] ｼｰﾄ間 双方向"};

void ReportTest::SetUp() {
    live_test::LiveTest::SetUp();
    // The harness's scratch folder: its "Documents" folder is the host's documents folder.
    root_ = Folder();
}

void ReportTest::TearDown() { live_test::LiveTest::TearDown(); }

host::Ref<host::Workbook> ReportTest::SavedBook(const std::string& file_name, std::vector<std::string> sheets) {
    auto book = AddBook(std::move(sheets));
    book->SaveAs((root_ / file_name).string());
    return book;
}

host::Ref<host::Workbook> ReportTest::ReportBook() {
    auto books = app->Workbooks();
    for (long i = 1; i <= books->Count(); ++i) {
        auto book = books->Item(i);
        auto marker = book->Sheets()->Item(1)->Range("D1")->Value();
        if (marker.IsText() && marker.Text() == "quorlex_SR") return book;
    }
    return nullptr;
}

std::vector<std::string> ReportTest::ReportRows(long from, long to) {
    std::vector<std::string> rows;
    auto book = ReportBook();
    if (!book) return rows;
    auto sheet = book->Sheets()->Item(1);
    for (long r = from; r <= to; ++r) {
        std::string line;
        for (long c = 1; c <= 5; ++c) {
            if (c > 1) line += " | ";
            line += sheet->Cells(r, c)->Value().ToDisplayText();
        }
        rows.push_back(line);
    }
    return rows;
}

std::vector<std::string> ReportTest::Filled(const host::Ref<host::Worksheet>& sheet, const std::string& block,
                                            long color) {
    return CellsFilled(sheet, block, color);
}

std::string ReportTest::SelectionOf(const std::string& book, const std::string& sheet) {
    app->Workbooks()->Item(book)->Activate();
    app->ActiveWorkbook()->Sheets()->Item(sheet)->Activate();
    host::AddressOptions relative;
    relative.row_absolute = false;
    relative.column_absolute = false;
    return app->Selection()->Address(relative);
}

std::vector<std::string> ReportTest::OpenBookNames() {
    std::vector<std::string> names;
    auto books = app->Workbooks();
    for (long i = 1; i <= books->Count(); ++i) names.push_back(books->Item(i)->Name());
    return names;
}

}  // namespace report_test
