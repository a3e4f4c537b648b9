#include "sim/book/cell_contents.h"

#include <limits>
#include <vector>

#include "host/error.h"
#include "sim/book/array_formulas.h"
#include "sim/book/book_data.h"

namespace sim {

namespace {

const char* const kProtectedMessage =
    "The cell or chart you're trying to change is on a protected sheet. To make a change, unprotect the sheet. "
    "You might be requested to enter a password.";

bool Locked(const SheetData& sheet, StyleIndex style) { return sheet.book->styles.Get(style).locked; }

void Changed(Services& services, SheetData& sheet, const Area& area) {
    sheet.book->MarkChanged();
    services.formulas->Changed(sheet, area);
}

}  // namespace

void CheckEditable(const SheetData& sheet, const Area& area) {
    if (!sheet.protect_contents) return;
    long long filled = 0;
    bool locked = false;
    sheet.cells.ForEach(area, [&](int32_t, const Cell& c) {
        ++filled;
        locked = locked || Locked(sheet, c.style);
    });
    if (locked) throw host::MethodFailed(kProtectedMessage);
    if (filled == area.Count()) return;
    // Cells without an entry take their row's or column's format; look at those only for small areas.
    if (area.Count() > kMaxCellsPerWrite) throw host::MethodFailed(kProtectedMessage);
    for (int32_t r = area.top; r <= area.bottom; ++r)
        for (int32_t c = area.left; c <= area.right; ++c)
            if (Locked(sheet, sheet.EffectiveStyle(r, c))) throw host::MethodFailed(kProtectedMessage);
}

void CheckBlockSize(long long cells) {
    if (cells > kMaxCellsPerWrite) throw host::OutOfMemory();
}

host::Value ReadValue(Services& services, SheetData& sheet, int32_t row, int32_t column) {
    const Cell* c = sheet.cells.Find(row, column);
    if (!c) return {};
    if (c->HasFormula()) return services.formulas->Result(sheet, row, *c);
    return c->value;
}

std::string ReadFormula(Services& services, SheetData& sheet, int32_t row, int32_t column) {
    const Cell* c = sheet.cells.Find(row, column);
    if (!c) return {};
    if (c->HasFormula()) return services.formulas->A1Text(sheet, row, column, *c->formula);
    std::string text = c->value.ToDisplayText();
    return c->text_prefix ? "'" + text : text;
}

std::string ReadFormulaR1C1(Services& services, SheetData& sheet, int32_t row, int32_t column) {
    const Cell* c = sheet.cells.Find(row, column);
    if (c && c->HasFormula()) return services.formulas->R1C1Text(sheet, row, column, *c->formula);
    return ReadFormula(services, sheet, row, column);
}

namespace {

// What a write of one entry over an area needs to know of a format, for one format after another: the cells of
// an area mostly share one, and its number format is a text.
class TextFormats {
public:
    explicit TextFormats(const StyleTable& styles) : styles_(styles) {}
    // Whether cells of the format keep what is typed as text ("@").
    bool Text(StyleIndex style) {
        if (style != last_) {
            last_ = style;
            last_text_ = styles_.Get(style).number_format == "@";
        }
        return last_text_;
    }

private:
    const StyleTable& styles_;
    StyleIndex last_ = std::numeric_limits<StyleIndex>::max();  // none yet
    bool last_text_ = false;
};

void StoreArea(Services& services, SheetData& sheet, const Area& area, const CellEntry& entry,
               const FormulaRef& formula) {
    CheckEditable(sheet, area);
    CheckWholeArrays(sheet, area);
    if (!formula && entry.value.IsEmpty()) {
        sheet.cells.Update(area, [](int32_t, Cell& c) { c.ClearContents(); });
        Changed(services, sheet, area);
        return;
    }
    CheckBlockSize(area.Count());
    // A new cell starts with the format its row gives it, else its column: looked up once per row and column.
    std::vector<StyleIndex> column_styles(static_cast<size_t>(area.right - area.left + 1), kDefaultStyle);
    for (auto c = sheet.columns.lower_bound(area.left); c != sheet.columns.end() && c->first <= area.right; ++c)
        column_styles[static_cast<size_t>(c->first - area.left)] = c->second.style;
    auto row_format = sheet.rows.lower_bound(area.top);
    TextFormats formats(sheet.book->styles);
    sheet.cells.Fill(area, [&](int32_t r, Cell& c, bool fresh) {
        if (fresh) {
            while (row_format != sheet.rows.end() && row_format->first < r) ++row_format;
            bool by_row =
                row_format != sheet.rows.end() && row_format->first == r && row_format->second.style != kDefaultStyle;
            c.style = by_row ? row_format->second.style : column_styles[static_cast<size_t>(c.column - area.left)];
        }
        if (entry.typed && formats.Text(c.style)) {
            // A cell formatted as text keeps what was typed, formula or not.
            c.value = *entry.typed;
            c.formula.reset();
            c.text_prefix = false;
            return;
        }
        if (formula) {
            c.value = host::Value();
            if (r == area.top && c.column == area.left)
                c.formula = formula;
            else
                c.formula = services.formulas->Share(*formula, r, c.column);
        } else {
            c.value = entry.value;
            c.formula.reset();
        }
        c.text_prefix = entry.text_prefix;
    });
    Changed(services, sheet, area);
}

}  // namespace

void WriteEntry(Services& services, SheetData& sheet, const Area& area, const CellEntry& entry) {
    FormulaRef formula;
    if (entry.formula) formula = services.formulas->EnterA1(sheet, area.top, area.left, *entry.formula);
    StoreArea(services, sheet, area, entry, formula);
}

void WriteFormulaR1C1(Services& services, SheetData& sheet, const Area& area, const std::string& text) {
    CellEntry entry = ReadFormulaEntry(text);
    FormulaRef formula;
    if (entry.formula) formula = services.formulas->EnterR1C1(sheet, area.top, area.left, *entry.formula);
    StoreArea(services, sheet, area, entry, formula);
}

void WriteCell(Services& services, SheetData& sheet, int32_t row, int32_t column, const CellEntry& entry) {
    WriteEntry(services, sheet, Area::Cell(row, column), entry);
}

void ClearContents(Services& services, SheetData& sheet, const Area& area) {
    CheckEditable(sheet, area);
    CheckWholeArrays(sheet, area);
    sheet.cells.Update(area, [](int32_t, Cell& c) { c.ClearContents(); });
    Changed(services, sheet, area);
}

void ClearEverything(Services& services, SheetData& sheet, const Area& area) {
    CheckEditable(sheet, area);
    CheckWholeArrays(sheet, area);
    sheet.cells.Update(area, [](int32_t, Cell& c) {
        c.ClearContents();
        c.style = kDefaultStyle;
    });
    for (auto it = sheet.comments.lower_bound(CellPos{area.top, 0});
         it != sheet.comments.end() && it->first.row <= area.bottom;) {
        it = area.Contains(it->first.row, it->first.column) ? sheet.comments.erase(it) : std::next(it);
    }
    for (auto it = sheet.rich_text.lower_bound(CellPos{area.top, 0});
         it != sheet.rich_text.end() && it->first.row <= area.bottom;) {
        it = area.Contains(it->first.row, it->first.column) ? sheet.rich_text.erase(it) : std::next(it);
    }
    std::erase_if(sheet.merges, [&](const Area& m) { return Intersection(m, area).has_value(); });
    Changed(services, sheet, area);
}

}  // namespace sim
