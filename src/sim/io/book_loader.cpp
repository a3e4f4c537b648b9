#include <algorithm>
#include <map>

#include "host/constants.h"
#include "host/text.h"
#include "sim/book/a1_reference.h"
#include "sim/book/formula_hooks.h"
#include "sim/book/sheet_geometry.h"
#include "sim/formula/parser.h"
#include "sim/io/book_bridge.h"
#include "sim/io/cell_ref.h"
#include "sim/io/conditional_format_bridge.h"
#include "sim/io/palette.h"
#include "sim/io/sheet_sink.h"
#include "sim/io/style_bridge.h"
#include "sim/io/xlsx_reader.h"
#include "sim/services.h"

namespace sim::io {

namespace {

long VisibilityOf(const std::string& state) {
    if (state == "hidden") return host::xlSheetHidden;
    if (state == "veryHidden") return host::xlSheetVeryHidden;
    return host::xlSheetVisible;
}

constexpr double kEmuPerPoint = 12700;

// Host shape types of the preset geometries the add-in and common books use.
long ShapeTypeOf(const std::string& geometry) {
    static const std::pair<const char*, long> kTypes[] = {{"rect", 1},       {"parallelogram", 2}, {"trapezoid", 3},
                                                          {"diamond", 4},    {"roundRect", 5},     {"triangle", 7},
                                                          {"rtTriangle", 8}, {"ellipse", 9}};
    for (const auto& [name, type] : kTypes)
        if (geometry == name) return type;
    return 0;
}

long DashStyleOf(const std::string& dash) {
    static const std::pair<const char*, long> kDashes[] = {{"", 1},       {"sysDot", 2},   {"dot", 3},
                                                           {"dash", 4},   {"dashDot", 5},  {"sysDashDotDot", 6},
                                                           {"lgDash", 7}, {"lgDashDot", 8}};
    for (const auto& [name, style] : kDashes)
        if (dash == name) return style;
    return 1;
}

long HostRgbOf(const std::optional<Color>& c, const Document& doc, long fallback) {
    if (!c) return fallback;
    ColorSpec entry_def = ColorSpecOf(c, doc);
    if (entry_def.kind == ColorSpec::Kind::Rgb) return entry_def.value;
    if (entry_def.kind == ColorSpec::Kind::Indexed) return HostColorOfRgb(ResolveRgb(*c, {}, doc.theme, 0));
    return fallback;
}

// Columns already given their record, as disjoint runs (first -> last).
class ColumnsDone {
public:
    // Calls fill(first, last) for each run of [first, last] not yet covered, then covers it all.
    template <class F> void Cover(long first, long last, F fill) {
        auto it = runs_.upper_bound(first);
        if (it != runs_.begin() && std::prev(it)->second >= first) --it;
        long from = first, merged_first = first, merged_last = last;
        while (it != runs_.end() && it->first <= last) {
            if (it->first > from) fill(from, it->first - 1);
            from = std::max(from, it->second + 1);
            merged_first = std::min(merged_first, it->first);
            merged_last = std::max(merged_last, it->second);
            it = runs_.erase(it);
        }
        if (from <= last) fill(from, last);
        runs_[merged_first] = merged_last;
    }

private:
    std::map<long, long> runs_;
};

// The array formulas met so far on a sheet whose blocks may still hold cells to come. Cells arrive row by row,
// so a block's first cell comes before its others; blocks do not overlap in files the host writes (in others,
// the later block wins), so one lookup by left column finds the block holding a cell.
class ArrayBlocks {
public:
    void Open(const FormulaRef& first) {
        const Area& a = first->array()->area;
        if (a.IsCell()) return;
        open_[a.left] = first;
    }
    FormulaRef Holding(int32_t row, int32_t column) {
        for (;;) {
            auto it = open_.upper_bound(column);
            if (it == open_.begin()) return nullptr;
            --it;
            const Area& a = it->second->array()->area;
            if (row <= a.bottom) return a.Contains(row, column) ? it->second : nullptr;
            open_.erase(it);  // a block above this row: done with
        }
    }

private:
    std::map<int32_t, FormulaRef> open_;
};

template <class T> void Release(std::vector<T>& list) { std::vector<T>().swap(list); }

// Fills a book from a file while it is read: each sheet's cells as the reader hands them over (SheetSink), the
// rest of each sheet and the book's names once the whole file is read (Finish).
class Loader : public SheetSink {
public:
    Loader(BookData& book, Services& services, std::vector<std::string>& warnings)
        : book_(book), services_(services), store_(services.books), engine_(*services.formulas), warnings_(warnings),
          extras_(std::make_unique<BookExtras>()) {}

    void BeginSheet(const Document& doc, Worksheet& s) override {
        doc_ = &doc;
        InternStyles();
        SheetLoad load;
        load.sheet = store_.AddSheet(book_, s.name, book_.sheets.size());
        load.dynamic_metadata_before = dynamic_metadata_;
        loads_.push_back(std::move(load));
    }

    void TakeCells(Worksheet& s) override { LoadCells(s, loads_.back()); }

    void DiscardCells() override {
        SheetLoad& load = loads_.back();
        load.sheet->cells = CellGrid{};
        load.sheet->rich_text.clear();
        load.arrays = ArrayBlocks{};
        load.too_long = 0;
        load.first_too_long.clear();
        dynamic_metadata_ = load.dynamic_metadata_before;
    }

    // The rest of the file, once it is read whole: sheet settings, merges, comments, shapes, conditional
    // formats, names and views; what the store does not hold stays in the extras for saving.
    std::unique_ptr<BookExtras> Finish(Document doc) {
        doc_ = &doc;
        InternStyles();
        std::vector<std::shared_ptr<SheetData>> sheets;
        for (std::size_t i = 0; i < doc.sheets.size() && i < loads_.size(); ++i) {
            SheetData& sheet = *loads_[i].sheet;
            extras_->sheet_of[sheet.id] = i;
            LoadSheet(doc.sheets[i], loads_[i]);
            extras_->rules[sheet.id] = LoadConditionalFormats(services_, doc.sheets[i], sheet, doc, warnings_);
            sheets.push_back(loads_[i].sheet);
        }
        for (const auto& n : doc.names) {
            ReadName read = LoadName(n, sheets);
            const NameData* key = read.name.lock().get();
            extras_->names.emplace(key, std::move(read));
        }
        if (!doc.views.empty()) book_.initial_active_sheet = static_cast<size_t>(std::max(doc.views[0].active_tab, 0));
        book_.sheet_counter = static_cast<int>(book_.sheets.size());
        for (const auto& w : doc.warnings) warnings_.push_back(w);
        if (!doc.kept_sheets.empty())
            warnings_.push_back(std::to_string(doc.kept_sheets.size()) +
                                " chart or dialog sheet(s) are kept in the file but not shown.");
        // What the store holds is dropped from the kept copy; the rest stays for saving. Assigning `{}` would
        // empty the lists but keep their memory (the cells of a 2,000,000-cell sheet: 144 MB), so each is
        // exchanged for a fresh one.
        for (auto& s : doc.sheets) {
            Release(s.cells);
            Release(s.formulas);
            Release(s.rich_texts);
            Release(s.rows);
            Release(s.columns);
            Release(s.merged);
            Release(s.shapes);
            Release(s.conditional_formats);
        }
        extras_->dynamic_array_metadata = dynamic_metadata_;
        extras_->file = std::move(doc);
        doc_ = nullptr;
        return std::move(extras_);
    }

private:
    // What loading one sheet carries from one batch of cells to the next.
    struct SheetLoad {
        std::shared_ptr<SheetData> sheet;
        ArrayBlocks arrays;
        long too_long = 0;
        std::string first_too_long;
        int dynamic_metadata_before = 0;
    };

    void InternStyles() {
        if (!styles_interned_) styles_ = InternCellFormats(*doc_, book_.styles, book_.id);
        styles_interned_ = true;
    }

    StyleIndex Style(int xf) const {
        return xf >= 0 && static_cast<std::size_t>(xf) < styles_.size() ? styles_[xf] : kDefaultStyle;
    }

    void LoadSheet(Worksheet& s, SheetLoad& load) {
        SheetData& sheet = *load.sheet;
        sheet.visibility = VisibilityOf(s.state);
        sheet.protect_contents = s.protection.sheet;
        sheet.standard_height = s.default_row_height > 0 ? s.default_row_height : kStandardRowHeight;
        if (s.default_column_width && *s.default_column_width > 0) sheet.standard_width = *s.default_column_width;
        for (const auto& r : s.rows) {
            LineRecord& line = sheet.rows[static_cast<int32_t>(r.row)];
            if (r.height > 0) line.size = r.height;
            line.fitted = r.height > 0 && !r.custom_height;
            line.hidden = r.hidden;
            if (r.custom_format) line.style = Style(r.style);
            line.outline_level = static_cast<uint8_t>(std::clamp(r.outline_level, 0, 7));
            line.collapsed = r.collapsed;
        }
        // Where <col> elements overlap (the reader sorts them by first column, keeping the file's order among
        // equals), the later one wins; each column is written once, walking them from the last, so that a file
        // of many elements each spanning the sheet costs no more than one.
        ColumnsDone done;
        for (auto it = s.columns.rbegin(); it != s.columns.rend(); ++it) {
            const ColumnInfo& c = *it;
            LineRecord line;
            if (c.width > 0) line.size = c.width;
            line.hidden = c.hidden;
            if (c.has_style) line.style = Style(c.style);
            line.outline_level = static_cast<uint8_t>(std::clamp(c.outline_level, 0, 7));
            line.collapsed = c.collapsed;
            if (line.Plain()) continue;
            done.Cover(c.first, c.last, [&](long first, long last) {
                for (long col = first; col <= last; ++col) sheet.columns[static_cast<int32_t>(col)] = line;
            });
        }
        // The host cannot enter such a formula and repairs a file that has one; here the cell keeps the text
        // and the result the file gave, and the user is told.
        if (load.too_long)
            warnings_.push_back(
                sheet.name + ": " + std::to_string(load.too_long) + " formula(s), the first in " + load.first_too_long +
                ", are longer than the " + std::to_string(formula::kMaxFormulaLength) +
                " characters a formula may have; they are not computed and show the result the file gave.");
        for (const auto& m : s.merged)
            sheet.merges.push_back(Area{static_cast<int32_t>(m.first.row), static_cast<int32_t>(m.first.column),
                                        static_cast<int32_t>(m.last.row), static_cast<int32_t>(m.last.column)});
        for (const auto& c : s.comments) {
            CommentData d;
            d.text = c.text;
            d.visible = c.visible;
            sheet.comments[{static_cast<int32_t>(c.row), static_cast<int32_t>(c.column)}] = d;
        }
        for (const auto& shape : s.shapes) LoadShape(shape, sheet);
    }

    // A batch of the sheet's cells: whole rows, in row order, left to right, after those of earlier batches.
    void LoadCells(Worksheet& s, SheetLoad& load) {
        SheetData& sheet = *load.sheet;
        const auto& xfs = doc_->styles.cell_xfs;
        // Each row's storage is sized once: the row's cells are counted first.
        size_t row_end = 0;
        for (size_t i = 0; i < s.cells.size(); ++i) {
            auto& c = s.cells[i];
            size_t row_cells = 0;
            if (i >= row_end) {
                row_end = i + 1;
                while (row_end < s.cells.size() && s.cells[row_end].row == c.row) ++row_end;
                row_cells = row_end - i;
            }
            sim::Cell& cell =
                sheet.cells.Append(static_cast<int32_t>(c.row), static_cast<int32_t>(c.column), row_cells);
            cell.style = Style(c.style);
            if (c.formula >= 0) {
                const Formula& f = s.formulas[static_cast<std::size_t>(c.formula)];
                if (static_cast<long>(f.text.size()) > formula::kMaxFormulaLength &&
                    host::text::Length(f.text) > formula::kMaxFormulaLength && load.too_long++ == 0)
                    load.first_too_long = FormatCellRef({c.row, c.column});
                cell.formula = engine_.EnterLoaded(sheet, static_cast<int32_t>(c.row), static_cast<int32_t>(c.column),
                                                   "=" + f.text, c.value);
                if (f.array_range) {
                    const RangeRef& r = *f.array_range;
                    cell.formula->set_array(std::make_shared<ArrayFormula>(
                        ArrayFormula{Area{static_cast<int32_t>(r.first.row), static_cast<int32_t>(r.first.column),
                                          static_cast<int32_t>(r.last.row), static_cast<int32_t>(r.last.column)},
                                     f.cell_metadata != 0}));
                    if (f.cell_metadata && !dynamic_metadata_) dynamic_metadata_ = f.cell_metadata;
                    load.arrays.Open(cell.formula);
                }
            } else if (FormulaRef first =
                           load.arrays.Holding(static_cast<int32_t>(c.row), static_cast<int32_t>(c.column))) {
                // A cell of an array formula's block: the file gives its element of the result.
                cell.formula = engine_.Share(*first, static_cast<int32_t>(c.row), static_cast<int32_t>(c.column));
                cell.formula->set_array(first->array());
                cell.formula->cached = std::move(c.value);
            } else {
                if (c.rich_text >= 0 && static_cast<std::size_t>(c.rich_text) < s.rich_texts.size() && c.value.IsText())
                    sheet.rich_text[{static_cast<int32_t>(c.row), static_cast<int32_t>(c.column)}] =
                        RichOf(c.value.Text(), s.rich_texts[static_cast<std::size_t>(c.rich_text)], cell.style);
                cell.text_prefix = c.value.IsText() && c.style >= 0 && static_cast<std::size_t>(c.style) < xfs.size() &&
                                   xfs[c.style].quote_prefix;
                cell.value = std::move(c.value);  // the reader's copy is dropped right after
            }
        }
    }

    RichText RichOf(const std::string& text, const RichString& file_rich, StyleIndex style) {
        const FontRecord& cell_font = book_.styles.Get(style).font;
        if (file_rich.runs.empty()) {
            RichText plain = PlainRichText(text, cell_font);
            plain.phonetic = file_rich.phonetic;
            return plain;
        }
        RichText rich;
        rich.text = text;
        rich.phonetic = file_rich.phonetic;
        int32_t at = 0;
        for (const auto& r : file_rich.runs) {
            FontRun run;
            run.start = at;
            run.length = static_cast<int32_t>(host::text::Length(r.text));
            run.font = r.font ? FontRecordOf(*r.font, *doc_) : cell_font;
            if (r.font && r.font->name.empty()) run.font.name = cell_font.name;
            extras_->run_fonts.emplace(run.font, r.font);
            at += run.length;
            if (run.length > 0) rich.runs.push_back(run);
        }
        return rich;
    }

    void LoadShape(const Shape& s, SheetData& sheet) {
        auto d = std::make_shared<ShapeData>();
        d->id = store_.NextId();
        d->name = s.name;
        d->type = ShapeTypeOf(s.geometry);
        if (!d->type) {
            warnings_.push_back(sheet.name + ": the shape '" + s.name + "' (" + s.geometry +
                                ") is shown as a rectangle.");
            d->type = host::msoShapeRectangle;
        }
        if (s.anchor_type == "twoCellAnchor") {
            d->left = ColumnLeft(sheet, static_cast<int32_t>(s.from.column + 1)) + s.from.column_offset / kEmuPerPoint;
            d->top = RowTop(sheet, static_cast<int32_t>(s.from.row + 1)) + s.from.row_offset / kEmuPerPoint;
            double right = ColumnLeft(sheet, static_cast<int32_t>(s.to.column + 1)) + s.to.column_offset / kEmuPerPoint;
            double bottom = RowTop(sheet, static_cast<int32_t>(s.to.row + 1)) + s.to.row_offset / kEmuPerPoint;
            d->width = std::max(0.0, right - d->left);
            d->height = std::max(0.0, bottom - d->top);
        } else {
            if (s.anchor_type == "oneCellAnchor") {
                d->left =
                    ColumnLeft(sheet, static_cast<int32_t>(s.from.column + 1)) + s.from.column_offset / kEmuPerPoint;
                d->top = RowTop(sheet, static_cast<int32_t>(s.from.row + 1)) + s.from.row_offset / kEmuPerPoint;
            } else {
                d->left = static_cast<double>(s.x) / kEmuPerPoint;
                d->top = static_cast<double>(s.y) / kEmuPerPoint;
            }
            d->width = static_cast<double>(s.cx) / kEmuPerPoint;
            d->height = static_cast<double>(s.cy) / kEmuPerPoint;
        }
        d->fill.visible = s.fill_visible;
        d->fill.solid = true;
        d->fill.fore_color_rgb = HostRgbOf(s.fill_color, *doc_, 0xFFFFFF);
        d->fill.transparency = 1 - s.fill_alpha;
        d->line.visible = s.line_visible;
        d->line.weight = static_cast<double>(s.line_width) / kEmuPerPoint;
        d->line.dash_style = DashStyleOf(s.line_dash);
        d->line.fore_color_rgb = HostRgbOf(s.line_color, *doc_, 0);
        d->line.transparency = 1 - s.line_alpha;
        d->shadow_visible = s.shadow;
        d->placement = s.edit_as == "oneCell"    ? host::xlMove
                       : s.edit_as == "absolute" ? host::xlFreeFloating
                                                 : host::xlMoveAndSize;
        sheet.shapes.push_back(std::move(d));
        ++sheet.shapes_added;
    }

    ReadName LoadName(const DefinedName& n, const std::vector<std::shared_ptr<SheetData>>& sheets) {
        auto d = std::make_shared<NameData>();
        d->name = n.name;
        d->visible = !n.hidden;
        if (n.local_sheet && *n.local_sheet >= 0 && static_cast<std::size_t>(*n.local_sheet) < sheets.size())
            d->scope = sheets[static_cast<std::size_t>(*n.local_sheet)];
        // A plain absolute range reference ("'売上'!$A$1:$B$2,'売上'!$D$4") targets a sheet; anything else
        // (relative references such as "'売上'!A1" included) is a formula.
        std::shared_ptr<SheetData> target;
        std::vector<Area> areas;
        bool range = true;
        for (const auto& part : SplitTopLevel(n.refers_to)) {
            auto parts = SplitReference(part);
            if (!parts || parts->book || !parts->sheet) {
                range = false;
                break;
            }
            auto sheet = book_.FindSheet(*parts->sheet);
            auto area = ParseArea(parts->local, GridSize{});
            if (!sheet || !area || (target && target != sheet) ||
                !host::text::EqualsIgnoreCase(FormatArea(*area, GridSize{}, AddressStyle{}), parts->local)) {
                range = false;
                break;
            }
            target = sheet;
            areas.push_back(*area);
        }
        if (range && target) {
            d->target = target;
            d->areas = std::move(areas);
        } else {
            d->formula = "=" + n.refers_to;
        }
        ReadName read{d, n, d->target.get(), d->target ? d->target->name : std::string(), d->areas, d->formula};
        book_.names.push_back(std::move(d));
        return read;
    }

    BookData& book_;
    Services& services_;
    BookStore& store_;
    FormulaEngine& engine_;
    std::vector<std::string>& warnings_;
    std::unique_ptr<BookExtras> extras_;
    const Document* doc_ = nullptr;  // the file being read, then the file read
    bool styles_interned_ = false;
    std::vector<StyleIndex> styles_;
    std::vector<SheetLoad> loads_;
    int dynamic_metadata_ = 0;
};

}  // namespace

std::unique_ptr<BookExtras> LoadRecordedIntoBook(RecordedRead read, BookData& book, Services& services,
                                                 std::vector<std::string>& warnings) {
    Loader loader(book, services, warnings);
    for (RecordedStep& step : read.steps) {
        switch (step.kind) {
        case RecordedStep::Kind::BeginSheet:
            loader.BeginSheet(read.doc, read.doc.sheets.at(step.sheet));
            break;
        case RecordedStep::Kind::TakeCells: {
            Worksheet batch;
            batch.cells = std::move(step.cells);
            batch.formulas = std::move(step.formulas);
            batch.rich_texts = std::move(step.rich_texts);
            loader.TakeCells(batch);
            break;
        }
        case RecordedStep::Kind::DiscardCells:
            loader.DiscardCells();
            break;
        }
    }
    read.steps.clear();
    return loader.Finish(std::move(read.doc));
}

std::unique_ptr<BookExtras> LoadIntoBook(Document doc, BookData& book, Services& services,
                                         std::vector<std::string>& warnings) {
    Loader loader(book, services, warnings);
    for (auto& sheet : doc.sheets) {
        loader.BeginSheet(doc, sheet);
        loader.TakeCells(sheet);
    }
    return loader.Finish(std::move(doc));
}

std::unique_ptr<BookExtras> ReadIntoBook(const std::string& path, BookData& book, Services& services,
                                         std::vector<std::string>& warnings) {
    Loader loader(book, services, warnings);
    Document doc = ReadWorkbookFile(path, {}, &loader);
    return loader.Finish(std::move(doc));
}

}  // namespace sim::io
