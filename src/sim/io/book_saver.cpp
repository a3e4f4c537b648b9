#include <algorithm>
#include <cmath>
#include <span>

#include "host/constants.h"
#include "host/reference_text.h"
#include "host/text.h"
#include "sim/book/a1_reference.h"
#include "sim/book/formula_hooks.h"
#include "sim/book/sheet_geometry.h"
#include "sim/io/book_bridge.h"
#include "sim/io/conditional_format_bridge.h"
#include "sim/io/palette.h"
#include "sim/io/style_bridge.h"
#include "sim/services.h"

namespace sim::io {

namespace {

constexpr double kEmuPerPoint = 12700;

std::string StateOf(long visibility) {
    if (visibility == host::xlSheetHidden) return "hidden";
    if (visibility == host::xlSheetVeryHidden) return "veryHidden";
    return "visible";
}

std::string GeometryOf(long type) {
    switch (type) {
    case 2:
        return "parallelogram";
    case 3:
        return "trapezoid";
    case 4:
        return "diamond";
    case 5:
        return "roundRect";
    case 7:
        return "triangle";
    case 8:
        return "rtTriangle";
    case 9:
        return "ellipse";
    default:
        return "rect";
    }
}

std::string DashOf(long style) {
    static const char* const kDashes[] = {"",       "",         "sysDot", "dot", "dash", "dashDot", "sysDashDotDot",
                                          "lgDash", "lgDashDot"};
    return style >= 0 && style < 9 ? kDashes[style] : "";
}

// A point on the sheet in points as a cell and an offset in EMU, walking the columns (rows) from the first.
Anchor AnchorAt(const SheetData& sheet, double left, double top) {
    Anchor a;
    double x = 0;
    int32_t col = 1;
    for (; col < kMaxColumns; ++col) {
        double w = ColumnHidden(sheet, col) ? 0 : ColumnWidthPoints(ColumnWidthOf(sheet, col));
        if (x + w > left) break;
        x += w;
    }
    a.column = col - 1;
    a.column_offset = std::lround((left - x) * kEmuPerPoint);
    double y = 0;
    int32_t row = 1;
    for (; row < kMaxRows; ++row) {
        double h = RowHeightOf(sheet, row);
        if (y + h > top) break;
        y += h;
    }
    a.row = row - 1;
    a.row_offset = std::lround((top - y) * kEmuPerPoint);
    return a;
}

std::optional<Color> ShapeColor(long scheme, long host_rgb) {
    // A scheme colour counts in the file's palette indexes; drawings hold it as RGB.
    std::uint32_t rgb = scheme >= 0 ? RgbOfFileIndex(static_cast<int>(scheme)) : RgbOfHostColor(host_rgb);
    return Color::Rgb(0xFF000000u | rgb);
}

// A sheet's cells as the writer takes them, read from the sheet while its part is written: formula texts and
// results are made cell by cell, and nothing holds a copy of every cell. The format record of each cell and the
// texts with runs of their own were settled beforehand (Saver::SaveCells).
class GridCells : public CellSource {
public:
    GridCells(const SheetData& sheet, FormulaEngine& engine, int dynamic_array_metadata, const Area& bounds)
        : sheet_(sheet), engine_(engine), dynamic_array_metadata_(dynamic_array_metadata), bounds_(bounds) {}

    void SetFormat(const sim::Cell& cell, int xf) {
        auto& by_style = cell.text_prefix ? prefixed_ : plain_;
        if (cell.style >= by_style.size()) by_style.resize(cell.style + 1, -1);
        by_style[cell.style] = xf;
    }
    void AddRich(CellPos at, int index) { rich_.emplace_back(at, index); }
    void SetCount(std::size_t count) { count_ = count; }

    std::size_t Count() const override { return count_; }
    std::optional<RangeRef> Bounds() const override {
        return RangeRef{{bounds_.top, bounds_.left}, {bounds_.bottom, bounds_.right}};
    }

    void ForEach(CellSink& sink) const override {
        auto& sheet = const_cast<SheetData&>(sheet_);  // results may be computed on the way
        Formula f;
        host::Value result;
        // What each cell looks at, held here: after each call to the sink, members would be read again.
        const std::pair<CellPos, int>* next_rich = rich_.data();
        const std::pair<CellPos, int>* rich_end = next_rich + rich_.size();
        const std::span<const int> plain(plain_), prefixed(prefixed_);
        auto format = [&](const sim::Cell& cell) {
            std::span<const int> by_style = cell.text_prefix ? prefixed : plain;
            return cell.style < by_style.size() && by_style[cell.style] >= 0 ? by_style[cell.style] : 0;
        };
        // Inlined into the walk over the rows: it runs once per cell.
        sheet_.cells.ForEach(
            bounds_, [&](int32_t row, const sim::Cell& cell) __attribute__((always_inline)) {
                int rich_text = -1;
                if (next_rich != rich_end) {
                    CellPos at{row, cell.column};
                    while (next_rich != rich_end && next_rich->first < at) ++next_rich;
                    if (next_rich != rich_end && next_rich->first == at) rich_text = next_rich->second;
                }
                if (!cell.formula) {
                    sink.Take(row, cell.column, format(cell), cell.value, nullptr, rich_text);
                    return;
                }
                const Formula* formula = nullptr;
                const std::shared_ptr<ArrayFormula> array = cell.formula->array();
                if (!array || (array->area.top == row && array->area.left == cell.column)) {
                    f.text = engine_.A1Text(sheet_, row, cell.column, *cell.formula);
                    if (!f.text.empty() && f.text[0] == '=') f.text.erase(0, 1);
                    f.array_range.reset();
                    f.cell_metadata = 0;
                    if (array) {
                        const Area& a = array->area;
                        f.array_range = RangeRef{{a.top, a.left}, {a.bottom, a.right}};
                        // A dynamic array needs the file's metadata entry; without one it is written as an array.
                        if (array->dynamic) f.cell_metadata = dynamic_array_metadata_;
                    }
                    formula = &f;
                }
                // Another cell of an array formula's block is written with its value only.
                result = engine_.Result(sheet, row, cell);
                sink.Take(row, cell.column, format(cell), result, formula, rich_text);
            });
    }

private:
    const SheetData& sheet_;
    FormulaEngine& engine_;
    int dynamic_array_metadata_;
    Area bounds_;
    std::size_t count_ = 0;
    std::vector<int> plain_, prefixed_;          // the file's format record of each style the cells use
    std::vector<std::pair<CellPos, int>> rich_;  // index into Worksheet::rich_texts, in cell order
};

// The views of the book's windows into doc, whose sheets are the book's.
void SaveViews(const BookData& book, const BookExtras* extras, const std::vector<std::shared_ptr<WindowData>>& windows,
               Document& doc) {
    ViewsFromWindows(book, windows, extras, doc);
    if (!windows.empty() || !extras) return;
    // A book no window shows keeps the windows of its file.
    doc.views = extras->file.views;
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        auto it = extras->sheet_of.find(book.sheets[i]->id);
        if (it != extras->sheet_of.end()) doc.sheets[i].views = extras->file.sheets[it->second].views;
    }
}

class Saver {
public:
    Saver(const BookData& book, const BookExtras* extras, Services& services)
        : book_(book), extras_(extras), services_(services), engine_(*services.formulas),
          styles_(extras ? FileStyleBuilder(book.styles, extras->file, book.id) : FileStyleBuilder(book.styles)) {}

    Document Save(const std::vector<std::shared_ptr<WindowData>>& windows) {
        Document doc;
        if (extras_) KeepWorkbookParts(extras_->file, doc);
        for (const auto& sheet : book_.sheets) doc.sheets.push_back(SaveSheet(*sheet));
        for (const auto& n : book_.names) SaveName(*n, doc);
        SaveViews(book_, extras_, windows, doc);
        // A read book's table keeps the file's differential formats, which the kept conditional formats refer to.
        io::StyleTable styles = styles_.Take();
        static const std::vector<ReadRule> kNone;
        for (std::size_t i = 0; i < book_.sheets.size(); ++i) {
            const std::vector<ReadRule>* read = &kNone;
            if (extras_)
                if (auto it = extras_->rules.find(book_.sheets[i]->id); it != extras_->rules.end()) read = &it->second;
            SaveConditionalFormats(services_, *book_.sheets[i], *read, doc.sheets[i], styles);
        }
        doc.styles = std::move(styles);
        return doc;
    }

private:
    static void KeepWorkbookParts(const Document& file, Document& doc) {
        doc.kept_sheets = file.kept_sheets;
        doc.date1904 = file.date1904;
        doc.workbook_pr_attributes = file.workbook_pr_attributes;
        doc.calc_pr_xml = file.calc_pr_xml;
        doc.workbook_kept = file.workbook_kept;
        doc.workbook_namespaces = file.workbook_namespaces;
        doc.workbook_relationships = file.workbook_relationships;
        doc.package_relationships = file.package_relationships;
        doc.main_content_type = file.main_content_type;
        doc.parts = file.parts;
        doc.theme = file.theme;
    }

    const Worksheet* KeptSheet(const SheetData& sheet) const {
        if (!extras_) return nullptr;
        auto it = extras_->sheet_of.find(sheet.id);
        return it == extras_->sheet_of.end() ? nullptr : &extras_->file.sheets[it->second];
    }

    Worksheet SaveSheet(const SheetData& sheet) {
        Worksheet ws;
        const Worksheet* kept = KeptSheet(sheet);
        if (kept) {
            ws.kept = kept->kept;
            ws.relationships = kept->relationships;
            ws.root_namespaces = kept->root_namespaces;
            ws.sheet_pr_xml = kept->sheet_pr_xml;
            ws.kept_anchors = kept->kept_anchors;
            ws.drawing_relationships = kept->drawing_relationships;
            ws.drawing_namespaces = kept->drawing_namespaces;
            ws.protection = kept->protection;
            ws.comment_drawing_shapes = kept->comment_drawing_shapes;
            ws.comment_drawing_idmap = kept->comment_drawing_idmap;
            ws.default_row_height = kept->default_row_height;
            ws.custom_height = kept->custom_height;
            ws.default_column_width = kept->default_column_width;
            ws.base_column_width = kept->base_column_width;
            ws.format_attributes = kept->format_attributes;
        }
        ws.name = sheet.name;
        ws.state = StateOf(sheet.visibility);
        // Standard sizes the host changed (or a new sheet's) replace what the file said.
        if (!kept ||
            sheet.standard_height != (kept->default_row_height > 0 ? kept->default_row_height : kStandardRowHeight))
            ws.default_row_height = sheet.standard_height;
        if (sheet.standard_width != ws.default_column_width.value_or(kStandardColumnWidth))
            ws.default_column_width = sheet.standard_width;
        ws.protection.sheet = sheet.protect_contents;
        if (!sheet.protect_contents) ws.protection.attributes.clear();
        SaveCells(sheet, ws);
        for (const auto& [row, line] : sheet.rows) {
            if (line.Plain()) continue;
            RowInfo r;
            r.row = row;
            r.height = line.size >= 0 ? line.size : 0;
            r.custom_height = line.size >= 0 && !line.fitted;
            r.hidden = line.hidden;
            r.outline_level = line.outline_level;
            r.collapsed = line.collapsed;
            if (line.style != kDefaultStyle) {
                r.style = styles_.CellFormat(line.style);
                r.custom_format = true;
            }
            ws.rows.push_back(r);
        }
        for (const auto& [column, line] : sheet.columns) {
            if (line.Plain()) continue;
            ColumnInfo c;
            c.first = c.last = column;
            c.width = line.size >= 0 ? line.size : sheet.standard_width;
            c.custom_width = line.size >= 0;
            c.hidden = line.hidden;
            c.outline_level = line.outline_level;
            c.collapsed = line.collapsed;
            if (line.style != kDefaultStyle) {
                c.style = styles_.CellFormat(line.style);
                c.has_style = true;
            }
            // Neighbouring columns alike are one record, as the format stores them.
            if (!ws.columns.empty()) {
                ColumnInfo& last = ws.columns.back();
                ColumnInfo probe = c;
                probe.first = last.first;
                probe.last = last.last;
                if (last.last + 1 == c.first && probe == last) {
                    last.last = c.last;
                    continue;
                }
            }
            ws.columns.push_back(c);
        }
        for (const auto& m : sheet.merges) ws.merged.push_back({{m.top, m.left}, {m.bottom, m.right}});
        for (const auto& [pos, comment] : sheet.comments) {
            Comment c;
            c.row = pos.row;
            c.column = pos.column;
            c.text = comment.text;
            c.visible = comment.visible;
            if (kept)
                for (const auto& k : kept->comments)
                    if (k.row == pos.row && k.column == pos.column) {
                        c.author = k.author;
                        c.anchor = k.anchor;
                        if (k.text == c.text) c.runs = k.runs;  // the formatting of the text the file gave
                        if (k.text == c.text && k.visible == c.visible) c.box_xml = k.box_xml;
                    }
            ws.comments.push_back(std::move(c));
        }
        for (const auto& shape : sheet.shapes)
            if (shape->alive) ws.shapes.push_back(SaveShape(sheet, *shape));
        return ws;
    }

    // Settles what the sheet's cells give the file's other parts, in the order the cells are written: each format
    // record a cell uses (so the style table is complete, in the same order as ever) and the texts with runs of
    // their own. The cells themselves are read from the sheet while the file is written (GridCells).
    void SaveCells(const SheetData& sheet, Worksheet& ws) {
        auto bounds = sheet.cells.Bounds();
        if (!bounds) return;
        auto source =
            std::make_shared<GridCells>(sheet, engine_, extras_ ? extras_->dynamic_array_metadata : 0, *bounds);
        auto& mutable_sheet = const_cast<SheetData&>(sheet);  // results may be computed on the way
        auto rich = sheet.rich_text.begin();
        std::size_t count = 0;
        sheet.cells.ForEach(*bounds, [&](int32_t row, const sim::Cell& cell) {
            ++count;
            source->SetFormat(cell, cell.style == kDefaultStyle && !cell.text_prefix
                                        ? 0
                                        : styles_.CellFormat(cell.style, cell.text_prefix));
            CellPos at{row, cell.column};
            while (rich != sheet.rich_text.end() && rich->first < at) ++rich;
            if (rich == sheet.rich_text.end() || rich->first != at) return;
            host::Value result;
            if (cell.formula) result = engine_.Result(mutable_sheet, row, cell);
            const host::Value& value = cell.formula ? result : cell.value;
            if (value.IsText() && rich->second.text == value.Text() &&
                (rich->second.runs.size() > 1 || !rich->second.phonetic.empty()))
                source->AddRich(at, SaveRich(rich->second, ws));
        });
        source->SetCount(count);
        ws.cell_source = std::move(source);
    }

    // A run's font as the file had it when the host did not change it.
    std::optional<Font> RunFont(const FontRecord& font) {
        if (extras_)
            if (auto it = extras_->run_fonts.find(font); it != extras_->run_fonts.end()) return it->second;
        return styles_.FileFont(font);
    }

    int SaveRich(const RichText& rich, Worksheet& ws) {
        RichString out;
        if (rich.runs.size() > 1) {
            for (const auto& r : rich.runs) {
                TextRun t;
                t.text = host::text::Mid(rich.text, r.start + 1, r.length);
                t.font = RunFont(r.font);
                out.runs.push_back(std::move(t));
            }
        }
        out.phonetic = rich.phonetic;
        ws.rich_texts.push_back(std::move(out));
        return static_cast<int>(ws.rich_texts.size() - 1);
    }

    Shape SaveShape(const SheetData& sheet, const ShapeData& d) {
        Shape s;
        s.name = d.name;
        s.geometry = GeometryOf(d.type);
        s.edit_as = d.placement == host::xlMove           ? "oneCell"
                    : d.placement == host::xlFreeFloating ? "absolute"
                                                          : "twoCell";
        s.from = AnchorAt(sheet, d.left, d.top);
        s.to = AnchorAt(sheet, d.left + d.width, d.top + d.height);
        s.x = std::llround(d.left * kEmuPerPoint);
        s.y = std::llround(d.top * kEmuPerPoint);
        s.cx = std::llround(d.width * kEmuPerPoint);
        s.cy = std::llround(d.height * kEmuPerPoint);
        s.fill_visible = d.fill.visible && d.fill.transparency < 1;
        s.fill_color = ShapeColor(d.fill.fore_color_scheme, d.fill.fore_color_rgb);
        s.fill_alpha = 1 - d.fill.transparency;
        s.line_visible = d.line.visible;
        s.line_color = ShapeColor(d.line.fore_color_scheme, d.line.fore_color_rgb);
        s.line_width = std::lround(d.line.weight * kEmuPerPoint);
        s.line_dash = DashOf(d.line.dash_style);
        s.line_alpha = 1 - d.line.transparency;
        s.shadow = d.shadow_visible;
        return s;
    }

    // The name as read from the file, while it still refers to the same thing.
    // The name as the file had it, and whether it still refers to what it did then.
    std::pair<const ReadName*, bool> AsRead(const NameData& n) const {
        if (!extras_) return {nullptr, false};
        auto it = extras_->names.find(&n);
        if (it == extras_->names.end() || it->second.name.lock().get() != &n) return {nullptr, false};
        const ReadName& read = it->second;
        bool same_target =
            n.target.get() == read.target && (!n.target || (n.target->alive && n.target->name == read.target_name));
        return {&read, same_target && n.areas == read.areas && n.formula == read.formula};
    }

    void SaveName(const NameData& n, Document& doc) {
        if (!n.alive) return;
        DefinedName d;
        d.name = n.name;
        d.hidden = !n.visible;
        if (n.scope) {
            for (std::size_t i = 0; i < book_.sheets.size(); ++i)
                if (book_.sheets[i] == n.scope) d.local_sheet = static_cast<int>(i);
            if (!d.local_sheet) return;  // a name of a sheet no longer in the book
        }
        auto [read, unchanged] = AsRead(n);
        if (read) {
            d.comment = read->file.comment;
            d.other_attributes = read->file.other_attributes;
        }
        if (unchanged) {
            d.refers_to = read->file.refers_to;
        } else if (n.IsRange()) {
            std::string prefix = n.target->alive ? host::reference::SheetPrefix(n.target->name) : std::string("#REF!");
            for (const auto& area : n.areas) {
                if (!d.refers_to.empty()) d.refers_to += ',';
                d.refers_to += prefix + FormatArea(area, GridSize{}, AddressStyle{});
            }
        } else {
            d.refers_to = n.formula.size() && n.formula[0] == '=' ? n.formula.substr(1) : n.formula;
        }
        doc.names.push_back(std::move(d));
    }

    const BookData& book_;
    const BookExtras* extras_;
    Services& services_;
    FormulaEngine& engine_;
    FileStyleBuilder styles_;
};

}  // namespace

Document SaveFromBook(const BookData& book, const BookExtras* extras,
                      const std::vector<std::shared_ptr<WindowData>>& windows, Services& services) {
    return Saver(book, extras, services).Save(windows);
}

Document ViewsOfBook(const BookData& book, const BookExtras* extras,
                     const std::vector<std::shared_ptr<WindowData>>& windows) {
    Document doc;
    doc.sheets.resize(book.sheets.size());
    SaveViews(book, extras, windows, doc);
    return doc;
}

}  // namespace sim::io
