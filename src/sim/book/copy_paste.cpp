#include "sim/book/copy_paste.h"

#include <algorithm>

#include "host/constants.h"
#include "host/error.h"
#include "sim/book/array_formulas.h"
#include "sim/book/book_data.h"
#include "sim/book/cell_contents.h"
#include "sim/book/cell_rich_text.h"
#include "sim/book/merges.h"

namespace sim {

namespace {

template <class T> void EraseInside(std::map<CellPos, T>& items, const Area& a) {
    for (auto it = items.lower_bound({a.top, 0}); it != items.end() && it->first.row <= a.bottom;)
        it = a.Contains(it->first.row, it->first.column) ? items.erase(it) : std::next(it);
}

template <class T>
void CopyInside(const std::map<CellPos, T>& items, const Area& a, std::vector<std::pair<CellPos, T>>& out) {
    for (auto it = items.lower_bound({a.top, 0}); it != items.end() && it->first.row <= a.bottom; ++it)
        if (a.Contains(it->first.row, it->first.column))
            out.push_back({{it->first.row - a.top, it->first.column - a.left}, it->second});
}

bool HasStyledLines(const std::map<int32_t, LineRecord>& lines, int32_t first, int32_t last) {
    for (auto it = lines.lower_bound(first); it != lines.end() && it->first <= last; ++it)
        if (it->second.style != kDefaultStyle) return true;
    return false;
}

// A text result pasted as a value keeps the apostrophe when typing it would read as something else.
bool NeedsPrefix(const host::Value& v) {
    if (!v.IsText()) return false;
    CellEntry typed = ReadValueEntry(v);
    return typed.formula || typed.value != v;
}

}  // namespace

CopiedBlock ReadBlock(Services& services, SheetData& source, const Area& area) {
    GridSize grid = services.settings.Grid();
    CopiedBlock block;
    block.rows = area.Rows();
    block.columns = area.Columns();
    block.styles = &source.book->styles;
    block.book = source.book;
    block.whole_rows = area.WholeRows(grid);
    block.whole_columns = area.WholeColumns(grid);
    source.cells.ForEach(area, [&](int32_t row, const Cell& c) {
        CopiedCell copied{row - area.top, c.column - area.left, c.value, c.formula, {}, c.text_prefix, c.style};
        if (c.HasFormula()) copied.result = services.formulas->Result(source, row, c);
        block.cells.push_back(std::move(copied));
    });
    // Empty cells that show a row's or column's format carry it, unless those records travel themselves.
    if (!block.whole_rows && !block.whole_columns &&
        (HasStyledLines(source.rows, area.top, area.bottom) || HasStyledLines(source.columns, area.left, area.right))) {
        CheckBlockSize(area.Count());
        for (int32_t r = area.top; r <= area.bottom; ++r)
            for (int32_t c = area.left; c <= area.right; ++c)
                if (!source.cells.Find(r, c))
                    if (StyleIndex s = source.EffectiveStyle(r, c); s != kDefaultStyle)
                        block.cells.push_back({r - area.top, c - area.left, {}, nullptr, {}, false, s});
        std::sort(block.cells.begin(), block.cells.end(), [](const CopiedCell& a, const CopiedCell& b) {
            return std::pair(a.row, a.column) < std::pair(b.row, b.column);
        });
    }
    if (block.whole_rows)
        for (auto it = source.rows.lower_bound(area.top); it != source.rows.end() && it->first <= area.bottom; ++it)
            block.row_records[it->first - area.top] = it->second;
    if (block.whole_columns)
        for (auto it = source.columns.lower_bound(area.left); it != source.columns.end() && it->first <= area.right;
             ++it)
            block.column_records[it->first - area.left] = it->second;
    CopyInside(source.comments, area, block.comments);
    for (auto it = source.rich_text.lower_bound({area.top, 0});
         it != source.rich_text.end() && it->first.row <= area.bottom; ++it)
        if (area.Contains(it->first.row, it->first.column) && LiveRichText(source, it->first))
            block.rich_text.push_back({{it->first.row - area.top, it->first.column - area.left}, it->second});
    for (const Area& m : source.merges)
        if (area.Contains(m))
            block.merges.push_back({m.top - area.top, m.left - area.left, m.bottom - area.top, m.right - area.left});
    return block;
}

Area PasteArea(const Services& services, const CopiedBlock& block, const Area& destination) {
    GridSize grid = services.settings.Grid();
    bool tiles = destination.Rows() % block.rows == 0 && destination.Columns() % block.columns == 0;
    if (tiles) return destination;
    long long bottom = static_cast<long long>(destination.top) + block.rows - 1;
    long long right = static_cast<long long>(destination.left) + block.columns - 1;
    if (bottom > grid.rows || right > grid.columns)
        throw host::MethodFailed("The information cannot be pasted because the Copy area and the paste area are not "
                                 "the same size and shape.");
    return {destination.top, destination.left, static_cast<int32_t>(bottom), static_cast<int32_t>(right)};
}

void PasteBlock(Services& services, SheetData& sheet, const Area& area, const CopiedBlock& block, long paste,
                bool skip_blanks) {
    const bool all = paste == host::xlPasteAll || paste == host::xlPasteAllExceptBorders;
    const bool keep_borders = paste == host::xlPasteAllExceptBorders;
    const bool contents = all || paste == host::xlPasteValues || paste == host::xlPasteFormulas;
    const bool formats = all || paste == host::xlPasteFormats;
    const bool comments = all || paste == host::xlPasteComments;
    if (!contents && !formats && !comments) throw host::MethodFailed("PasteSpecial method of Range class failed");
    CheckEditable(sheet, area);
    CheckWholeArrays(sheet, area);

    StyleTable& styles = sheet.book->styles;
    std::map<StyleIndex, StyleIndex> remapped;
    auto remap = [&](StyleIndex s) {
        if (block.book == sheet.book) return s;
        if (auto it = remapped.find(s); it != remapped.end()) return it->second;
        return remapped[s] = styles.Intern(block.styles->Get(s));
    };
    // A pasted format; all-but-borders keeps the borders the destination had.
    auto pasted_style = [&](StyleIndex source, StyleIndex before) {
        StyleIndex s = remap(source);
        if (!keep_borders) return s;
        StyleRecord r = styles.Get(s);
        r.borders = styles.Get(before).borders;
        return styles.Intern(r);
    };

    if (formats) {
        for (const Area& m : MergesTouching(sheet, area))
            if (!area.Contains(m)) throw host::MethodFailed("Cannot change part of a merged cell.");
        UnmergeWithin(sheet, area);
    }

    // What the block does not hold is cleared over the whole destination first.
    if (!skip_blanks) {
        if (contents || formats) {
            sheet.cells.Update(area, [&](int32_t, Cell& c) {
                if (contents) c.ClearContents();
                if (formats) c.style = pasted_style(kDefaultStyle, c.style);
            });
            EraseInside(sheet.rich_text, area);
        }
        if (all) EraseInside(sheet.comments, area);
    }
    if (formats) {
        GridSize grid = services.settings.Grid();
        auto paste_lines = [&](std::map<int32_t, LineRecord>& lines, const std::map<int32_t, LineRecord>& copied,
                               int32_t first, int32_t last, int32_t size) {
            for (auto it = lines.lower_bound(first); it != lines.end() && it->first <= last;) it = lines.erase(it);
            for (int32_t base = first; base <= last; base += size)
                for (const auto& [offset, rec] : copied) {
                    LineRecord& r = lines[base + offset];
                    r.size = rec.size;
                    r.fitted = rec.fitted;
                    r.style = pasted_style(rec.style, kDefaultStyle);
                }
        };
        if (block.whole_rows && area.WholeRows(grid))
            paste_lines(sheet.rows, block.row_records, area.top, area.bottom, block.rows);
        if (block.whole_columns && area.WholeColumns(grid))
            paste_lines(sheet.columns, block.column_records, area.left, area.right, block.columns);
    }

    for (int32_t top = area.top; top <= area.bottom; top += block.rows)
        for (int32_t left = area.left; left <= area.right; left += block.columns) {
            for (const CopiedCell& src : block.cells) {
                int32_t r = top + src.row, c = left + src.column;
                bool has_contents = src.formula || !src.value.IsEmpty();
                if (skip_blanks && !has_contents) continue;
                StyleIndex before = sheet.EffectiveStyle(r, c);
                bool existed = sheet.cells.Find(r, c) != nullptr;
                Cell& d = sheet.cells.Touch(r, c);
                if (!existed) d.style = before;
                if (contents) {
                    d.ClearContents();
                    if (src.formula && paste == host::xlPasteValues) {
                        d.value = src.result;
                        d.text_prefix = NeedsPrefix(src.result);
                    } else if (src.formula) {
                        d.formula = services.formulas->Share(*src.formula, r, c);
                        d.formula->cached = src.result;
                    } else {
                        d.value = src.value;
                        d.text_prefix = src.text_prefix;
                    }
                }
                if (formats) d.style = pasted_style(src.style, d.style);
                if (d.IsBlank()) sheet.cells.Erase(r, c);
            }
            for (const auto& [pos, comment] : comments ? block.comments : decltype(block.comments){})
                sheet.comments[{top + pos.row, left + pos.column}] = comment;
            if (all)
                for (const auto& [pos, rich] : block.rich_text)
                    sheet.rich_text[{top + pos.row, left + pos.column}] = rich;
            if (formats)
                for (const Area& m : block.merges)
                    sheet.merges.push_back({top + m.top, left + m.left, top + m.bottom, left + m.right});
        }
    sheet.book->MarkChanged();
    if (contents) services.formulas->Changed(sheet, area);
}

}  // namespace sim
