#include "support/sim_fixture.h"

namespace test {

host::Ref<host::Workbook> AddNamedBook(const host::Ref<host::Application>& app, std::vector<std::string> sheet_names) {
    auto book = app->Workbooks()->Add();
    auto sheets = book->Sheets();
    while (!sheet_names.empty() && sheets->Count() < static_cast<long>(sheet_names.size()))
        sheets->Add(nullptr, sheets->Item(sheets->Count()));
    for (size_t i = 0; i < sheet_names.size(); ++i) sheets->Item(static_cast<long>(i) + 1)->SetName(sheet_names[i]);
    sheets->Item(1)->Activate();
    return book;
}

void FillBlock(const host::Ref<host::Worksheet>& sheet, const std::string& first_cell,
               std::vector<std::vector<host::Value>> rows) {
    auto origin = sheet->Range(first_cell);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            origin->Cells(static_cast<long>(r) + 1, static_cast<long>(c) + 1)->SetValue(rows[r][c]);
}

RaisedError Raised(const std::function<void()>& call) {
    try {
        call();
    } catch (const host::Error& e) {
        return {e.Number(), e.Description()};
    }
    return {};
}

}  // namespace test
