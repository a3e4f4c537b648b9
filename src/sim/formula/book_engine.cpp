#include "sim/formula/book_engine.h"

#include "host/error.h"
#include "host/text.h"
#include "sim/book/book_data.h"
#include "sim/book/defined_names.h"
#include "sim/formula/parser.h"

namespace sim {

std::unique_ptr<FormulaEngine> MakeFormulaEngine(Services& services) {
    return std::make_unique<formula::BookFormulaEngine>(services);
}

}  // namespace sim

namespace sim::formula {

GridSize BookWorkspace::Grid() const {
    sim::GridSize g = services_.settings.Grid();
    return GridSize{g.rows, g.columns};
}

CellGrid::RowHint& BookWorkspace::HintFor(const CellGrid& grid) {
    for (GridHint& h : hints_)
        if (h.grid == &grid) return h.hint;
    GridHint& h = hints_[next_hint_];
    next_hint_ = (next_hint_ + 1) % hints_.size();
    h.grid = &grid;
    h.hint.Clear();
    return h.hint;
}

CellContent BookWorkspace::Cell(SheetId sheet, long row, long col) {
    const CellGrid& grid = Sheet(sheet).cells;
    const auto r = static_cast<int32_t>(row), k = static_cast<int32_t>(col);
    const sim::Cell* c = own_hints_ ? grid.Find(r, k, HintFor(grid)) : grid.Find(r, k);
    if (!c) return CellContent::Empty();
    if (c->formula) return CellContent::Of(*c->formula);
    if (c->value.IsEmpty()) return CellContent::Empty();
    return CellContent::Of(c->value);
}

void BookWorkspace::ForEachCell(SheetId sheet, const Rect& rect,
                                const std::function<void(long, long, const CellContent&)>& visit) {
    sim::Area area{static_cast<int32_t>(rect.top), static_cast<int32_t>(rect.left), static_cast<int32_t>(rect.bottom),
                   static_cast<int32_t>(rect.right)};
    auto each = [&](int32_t row, const sim::Cell& c) {
        if (c.formula)
            visit(row, c.column, CellContent::Of(*c.formula));
        else if (!c.value.IsEmpty())
            visit(row, c.column, CellContent::Of(c.value));
    };
    const CellGrid& grid = Sheet(sheet).cells;
    if (own_hints_)
        grid.ForEach(area, each, HintFor(grid));
    else
        grid.ForEach(area, each);
}

SheetId BookWorkspace::FindSheet(SheetId from, std::string_view book, std::string_view sheet) {
    std::shared_ptr<SheetData> found;
    if (book.empty()) {
        const BookData* own = from ? Sheet(from).book : nullptr;
        if (own && own->open) found = own->FindSheet(sheet);
    } else {
        found = services_.books.FindSheet(book, sheet);
    }
    if (!found || !found->alive) return {};
    return Id(*found);
}

bool BookWorkspace::BookOpen(std::string_view book) {
    for (const auto& b : services_.books.Books())
        if (b->open && host::text::EqualsIgnoreCase(b->name, book)) return true;
    return false;
}

std::vector<SheetId> BookWorkspace::SheetRun(SheetId from, std::string_view book, std::string_view first,
                                             std::string_view last) {
    SheetId a = FindSheet(from, book, first), b = FindSheet(from, book, last);
    if (!a || !b) return {};
    const BookData* owner = Sheet(a).book;
    if (!owner || owner != Sheet(b).book) return {};
    std::vector<SheetId> run;
    bool inside = false;
    for (const auto& s : owner->sheets) {
        bool end = Id(*s) == a || Id(*s) == b;
        if (end || inside) {
            if (s->alive) run.push_back(Id(*s));
        }
        if (end) {
            if (inside || a == b) break;
            inside = true;
        }
    }
    return run;
}

const NameDefinition* BookWorkspace::FindName(SheetId from, std::string_view book, std::string_view sheet,
                                              std::string_view name) {
    SheetId where = sheet.empty() ? from : FindSheet(from, book, sheet);
    if (!where) return nullptr;
    SheetData& scope = Sheet(where);
    if (!scope.book) return nullptr;
    std::shared_ptr<NameData> data = sim::FindName(*scope.book, name, &scope);
    if (!data || !data->alive) return nullptr;
    CachedName& cached = names_[data.get()];
    if (cached.generation != Generation() || !cached.definition.formula) {
        std::string text =
            data->IsRange() ? sim::ReferenceText(*data, *scope.book, services_.settings.Grid()) : data->formula;
        ParseOptions options{RefStyle::A1, 1, 1, Grid()};
        try {
            cached.definition.formula = ParseFormula(text, options);
        } catch (const SyntaxError&) {
            cached.definition.formula = ParseFormula("=#REF!", options);
        }
        // Sheet names inside the definition are read in the name's book.
        SheetData* home = data->scope ? data->scope.get() : nullptr;
        if (!home && !scope.book->sheets.empty()) home = scope.book->sheets.front().get();
        cached.definition.home = home ? Id(*home) : where;
        cached.generation = Generation();
    }
    return &cached.definition;
}

std::string BookWorkspace::BookName(SheetId sheet) {
    const BookData* b = Sheet(sheet).book;
    return b ? b->name : std::string();
}

std::string BookWorkspace::BookFullName(SheetId sheet) {
    const BookData* b = Sheet(sheet).book;
    return b ? b->FullName(services_.settings.path_separator) : std::string();
}

FormulaRef BookFormulaEngine::Enter(int32_t row, int32_t column, const std::string& text, RefStyle style) {
    FormulaPtr compiled;
    try {
        compiled = ParseFormula(text, Options(style, row, column));
    } catch (const SyntaxError&) {
        throw host::ObjectDefined();
    }
    std::string printed = PrintFormula(*compiled, Printing(RefStyle::A1, row, column));
    return FormulaRef::Make(FormulaSlot(std::move(printed), row, column, std::move(compiled)));
}

FormulaRef BookFormulaEngine::EnterA1(SheetData&, int32_t row, int32_t column, const std::string& text) {
    return Enter(row, column, text, RefStyle::A1);
}

FormulaRef BookFormulaEngine::EnterR1C1(SheetData&, int32_t row, int32_t column, const std::string& text) {
    return Enter(row, column, text, RefStyle::R1C1);
}

FormulaRef BookFormulaEngine::EnterLoaded(SheetData& sheet, int32_t row, int32_t column, const std::string& text,
                                          const host::Value& cached) {
    FormulaRef slot;
    try {
        slot = Enter(row, column, text, RefStyle::A1);
    } catch (const host::Error&) {
        // Text the engine cannot read keeps the result the file gave (see Engine: no compiled form).
        slot = FormulaEngine::EnterA1(sheet, row, column, text);
    }
    slot->cached = cached;
    return slot;
}

FormulaRef BookFormulaEngine::Share(const FormulaSlot& first, int32_t, int32_t) {
    // The formula is shared; the text is printed per cell when asked, so a large block holds one copy.
    return FormulaRef::MakeShared(first);
}

// Every cell of an array formula shows the formula of the block's first cell.
std::string BookFormulaEngine::A1Text(const SheetData&, int32_t row, int32_t column, const FormulaSlot& slot) {
    if (!slot.compiled()) return slot.text();
    if (slot.array())
        return PrintFormula(*slot.compiled(), Printing(RefStyle::A1, slot.origin_row(), slot.origin_column()));
    return PrintFormula(*slot.compiled(), Printing(RefStyle::A1, row, column));
}

std::string BookFormulaEngine::R1C1Text(const SheetData&, int32_t row, int32_t column, const FormulaSlot& slot) {
    if (!slot.compiled()) return slot.text();
    if (slot.array())
        return PrintFormula(*slot.compiled(), Printing(RefStyle::R1C1, slot.origin_row(), slot.origin_column()));
    return PrintFormula(*slot.compiled(), Printing(RefStyle::R1C1, row, column));
}

host::Value BookFormulaEngine::Result(SheetData& sheet, int32_t row, const sim::Cell& cell) {
    if (!cell.formula) return cell.value;
    return engine_.ContentValue(CellContent::Of(*cell.formula), BookWorkspace::Id(sheet), row, cell.column);
}

BookFormulaEngine& EngineOf(Services& services) { return static_cast<BookFormulaEngine&>(*services.formulas); }

}  // namespace sim::formula
