#include "sim/book/sort.h"

#include <algorithm>
#include <map>

#include "host/constants.h"
#include "host/error.h"
#include "host/text.h"
#include "sim/book/array_formulas.h"
#include "sim/book/book_data.h"
#include "sim/book/cell_contents.h"
#include "sim/book/merges.h"

namespace sim {

namespace {

int Rank(const host::Value& v) {
    if (v.IsNumber()) return 0;
    if (v.IsText()) return 1;
    if (v.IsLogical()) return 2;
    return 3;  // errors
}

// <0, 0, >0 in ascending order; neither value is empty.
int Compare(const host::Value& a, const host::Value& b, bool match_case) {
    int ra = Rank(a), rb = Rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (a.IsNumber()) return a.Number() < b.Number() ? -1 : (a.Number() > b.Number() ? 1 : 0);
    if (a.IsText()) {
        int c = host::text::CompareIgnoreCase(a.Text(), b.Text());
        if (c != 0 || !match_case) return c;
        // Same letters: the host puts lower case first.
        return a.Text() == b.Text() ? 0 : (a.Text() > b.Text() ? -1 : 1);
    }
    if (a.IsLogical()) return a.Logical() == b.Logical() ? 0 : (a.Logical() ? 1 : -1);
    return 0;
}

host::Value ShownValue(Services& services, SheetData& sheet, int32_t row, int32_t column) {
    return ReadValue(services, sheet, row, column);
}

struct MovingRow {
    int32_t row = 0;
    host::Value key;
    std::vector<Cell> cells;
    std::vector<std::pair<int32_t, CommentData>> comments;  // by column
    std::vector<std::pair<int32_t, RichText>> rich_text;
};

}  // namespace

bool GuessHeader(Services& services, SheetData& sheet, const Area& area, int32_t key_column) {
    if (area.Rows() < 2) return false;
    host::Value first = ShownValue(services, sheet, area.top, key_column);
    host::Value second = ShownValue(services, sheet, area.top + 1, key_column);
    if (first.IsText() && !second.IsText() && !second.IsEmpty()) return true;
    const StyleTable& styles = sheet.book->styles;
    bool bold1 = styles.Get(sheet.EffectiveStyle(area.top, key_column)).font.bold;
    bool bold2 = styles.Get(sheet.EffectiveStyle(area.top + 1, key_column)).font.bold;
    return !first.IsEmpty() && bold1 && !bold2;
}

void SortRows(Services& services, SheetData& sheet, const Area& area, const SortSpec& entry_def) {
    if (entry_def.key_column < area.left || entry_def.key_column > area.right)
        throw host::MethodFailed("The sort reference is not valid. Make sure that it's within the data you want to "
                                 "sort, and the first Sort By box isn't the same or blank.");
    CheckEditable(sheet, area);
    bool header = entry_def.header == host::xlYes ||
                  (entry_def.header == host::xlGuess && GuessHeader(services, sheet, area, entry_def.key_column));
    Area data = area;
    if (header) ++data.top;
    if (data.top > data.bottom) return;
    if (!MergesTouching(sheet, data).empty())
        throw host::MethodFailed("To do this, all the merged cells need to be the same size.");
    // Sorting moves cells one by one, which would take an array formula's block apart.
    if (!ArraysTouching(sheet, data).empty()) throw host::MethodFailed("You can't change part of an array.");

    // Take every row that holds something out of the grid, with its key.
    std::map<int32_t, MovingRow> rows;
    sheet.cells.Update(data, [&](int32_t row, Cell& c) {
        MovingRow& m = rows[row];
        m.row = row;
        if (c.column == entry_def.key_column)
            m.key = c.HasFormula() ? services.formulas->Result(sheet, row, c) : c.value;
        m.cells.push_back(c);
        c.ClearContents();
        c.style = kDefaultStyle;
    });
    auto take = [&](auto& items, auto MovingRow::*list) {
        for (auto it = items.lower_bound({data.top, 0}); it != items.end() && it->first.row <= data.bottom;) {
            if (!data.Contains(it->first.row, it->first.column)) {
                ++it;
                continue;
            }
            MovingRow& m = rows[it->first.row];
            m.row = it->first.row;
            (m.*list).push_back({it->first.column, std::move(it->second)});
            it = items.erase(it);
        }
    };
    take(sheet.comments, &MovingRow::comments);
    take(sheet.rich_text, &MovingRow::rich_text);

    std::vector<MovingRow*> keyed, blank;
    for (auto& [row, m] : rows) (m.key.IsEmpty() ? blank : keyed).push_back(&m);
    std::stable_sort(keyed.begin(), keyed.end(), [&](const MovingRow* a, const MovingRow* b) {
        int c = Compare(a->key, b->key, entry_def.match_case);
        return entry_def.descending ? c > 0 : c < 0;
    });
    // Rows with a blank key keep their order after the others; empty rows between them count too.
    std::vector<int32_t> keyed_rows;
    for (const MovingRow* m : keyed) keyed_rows.push_back(m->row);
    std::sort(keyed_rows.begin(), keyed_rows.end());
    auto place = [&](MovingRow& m, int32_t to) {
        for (Cell& c : m.cells) {
            sheet.cells.Touch(to, c.column) = std::move(c);
        }
        for (auto& [column, comment] : m.comments) sheet.comments[{to, column}] = std::move(comment);
        for (auto& [column, rich] : m.rich_text) sheet.rich_text[{to, column}] = std::move(rich);
    };
    for (size_t i = 0; i < keyed.size(); ++i) place(*keyed[i], data.top + static_cast<int32_t>(i));
    for (MovingRow* m : blank) {
        auto keyed_before = std::lower_bound(keyed_rows.begin(), keyed_rows.end(), m->row) - keyed_rows.begin();
        place(*m,
              data.top + static_cast<int32_t>(keyed.size()) + (m->row - data.top) - static_cast<int32_t>(keyed_before));
    }
    sheet.book->MarkChanged();
    services.formulas->Changed(sheet, data);
}

}  // namespace sim
