#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>

#include "sim/book/formula_references.h"
#include "sim/io/date_serial.h"
#include "sim/io/file_error.h"
#include "sim/io/package_readers.h"
#include "sim/io/sheet_sink.h"
#include "sim/io/style_xml.h"
#include "sim/io/xml_reader.h"
#include "sim/io/xstring.h"

namespace sim::io {

namespace {

// Sheet markup the model holds; everything else at the top level is kept verbatim.
bool Modelled(std::string_view n) {
    static const char* const kNames[] = {"sheetPr",         "dimension",    "sheetViews",
                                         "sheetFormatPr",   "cols",         "sheetData",
                                         "sheetProtection", "mergeCells",   "conditionalFormatting",
                                         "drawing",         "legacyDrawing"};
    for (const char* k : kNames)
        if (n == k) return true;
    return false;
}

// Thrown when a part handed to a sink lists a cell before one already handed over: the part is read again and its
// cells sorted (files from other writers may list rows or cells out of order; the host's never do).
struct CellsOutOfOrder {};

// Cells are handed to a sink in batches of about this many, each ending with a row.
constexpr std::size_t kCellBatch = 8192;

class SheetHandler : public XmlHandler {
public:
    SheetHandler(XmlParser& parser, std::uint64_t part_size, std::string part, const std::vector<SharedString>& strings,
                 Worksheet& sheet, std::vector<std::string>& warnings, SheetSink* sink)
        : parser_(parser), part_size_(part_size), part_(std::move(part)), strings_(strings), sheet_(sheet),
          warnings_(warnings), sink_(sink), inline_(parser) {}

    SheetPartLinks links;
    bool unsorted = false;
    bool date1904 = false;

    void StartElement(const char* name, const XmlAttributes& a) override {
        ++depth_;
        if (keep_depth_) return;
        if (in_data_) {
            StartDataElement(name, a);
            return;
        }
        std::string_view n(name);
        if (depth_ == 1) {
            sheet_.root_namespaces = AttributesText(a, {});
            return;
        }
        if (depth_ == 2) {
            if (!Modelled(n) || n == "sheetPr") {
                keep_depth_ = depth_;
                keep_start_ = parser_.MarkStart();
                return;
            }
            if (n == "sheetData")
                in_data_ = true;
            else if (n == "sheetFormatPr")
                ReadFormat(a);
            else if (n == "dimension")
                ReserveCells(a);
            else if (n == "sheetProtection")
                ReadProtection(a);
            else if (n == "conditionalFormatting") {
                sheet_.conditional_formats.emplace_back();
                sheet_.conditional_formats.back().ranges = ParseRangeList(a.Value("sqref"));
            } else if (n == "drawing")
                links.drawing_id = RelId(a);
            else if (n == "legacyDrawing")
                links.legacy_drawing_id = RelId(a);
            return;
        }
        if (n == "col")
            ReadColumn(a);
        else if (n == "sheetView")
            ReadView(a);
        else if (n == "pane" && !sheet_.views.empty())
            ReadPane(a);
        else if (n == "selection" && !sheet_.views.empty())
            ReadSelection(a);
        else if (n == "mergeCell") {
            if (auto r = ParseRangeRef(a.Value("ref"))) sheet_.merged.push_back(*r);
        } else if (n == "cfRule" && !sheet_.conditional_formats.empty()) {
            ReadRule(a);
        } else if (depth_ == 4 && in_rule_ && n != "formula") {
            keep_depth_ = depth_;
            keep_start_ = parser_.MarkStart();
        }
    }

    void EndElement(const char* name, std::string_view text) override {
        if (keep_depth_ == depth_) {
            EndKept(name);
        } else if (!keep_depth_) {
            if (in_data_) {
                EndDataElement(name, text);
            } else {
                std::string_view n(name);
                if (n == "formula" && in_rule_) {
                    sheet_.conditional_formats.back().rules.back().formulas.emplace_back(text);
                } else if (n == "cfRule") {
                    in_rule_ = false;
                }
            }
        }
        --depth_;
    }

private:
    static std::string RelId(const XmlAttributes& a) {
        const char* id = a.GetQualified("r:id");
        if (!id) id = a.Get("id");
        return id ? id : "";
    }

    void EndKept(const char* name) {
        std::string xml = parser_.TextFrom(keep_start_);
        std::string_view n(name);
        if (depth_ == 2 && n == "sheetPr")
            sheet_.sheet_pr_xml = std::move(xml);
        else if (depth_ == 2)
            sheet_.kept.push_back({std::string(n), std::move(xml)});
        else if (in_rule_)
            sheet_.conditional_formats.back().rules.back().extra_xml += xml;
        keep_depth_ = 0;
    }

    // --- cells ---------------------------------------------------------------------------------------------

    void StartDataElement(const char* name, const XmlAttributes& a) {
        if (in_inline_) {
            inline_.Start(name, a);
            return;
        }
        switch (name[0]) {
        case 'c':
            if (name[1] == '\0') StartCell(a);
            return;
        case 'v':
            return;
        case 'f':
            if (name[1] == '\0') {
                has_formula_ = true;
                const char* t = a.Get("t");
                formula_type_ = t ? t[0] : 'n';  // normal, shared, array, dataTable
                if (t && std::strcmp(t, "dataTable") == 0) formula_type_ = 'd';
                const char* si = a.Get("si");
                shared_index_ = si ? AttributeLong(si, -1) : -1;
                const char* ref = a.Get("ref");
                formula_ref_ = ref ? ref : "";
            }
            return;
        case 'r':
            if (std::strcmp(name, "row") == 0) StartRow(a);
            return;
        case 'i':
            if (std::strcmp(name, "is") == 0) {
                in_inline_ = true;
                inline_.Begin();
            }
            return;
        default:
            return;
        }
    }

    void EndDataElement(const char* name, std::string_view text) {
        if (in_inline_) {
            if (std::strcmp(name, "is") == 0) {
                in_inline_ = false;
                inline_item_ = inline_.Finish();
                has_inline_ = true;
            } else {
                inline_.End(name, text);
            }
            return;
        }
        switch (name[0]) {
        case 'c':
            if (name[1] == '\0') EndCell();
            return;
        case 'v':
            if (name[1] == '\0') {
                value_text_.assign(text);
                has_value_ = true;
            }
            return;
        case 'f':
            if (name[1] == '\0') formula_text_.assign(text);
            return;
        case 's':
            if (std::strcmp(name, "sheetData") == 0) in_data_ = false;
            return;
        default:
            return;
        }
    }

    [[noreturn]] void Damaged(const std::string& what) {
        throw FileError(FileErrorKind::Damaged, "The part '" + part_ + "' is damaged: " + what + ".");
    }

    void StartRow(const XmlAttributes& a) {
        long r = row_ + 1;
        if (const char* rv = a.Get("r")) {
            auto number = WholeNumber(rv);
            if (!number) Damaged(std::string("the row number '") + rv + "' is not a whole number");
            r = *number;
        }
        if (r < 1 || r > kMaxRows) Damaged("row " + std::to_string(r) + " lies outside the sheet");
        if (r <= row_)
            OutOfOrder();
        else if (sink_ && !unsorted && sheet_.cells.size() >= kCellBatch)
            HandOver();
        row_ = r;
        column_ = 0;
        RowInfo info;
        info.row = r;
        const char* ht = a.Get("ht");
        info.height = AttributeDouble(ht, 0);
        info.custom_height = AttributeBool(a.Get("customHeight"), false);
        info.hidden = AttributeBool(a.Get("hidden"), false);
        info.custom_format = AttributeBool(a.Get("customFormat"), false);
        info.style = info.custom_format ? static_cast<int>(AttributeLong(a.Get("s"), 0)) : 0;
        info.outline_level = static_cast<int>(AttributeLong(a.Get("outlineLevel"), 0));
        info.collapsed = AttributeBool(a.Get("collapsed"), false);
        bool own_height = ht && info.height != sheet_.default_row_height;
        if (info.custom_height || info.hidden || info.custom_format || info.outline_level || info.collapsed ||
            own_height) {
            if (!ht) info.height = 0;
            sheet_.rows.push_back(info);
        }
    }

    void StartCell(const XmlAttributes& a) {
        const char* ref = nullptr;
        const char* type = nullptr;
        const char* style = nullptr;
        cell_metadata_ = 0;
        for (const char** p = a.Raw(); *p; p += 2) {
            const char* n = p[0];
            if (n[0] == 'r' && n[1] == '\0')
                ref = p[1];
            else if (n[0] == 't' && n[1] == '\0')
                type = p[1];
            else if (n[0] == 's' && n[1] == '\0')
                style = p[1];
            else if (n[0] == 'c' && n[1] == 'm' && n[2] == '\0')
                cell_metadata_ = static_cast<int>(AttributeLong(p[1], 0));
        }
        long r = row_ ? row_ : 1, c = column_ + 1;
        if (ref) {
            auto parsed = ParseCellRef(ref);
            if (!parsed)
                Damaged(std::string("the cell reference '") + ref + "' is not a cell of the sheet (A1 to XFD1048576)");
            r = parsed->row;
            c = parsed->column;
        }
        if (r < 1 || r > kMaxRows || c < 1 || c > kMaxColumns)
            Damaged(std::string("the cell '") + (ref ? ref : "?") + "' lies outside the sheet");
        if (r < row_ || (r == row_ && c <= column_)) OutOfOrder();
        if (r != row_) row_ = r;
        column_ = c;
        cell_row_ = r;
        cell_column_ = c;
        cell_style_ = 0;
        if (style) {
            std::from_chars(style, style + std::strlen(style), cell_style_);
            if (cell_style_ < 0) cell_style_ = 0;
        }
        cell_type_ = 'n';
        if (type) {
            if (std::strcmp(type, "str") == 0)
                cell_type_ = 'S';
            else
                cell_type_ = type[0];  // s, b, e, d, i(nlineStr), n
        }
        value_text_.clear();
        has_value_ = false;
        has_inline_ = false;
        has_formula_ = false;
        formula_text_.clear();
    }

    void EndCell() {
        Cell cell;
        cell.row = cell_row_;
        cell.column = cell_column_;
        cell.style = cell_style_;
        // A cell with a type but no value (<c t="s"/>, t="b", t="e", an empty inline string) is empty, as other
        // readers take it; a formula's text result may be the empty text.
        bool valued = !value_text_.empty() || (has_formula_ && has_value_);
        switch (cell_type_) {
        case 's': {
            if (value_text_.empty()) break;
            long index = -1;
            auto [p, ec] = std::from_chars(value_text_.data(), value_text_.data() + value_text_.size(), index);
            if (ec != std::errc() || p != value_text_.data() + value_text_.size() || index < 0 ||
                static_cast<std::size_t>(index) >= strings_.size())
                Damaged("the cell " + FormatCellRef({cell_row_, cell_column_}) + " refers to string " + value_text_ +
                        " of " + std::to_string(strings_.size()));
            const SharedString& s = strings_[static_cast<std::size_t>(index)];
            cell.value = s.text;
            if (!s.rich.Empty()) {
                auto [it, fresh] = rich_of_shared_.emplace(index, static_cast<int>(sheet_.rich_texts.size()));
                if (fresh) sheet_.rich_texts.push_back(s.rich);
                cell.rich_text = it->second;
            }
            break;
        }
        case 'S':
            if (valued) cell.value = DecodeXstring(value_text_);
            break;
        case 'i':
            if (has_inline_ && !inline_item_.text.empty()) {
                cell.value = std::move(inline_item_.text);
                if (!inline_item_.rich.Empty()) {
                    cell.rich_text = static_cast<int>(sheet_.rich_texts.size());
                    sheet_.rich_texts.push_back(std::move(inline_item_.rich));
                }
            }
            break;
        case 'b':
            if (valued) cell.value = value_text_ == "1" || value_text_ == "true";
            break;
        case 'e': {
            if (!valued) break;
            auto e = host::ParseErrorText(value_text_);
            cell.value = e ? *e : host::ErrorValue::NA;
            break;
        }
        case 'd': {
            if (auto serial = IsoDateToSerial(value_text_, date1904))
                cell.value = *serial;
            else if (!value_text_.empty())
                cell.value = value_text_;
            break;
        }
        default:
            if (!value_text_.empty()) {
                double d = 0;
                const char* b = value_text_.data();
                auto [p, ec] = std::from_chars(b, b + value_text_.size(), d);
                if (ec != std::errc() || p != b + value_text_.size())
                    Damaged("the cell " + FormatCellRef({cell_row_, cell_column_}) + " holds the number '" +
                            value_text_ + "'");
                cell.value = d;
            }
            break;
        }
        if (has_formula_) ReadFormula(cell);
        if (cell.value.IsEmpty() && cell.formula < 0 && cell.style == 0) return;
        sheet_.cells.push_back(std::move(cell));
    }

    void ReadFormula(Cell& cell) {
        Formula f;
        if (formula_type_ == 's') {
            if (!formula_text_.empty()) {
                shared_[shared_index_] = {formula_text_, cell.row, cell.column};
                f.text = formula_text_;
            } else {
                auto it = shared_.find(shared_index_);
                if (it == shared_.end()) {
                    Warn("a shared formula without its first cell at " + FormatCellRef({cell.row, cell.column}) +
                         " was read as its value");
                    return;
                }
                f.text = MoveRelativeReferences(it->second.text, static_cast<int32_t>(cell.row - it->second.row),
                                                static_cast<int32_t>(cell.column - it->second.column), GridSize{});
            }
        } else if (formula_type_ == 'd') {
            Warn("a data table at " + FormatCellRef({cell.row, cell.column}) + " was read as its values");
            return;
        } else {
            if (formula_text_.empty()) return;
            f.text = formula_text_;
            if (formula_type_ == 'a') {
                f.array_range = ParseRangeRef(formula_ref_);
                if (!f.array_range) f.array_range = RangeRef{{cell.row, cell.column}, {cell.row, cell.column}};
                // The block starts at the formula's cell, whatever the file claims.
                f.array_range->first = {cell.row, cell.column};
                f.array_range->last.row = std::max(f.array_range->last.row, cell.row);
                f.array_range->last.column = std::max(f.array_range->last.column, cell.column);
                f.cell_metadata = cell_metadata_;
            }
        }
        cell.formula = static_cast<int>(sheet_.formulas.size());
        sheet_.formulas.push_back(std::move(f));
    }

public:
    // Gives the cells collected so far to the sink.
    void HandOver() {
        if (!sink_) return;
        if (!sheet_.cells.empty()) sink_->TakeCells(sheet_);
        sheet_.cells.clear();
        sheet_.formulas.clear();
        sheet_.rich_texts.clear();
        rich_of_shared_.clear();
        handed_over_ = true;
    }

private:
    void OutOfOrder() {
        unsorted = true;
        if (handed_over_) throw CellsOutOfOrder{};
    }

    void Warn(std::string text) {
        if (warned_ < 20) warnings_.push_back(sheet_.name + ": " + std::move(text));
        ++warned_;
    }

    // --- sheet settings ------------------------------------------------------------------------------------

    void ReadFormat(const XmlAttributes& a) {
        sheet_.default_row_height = AttributeDouble(a.Get("defaultRowHeight"), 15);
        sheet_.custom_height = AttributeBool(a.Get("customHeight"), false);
        if (const char* w = a.Get("defaultColWidth")) sheet_.default_column_width = AttributeDouble(w, 8.43);
        sheet_.base_column_width = AttributeDouble(a.Get("baseColWidth"), 8);
        // The outline levels are worked out from the rows and columns when written.
        sheet_.format_attributes = AttributesText(a, {"defaultRowHeight", "customHeight", "defaultColWidth",
                                                      "baseColWidth", "outlineLevelRow", "outlineLevelCol"});
    }

    // The dimension is only a hint: a part cannot hold more cells than its size allows, whatever it claims.
    void ReserveCells(const XmlAttributes& a) {
        auto r = ParseRangeRef(a.Value("ref"));
        if (!r) return;
        double claimed = static_cast<double>(r->last.row - r->first.row + 1) * (r->last.column - r->first.column + 1);
        if (sink_) return;  // cells go to the sink a batch at a time
        double possible = static_cast<double>(part_size_) / 20;
        sheet_.cells.reserve(static_cast<std::size_t>(std::min(claimed, possible)));
    }

    void ReadProtection(const XmlAttributes& a) {
        SheetProtection& p = sheet_.protection;
        p.sheet = AttributeBool(a.Get("sheet"), false);
        p.objects = AttributeBool(a.Get("objects"), false);
        p.scenarios = AttributeBool(a.Get("scenarios"), false);
        for (const char** q = a.Raw(); *q; q += 2) {
            std::string_view n(q[0]);
            if (n != "sheet" && n != "objects" && n != "scenarios") p.attributes.emplace_back(q[0], q[1]);
        }
    }

    void ReadColumn(const XmlAttributes& a) {
        ColumnInfo c;
        c.first = AttributeLong(a.Get("min"), 0);
        c.last = std::min(AttributeLong(a.Get("max"), c.first), kMaxColumns);
        if (c.first < 1 || c.first > c.last) return;
        c.width = AttributeDouble(a.Get("width"), 0);
        c.custom_width = AttributeBool(a.Get("customWidth"), false);
        c.hidden = AttributeBool(a.Get("hidden"), false);
        if (const char* s = a.Get("style")) {
            c.style = static_cast<int>(AttributeLong(s, 0));
            c.has_style = true;
        }
        c.outline_level = static_cast<int>(AttributeLong(a.Get("outlineLevel"), 0));
        c.collapsed = AttributeBool(a.Get("collapsed"), false);
        c.best_fit = AttributeBool(a.Get("bestFit"), false);
        sheet_.columns.push_back(c);
    }

    void ReadView(const XmlAttributes& a) {
        SheetView v;
        v.workbook_view = static_cast<int>(AttributeLong(a.Get("workbookViewId"), 0));
        v.tab_selected = AttributeBool(a.Get("tabSelected"), false);
        v.zoom = static_cast<int>(AttributeLong(a.Get("zoomScale"), 100));
        v.zoom_normal = static_cast<int>(AttributeLong(a.Get("zoomScaleNormal"), 0));
        v.view = a.Value("view");
        v.show_grid = AttributeBool(a.Get("showGridLines"), true);
        v.show_headers = AttributeBool(a.Get("showRowColHeaders"), true);
        v.show_zeros = AttributeBool(a.Get("showZeros"), true);
        v.show_formulas = AttributeBool(a.Get("showFormulas"), false);
        v.right_to_left = AttributeBool(a.Get("rightToLeft"), false);
        if (const char* t = a.Get("topLeftCell")) v.top_left = ParseCellRef(t);
        sheet_.views.push_back(std::move(v));
    }

    void ReadPane(const XmlAttributes& a) {
        Pane p;
        p.x_split = AttributeDouble(a.Get("xSplit"), 0);
        p.y_split = AttributeDouble(a.Get("ySplit"), 0);
        if (const char* t = a.Get("topLeftCell")) p.top_left = ParseCellRef(t);
        p.active_pane = a.Value("activePane");
        p.state = a.Value("state", "split");
        sheet_.views.back().pane = std::move(p);
    }

    void ReadSelection(const XmlAttributes& a) {
        Selection s;
        s.pane = a.Value("pane");
        if (s.pane == "topLeft") s.pane.clear();  // the default pane, which writers may or may not name
        if (const char* c = a.Get("activeCell")) s.active_cell = ParseCellRef(c);
        s.ranges = ParseRangeList(a.Value("sqref"));
        sheet_.views.back().selections.push_back(std::move(s));
    }

    void ReadRule(const XmlAttributes& a) {
        ConditionalRule r;
        r.type = a.Value("type");
        r.op = a.Value("operator");
        if (const char* d = a.Get("dxfId")) r.dxf = static_cast<int>(AttributeLong(d, 0));
        r.priority = static_cast<int>(AttributeLong(a.Get("priority"), 1));
        r.stop_if_true = AttributeBool(a.Get("stopIfTrue"), false);
        r.other_attributes = AttributesText(a, {"type", "operator", "dxfId", "priority", "stopIfTrue"});
        sheet_.conditional_formats.back().rules.push_back(std::move(r));
        in_rule_ = true;
    }

    struct SharedMaster {
        std::string text;
        long row = 0;
        long column = 0;
    };

    XmlParser& parser_;
    std::uint64_t part_size_;
    std::string part_;
    const std::vector<SharedString>& strings_;
    Worksheet& sheet_;
    std::vector<std::string>& warnings_;
    SheetSink* sink_;
    bool handed_over_ = false;
    int warned_ = 0;

    int depth_ = 0;
    int keep_depth_ = 0;
    std::size_t keep_start_ = 0;
    bool in_data_ = false;
    bool in_rule_ = false;
    bool in_inline_ = false;  // inside a cell's inline string (<is>)
    RichStringReader inline_;
    SharedString inline_item_;
    bool has_inline_ = false;

    long row_ = 0;
    long column_ = 0;
    long cell_row_ = 0;
    long cell_column_ = 0;
    int cell_style_ = 0;
    int cell_metadata_ = 0;
    char cell_type_ = 'n';
    std::string value_text_;
    bool has_value_ = false;
    bool has_formula_ = false;
    char formula_type_ = 'n';
    long shared_index_ = -1;
    std::string formula_ref_;
    std::string formula_text_;
    std::map<long, SharedMaster> shared_;
    std::map<long, int> rich_of_shared_;
};

}  // namespace

namespace {

SheetPartLinks ReadSheetOnce(const PartPieces& xml, const std::string& part_name,
                             const std::vector<SharedString>& strings, bool date1904, Worksheet& sheet,
                             std::vector<std::string>& warnings, SheetSink* sink) {
    XmlParser parser(part_name);
    SheetHandler handler(parser, xml.size, part_name, strings, sheet, warnings, sink);
    handler.date1904 = date1904;
    parser.Parse(xml.open(), handler);
    if (handler.unsorted) {
        std::stable_sort(sheet.cells.begin(), sheet.cells.end(), [](const Cell& a, const Cell& b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        // A cell written twice: the later one counts.
        std::vector<Cell> unique;
        unique.reserve(sheet.cells.size());
        for (auto& c : sheet.cells) {
            if (!unique.empty() && unique.back().row == c.row && unique.back().column == c.column)
                unique.back() = std::move(c);
            else
                unique.push_back(std::move(c));
        }
        sheet.cells = std::move(unique);
        std::stable_sort(sheet.rows.begin(), sheet.rows.end(),
                         [](const RowInfo& a, const RowInfo& b) { return a.row < b.row; });
    }
    std::stable_sort(sheet.columns.begin(), sheet.columns.end(),
                     [](const ColumnInfo& a, const ColumnInfo& b) { return a.first < b.first; });
    if (sink) {
        handler.HandOver();
        // The batch lists are the sheet's no longer; their memory goes back.
        std::vector<Cell>().swap(sheet.cells);
        std::vector<Formula>().swap(sheet.formulas);
        std::vector<RichString>().swap(sheet.rich_texts);
    }
    return handler.links;
}

}  // namespace

SheetPartLinks ReadSheetPart(const PartPieces& xml, const std::string& part_name,
                             const std::vector<SharedString>& strings, bool date1904, Worksheet& sheet,
                             std::vector<std::string>& warnings, SheetSink* sink) {
    std::size_t warnings_before = warnings.size();
    try {
        return ReadSheetOnce(xml, part_name, strings, date1904, sheet, warnings, sink);
    } catch (const CellsOutOfOrder&) {
    }
    // Read again from the start, every cell collected before any is handed over, so that they can be sorted.
    sink->DiscardCells();
    warnings.resize(warnings_before);
    Worksheet fresh;
    fresh.name = std::move(sheet.name);
    fresh.state = std::move(sheet.state);
    sheet = std::move(fresh);
    SheetPartLinks links = ReadSheetOnce(xml, part_name, strings, date1904, sheet, warnings, nullptr);
    sink->TakeCells(sheet);
    std::vector<Cell>().swap(sheet.cells);
    std::vector<Formula>().swap(sheet.formulas);
    std::vector<RichString>().swap(sheet.rich_texts);
    return links;
}

}  // namespace sim::io
