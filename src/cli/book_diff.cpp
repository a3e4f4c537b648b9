#include "cli/book_diff.h"

#include "addin/books/sheet_pairing.h"
#include "align/changes.h"
#include "cli/safe_files.h"
#include "cli/script_runner.h"
#include "host/reference_text.h"
#include "host/text.h"

namespace cli {

namespace {

host::Ref<host::Workbook> OpenBook(ConnectedHost& host, const std::string& path) {
    if (auto refused = RefusedInput(path); !refused.empty()) throw DiffError(refused);
    try {
        return host.app()->Workbooks()->Open(NormalPath(path).string());
    } catch (const host::Error& e) {
        throw DiffError("cannot open " + path + ": " + e.Description());
    }
}

std::vector<addin::ListedSheet> ListSheets(const host::Ref<host::Workbook>& book) {
    std::vector<addin::ListedSheet> sheets;
    auto all = book->Worksheets();
    for (long i = 1; i <= all->Count(); ++i) {
        auto sheet = all->Item(i);
        sheets.push_back({sheet->Name(), sheet->Visible() == host::xlSheetVisible});
    }
    return sheets;
}

host::Ref<host::Worksheet> SheetNamed(const host::Ref<host::Workbook>& book, const std::string& name) {
    try {
        return book->Worksheets()->Item(name);
    } catch (const host::Error&) {
        throw DiffError(book->Name() + " has no sheet named \"" + name + "\"");
    }
}

// The key columns of sheet 1: a text of its header row (the first row holding anything), or else column letters.
std::vector<std::uint32_t> KeyColumns(const host::Ref<host::Worksheet>& sheet, const align::Grid& grid,
                                      const std::vector<std::string>& keys) {
    std::vector<std::uint32_t> columns;
    if (keys.empty()) return columns;
    std::uint32_t header = 0;
    while (header < grid.Rows() && grid.Row(header).empty()) ++header;
    for (const std::string& key : keys) {
        long found = 0;
        if (header < grid.Rows())
            for (const align::GridCell& cell : grid.Row(header)) {
                auto text = sheet->Cells(header + 1, cell.column + 1)->Text();
                if (host::text::EqualsIgnoreCase(text, key)) {
                    found = cell.column + 1;
                    break;
                }
            }
        if (found == 0) found = host::reference::ColumnNumber(key);
        if (found == 0 || found > 16384)
            throw DiffError("no key column \"" + key + "\" in " + sheet->Name() +
                            ": give a header text of its first row or column letters");
        columns.push_back(static_cast<std::uint32_t>(found - 1));
    }
    return columns;
}

std::string Address(long row, long column) { return host::reference::ColumnLetters(column) + std::to_string(row); }

SheetPairDiff DiffSheets(const host::Ref<host::Worksheet>& sheet1, const host::Ref<host::Worksheet>& sheet2,
                         const DiffRequest& request) {
    SheetPairDiff out;
    out.sheet1 = sheet1->Name();
    out.sheet2 = sheet2->Name();
    const align::Grid a = ReadComparedGrid(sheet1, request.compared);
    const align::Grid b = ReadComparedGrid(sheet2, request.compared);
    if (request.aligned) {
        align::Options options;
        options.key_columns = KeyColumns(sheet1, a, request.keys);
        out.alignment = align::Align(a, b, options);
    } else {
        out.alignment = align::AlignByPosition(a, b);
    }
    const align::Changes changes = align::ListChanges(a, b, out.alignment);
    for (auto r : changes.deleted_rows) out.deleted_rows.push_back(r + 1L);
    for (auto r : changes.inserted_rows) out.inserted_rows.push_back(r + 1L);
    for (auto c : changes.deleted_columns) out.deleted_columns.push_back(c + 1L);
    for (auto c : changes.inserted_columns) out.inserted_columns.push_back(c + 1L);
    out.cells.reserve(changes.cells.size());
    for (const align::CellChange& change : changes.cells) {
        ChangedCell cell;
        cell.row1 = change.row_a + 1L;
        cell.column1 = change.column_a + 1L;
        cell.row2 = change.row_b + 1L;
        cell.column2 = change.column_b + 1L;
        cell.address1 = Address(cell.row1, cell.column1);
        cell.address2 = Address(cell.row2, cell.column2);
        // The values as the cells hold them (the fingerprint folds the case of texts).
        cell.value1 = ComparedValue(sheet1, cell.row1, cell.column1, request.compared);
        cell.value2 = ComparedValue(sheet2, cell.row2, cell.column2, request.compared);
        out.cells.push_back(std::move(cell));
    }
    return out;
}

}  // namespace

BookPair::BookPair(const std::string& path1, const std::string& path2) {
    host1_ = std::make_unique<ConnectedHost>();
    const bool same = NormalPath(path1) == NormalPath(path2);
    if (!same) {
        if (auto refused = RefusedInput(path2); !refused.empty()) throw DiffError(refused);
        host2_ = std::make_unique<ConnectedHost>();
        // The second book is read on a worker thread while the first is opened.
        host2_->ReadAhead(NormalPath(path2).string());
    }
    book1_ = OpenBook(*host1_, path1);
    book2_ = same ? book1_ : OpenBook(*host2_, path2);
}

std::vector<std::string> BookPair::FileWarnings() {
    auto warnings = host1_->FileWarnings();
    if (host2_)
        for (auto& w : host2_->FileWarnings()) warnings.push_back(std::move(w));
    return warnings;
}

bool BookDiff::Differs() const {
    for (const auto& pair : pairs)
        if (pair.Differs()) return true;
    for (const auto& sheet : lone)
        if (sheet.facing.empty()) return true;
    return false;
}

BookDiff DiffBooks(BookPair& books, const DiffRequest& request) {
    BookDiff out;
    auto book1 = books.Book(1), book2 = books.Book(2);
    try {
        if (!request.sheet1.empty() || !request.sheet2.empty()) {
            if (request.sheet1.empty() || request.sheet2.empty())
                throw DiffError("give both sides as BOOK, or both as BOOK:SHEET");
            out.pairs.push_back(
                DiffSheets(SheetNamed(book1, request.sheet1), SheetNamed(book2, request.sheet2), request));
            return out;
        }
        const auto sheets1 = ListSheets(book1), sheets2 = ListSheets(book2);
        const auto table =
            request.by_name ? addin::PairSheetsByName(sheets1, sheets2) : addin::PairSheetsByPosition(sheets1, sheets2);
        for (const addin::SheetPairRow& row : table) {
            if (row.Compared()) {
                out.pairs.push_back(
                    DiffSheets(book1->Worksheets()->Item(row.sheet1), book2->Worksheets()->Item(row.sheet2), request));
                continue;
            }
            const bool visible1 = row.mark1 == "A", visible2 = row.mark2 == "C";
            if (!row.sheet1.empty()) out.lone.push_back({1, row.sheet1, visible1, row.sheet2});
            if (!row.sheet2.empty()) out.lone.push_back({2, row.sheet2, visible2, row.sheet1});
        }
    } catch (const host::Error& e) {
        throw DiffError(e.Description());
    }
    return out;
}

}  // namespace cli
