#include "sim/book/style_edit.h"

#include <map>
#include <optional>
#include <set>

#include "host/error.h"
#include "sim/book/book_data.h"
#include "sim/book/cell_contents.h"

namespace sim {

namespace {

// Areas up to this many cells are read cell by cell; larger ones from their row and column records.
constexpr long long kCellByCellLimit = 200'000;

// Gives a cell of its own, with the format it shows now, to a position that has none.
void Materialise(SheetData& sheet, int32_t row, int32_t column) {
    if (sheet.cells.Find(row, column)) return;
    StyleIndex shown = sheet.EffectiveStyle(row, column);
    if (shown == kDefaultStyle) return;
    sheet.cells.Touch(row, column).style = shown;
}

}  // namespace

void CheckFormattable(const SheetData& sheet, const std::string& what) {
    if (sheet.protect_contents) throw host::MethodFailed("Unable to set the " + what);
}

void ChangeStyle(Services& services, SheetData& sheet, const std::vector<Area>& areas, const StyleChange& change,
                 const std::string& what) {
    CheckFormattable(sheet, what);
    StyleTable& table = sheet.book->styles;
    std::map<StyleIndex, StyleIndex> memo;
    auto changed = [&](StyleIndex s) {
        if (auto it = memo.find(s); it != memo.end()) return it->second;
        StyleRecord r = table.Get(s);
        change(r);
        return memo[s] = table.Intern(r);
    };
    GridSize g = services.settings.Grid();
    for (const Area& a : areas) {
        bool rows = a.WholeRows(g), columns = a.WholeColumns(g);
        if (rows && columns) {
            for (int32_t c = 1; c <= g.columns; ++c) {
                LineRecord& rec = sheet.columns[c];
                rec.style = changed(rec.style);
            }
            for (auto& [r, rec] : sheet.rows) rec.style = changed(rec.style);
        } else if (rows) {
            for (const auto& [c, rec] : sheet.columns)
                if (rec.style != kDefaultStyle)
                    for (int32_t r = a.top; r <= a.bottom; ++r) Materialise(sheet, r, c);
            for (int32_t r = a.top; r <= a.bottom; ++r) {
                LineRecord& rec = sheet.rows[r];
                rec.style = changed(rec.style);
            }
        } else if (columns) {
            for (const auto& [r, rec] : sheet.rows)
                if (rec.style != kDefaultStyle)
                    for (int32_t c = a.left; c <= a.right; ++c) Materialise(sheet, r, c);
            for (int32_t c = a.left; c <= a.right; ++c) {
                LineRecord& rec = sheet.columns[c];
                rec.style = changed(rec.style);
            }
        } else {
            CheckBlockSize(a.Count());
            for (int32_t r = a.top; r <= a.bottom; ++r)
                for (int32_t c = a.left; c <= a.right; ++c)
                    if (!sheet.cells.Find(r, c)) {
                        StyleIndex shown = sheet.EffectiveStyle(r, c);
                        StyleIndex now = changed(shown);
                        if (now != kDefaultStyle) sheet.cells.Touch(r, c).style = shown;
                    }
        }
        sheet.cells.Update(a, [&](int32_t, Cell& c) { c.style = changed(c.style); });
    }
    sheet.book->MarkChanged();
}

void ForEachStyleIn(const Services& services, const SheetData& sheet, const std::vector<Area>& areas,
                    const std::function<void(StyleIndex)>& visit) {
    GridSize g = services.settings.Grid();
    for (const Area& a : areas) {
        long long filled = 0;
        sheet.cells.ForEach(a, [&](int32_t, const Cell& c) {
            ++filled;
            visit(c.style);
        });
        if (filled == a.Count()) continue;
        if (a.Count() <= kCellByCellLimit && !a.WholeRows(g) && !a.WholeColumns(g)) {
            for (int32_t r = a.top; r <= a.bottom; ++r)
                for (int32_t c = a.left; c <= a.right; ++c)
                    if (!sheet.cells.Find(r, c)) visit(sheet.EffectiveStyle(r, c));
            continue;
        }
        // Empty cells show their row's format, else their column's, else the default.
        long long styled_rows = 0;
        for (auto it = sheet.rows.lower_bound(a.top); it != sheet.rows.end() && it->first <= a.bottom; ++it)
            if (it->second.style != kDefaultStyle) {
                ++styled_rows;
                visit(it->second.style);
            }
        if (styled_rows == a.Rows()) continue;
        long long styled_columns = 0;
        for (auto it = sheet.columns.lower_bound(a.left); it != sheet.columns.end() && it->first <= a.right; ++it)
            if (it->second.style != kDefaultStyle) {
                ++styled_columns;
                visit(it->second.style);
            }
        if (styled_columns < a.Columns()) visit(kDefaultStyle);
    }
}

host::Value ReadStyleProperty(const Services& services, const SheetData& sheet, const std::vector<Area>& areas,
                              const std::function<host::Value(const StyleRecord&)>& read) {
    const StyleTable& table = sheet.book->styles;
    std::set<StyleIndex> seen;
    std::optional<host::Value> result;
    bool mixed = false;
    ForEachStyleIn(services, sheet, areas, [&](StyleIndex s) {
        if (mixed || !seen.insert(s).second) return;
        host::Value v = read(table.Get(s));
        if (v.IsEmpty() || (result && *result != v)) mixed = true;
        result = v;
    });
    return mixed || !result ? host::Value() : *result;
}

}  // namespace sim
