#include "cli/diff_page.h"

#include <set>

#include "cli/html_page.h"
#include "cli/sheet_view.h"
#include "host/reference_text.h"

namespace cli {

namespace {

constexpr long kContextRows = 2;

std::string Counts(const SheetPairDiff& pair) {
    auto n = [](std::size_t count, const char* what) {
        return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
    };
    return n(pair.deleted_rows.size(), "row") + " deleted, " + n(pair.inserted_rows.size(), "row") + " inserted, " +
           n(pair.deleted_columns.size(), "column") + " deleted, " + n(pair.inserted_columns.size(), "column") +
           " inserted, " + n(pair.cells.size(), "cell") + " changed";
}

// The aligned steps the page shows: all of them, or on a large pair those near a difference ("…" between).
std::vector<std::int64_t> ShownSteps(const SheetPairDiff& pair, const std::set<std::int64_t>& changed_a) {
    const auto& rows = pair.alignment.rows;
    std::vector<std::int64_t> shown;
    const auto columns = static_cast<long long>(pair.alignment.columns.size());
    if (static_cast<long long>(rows.size()) * columns <= kPageCellsPerSheet) {
        for (std::size_t k = 0; k < rows.size(); ++k) shown.push_back(static_cast<std::int64_t>(k));
        return shown;
    }
    std::vector<bool> near(rows.size(), false);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const bool differs = rows[k].a == align::kNone || rows[k].b == align::kNone || changed_a.count(rows[k].a);
        if (!differs) continue;
        const std::size_t from = k >= kContextRows ? k - kContextRows : 0;
        for (std::size_t i = from; i < rows.size() && i <= k + kContextRows; ++i) near[i] = true;
    }
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (near[k])
            shown.push_back(static_cast<std::int64_t>(k));
        else if (shown.empty() || shown.back() != -1)
            shown.push_back(-1);  // rows left out
        if (static_cast<long long>(shown.size()) * columns > kPageCellsPerSheet) break;
    }
    return shown;
}

PageCell CellOf(const host::Ref<host::Worksheet>& sheet, std::int64_t row, std::int64_t column) {
    return ToPageCell(ReadShownCell(sheet, static_cast<long>(row + 1), static_cast<long>(column + 1)));
}

PageTab PairTab(BookPair& books, const SheetPairDiff& pair) {
    PageTab tab;
    tab.summary = Counts(pair);
    const std::size_t differences = pair.deleted_rows.size() + pair.inserted_rows.size() + pair.deleted_columns.size() +
                                    pair.inserted_columns.size() + pair.cells.size();
    tab.label = pair.sheet1 + " <> " + pair.sheet2 + " (" + std::to_string(differences) + ")";
    auto sheet1 = books.Book(1)->Worksheets()->Item(pair.sheet1);
    auto sheet2 = books.Book(2)->Worksheets()->Item(pair.sheet2);
    std::set<std::pair<long, long>> changed1, changed2;
    std::set<std::int64_t> changed_rows;
    for (const ChangedCell& cell : pair.cells) {
        changed1.insert({cell.row1, cell.column1});
        changed2.insert({cell.row2, cell.column2});
        changed_rows.insert(cell.row1 - 1);
    }
    const auto& rows = pair.alignment.rows;
    const auto& columns = pair.alignment.columns;
    const auto shown = ShownSteps(pair, changed_rows);
    tab.grids.resize(2);
    for (int side = 0; side < 2; ++side) {
        PageGrid& grid = tab.grids[static_cast<std::size_t>(side)];
        grid.caption = side == 0 ? pair.sheet1 : pair.sheet2;
        auto index = [side](const align::Pair& p) { return side == 0 ? p.a : p.b; };
        auto other = [side](const align::Pair& p) { return side == 0 ? p.b : p.a; };
        const Mark alone = side == 0 ? Mark::kDeleted : Mark::kInserted;
        for (const align::Pair& p : columns) {
            const bool here = index(p) != align::kNone;
            grid.column_labels.push_back(here ? host::reference::ColumnLetters(index(p) + 1) : "");
            grid.column_marks.push_back(!here ? Mark::kGap : other(p) == align::kNone ? alone : Mark::kNone);
        }
        const auto& changed = side == 0 ? changed1 : changed2;
        const auto& sheet = side == 0 ? sheet1 : sheet2;
        for (std::int64_t k : shown) {
            if (k < 0) {
                grid.row_labels.push_back("…");
                grid.row_marks.push_back(Mark::kNone);
                grid.cells.resize(grid.cells.size() + columns.size());
                continue;
            }
            const align::Pair& row = rows[static_cast<std::size_t>(k)];
            const bool here = index(row) != align::kNone;
            grid.row_labels.push_back(here ? std::to_string(index(row) + 1) : "");
            grid.row_marks.push_back(!here ? Mark::kGap : other(row) == align::kNone ? alone : Mark::kNone);
            for (const align::Pair& column : columns) {
                if (!here || index(column) == align::kNone) {
                    grid.cells.emplace_back();
                    continue;
                }
                PageCell cell = CellOf(sheet, index(row), index(column));
                if (changed.count({index(row) + 1, index(column) + 1})) cell.mark = Mark::kChanged;
                grid.cells.push_back(std::move(cell));
            }
        }
    }
    return tab;
}

}  // namespace

void WriteDiffPage(std::ostream& out, BookPair& books, const BookDiff& diff, const std::string& title) {
    std::vector<PageTab> tabs;
    std::size_t differing = 0;
    for (const SheetPairDiff& pair : diff.pairs) {
        differing += pair.Differs();
        tabs.push_back(PairTab(books, pair));
    }
    std::string counts =
        std::to_string(diff.pairs.size()) + " sheet pair(s) compared, " + std::to_string(differing) + " differ";
    for (const LoneSheet& sheet : diff.lone)
        counts += "; " + sheet.sheet + " (book " + std::to_string(sheet.book) + (sheet.visible ? "" : ", hidden") +
                  (sheet.facing.empty() ? "): no partner" : "): not compared");
    WritePage(out, title, counts, tabs);
}

}  // namespace cli
