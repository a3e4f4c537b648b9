#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>

#include "sim/io/package_writers.h"
#include "sim/io/xml_writer.h"
#include "sim/io/xstring.h"

namespace sim::io {

namespace {

// The order of a worksheet's elements that the format prescribes.
int Rank(std::string_view n) {
    static const char* const kOrder[] = {"sheetPr",
                                         "dimension",
                                         "sheetViews",
                                         "sheetFormatPr",
                                         "cols",
                                         "sheetData",
                                         "sheetCalcPr",
                                         "sheetProtection",
                                         "protectedRanges",
                                         "scenarios",
                                         "autoFilter",
                                         "sortState",
                                         "dataConsolidate",
                                         "customSheetViews",
                                         "mergeCells",
                                         "phoneticPr",
                                         "conditionalFormatting",
                                         "dataValidations",
                                         "hyperlinks",
                                         "printOptions",
                                         "pageMargins",
                                         "pageSetup",
                                         "headerFooter",
                                         "rowBreaks",
                                         "colBreaks",
                                         "customProperties",
                                         "cellWatches",
                                         "ignoredErrors",
                                         "smartTags",
                                         "drawing",
                                         "legacyDrawing",
                                         "legacyDrawingHF",
                                         "drawingHF",
                                         "picture",
                                         "oleObjects",
                                         "controls",
                                         "webPublishItems",
                                         "tableParts",
                                         "extLst"};
    for (int i = 0; i < static_cast<int>(std::size(kOrder)); ++i)
        if (n == kOrder[i]) return i;
    return -1;
}

// Column letters as host::reference::AppendColumnLetters makes them (up to 16).
char* PutColumn(char* at, long column) {
    if (column >= 1 && column <= 26) {
        *at = static_cast<char>('A' + column - 1);
        return at + 1;
    }
    char letters[16];
    int n = 0;
    while (column > 0 && n < 16) {
        letters[n++] = static_cast<char>('A' + (column - 1) % 26);
        column = (column - 1) / 26;
    }
    while (n > 0) *at++ = letters[--n];
    return at;
}

class SheetWriter final : CellSink {
public:
    SheetWriter(const Worksheet& sheet, SharedStringTable& strings, const SheetPartLinksOut& links,
                const std::function<void(std::string_view)>* put = nullptr)
        : s_(sheet), strings_(strings), links_(links), put_(put) {}

    std::string Write() {
        std::size_t cells = s_.cell_source ? s_.cell_source->Count() : s_.cells.size();
        w_.Buffer().reserve(put_ ? kPiece + (1u << 16) : cells * 40 + 4096);
        w_.Start("worksheet");
        w_.RootAttributes({{"xmlns", "http://schemas.openxmlformats.org/spreadsheetml/2006/main"},
                           {"xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"}},
                          s_.root_namespaces);
        // Kept markup goes in at its place in the prescribed order; markup of unknown kind stays after what
        // preceded it in the file.
        std::vector<std::pair<int, const KeptElement*>> kept;
        int last = Rank("oleObjects");
        for (const auto& k : s_.kept) {
            int r = Rank(k.name);
            if (r < 0) r = last;
            last = r;
            kept.emplace_back(r, &k);
        }
        std::stable_sort(kept.begin(), kept.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::size_t next = 0;
        auto flush_until = [&](int rank) {
            while (next < kept.size() && kept[next].first <= rank) w_.Raw(kept[next++].second->xml);
        };
        if (!s_.sheet_pr_xml.empty()) w_.Raw(s_.sheet_pr_xml);
        Dimension();
        Views();
        Format();
        Columns();
        flush_until(Rank("cols"));
        Cells();
        flush_until(Rank("sheetCalcPr"));
        Protection();
        flush_until(Rank("customSheetViews"));
        Merged();
        flush_until(Rank("phoneticPr"));
        ConditionalFormats();
        flush_until(Rank("smartTags"));
        if (!links_.drawing_id.empty()) {
            w_.Start("drawing");
            w_.Attribute("r:id", links_.drawing_id);
            w_.End();
        }
        flush_until(Rank("drawing"));
        if (!links_.legacy_drawing_id.empty()) {
            w_.Start("legacyDrawing");
            w_.Attribute("r:id", links_.legacy_drawing_id);
            w_.End();
        }
        flush_until(1000);
        w_.End();
        return w_.Take();
    }

private:
    void Dimension() {
        w_.Start("dimension");
        std::optional<RangeRef> bounds;
        if (s_.cell_source) {
            bounds = s_.cell_source->Bounds();
        } else if (!s_.cells.empty()) {
            long min_col = kMaxColumns, max_col = 1;
            for (const auto& c : s_.cells) {
                min_col = std::min(min_col, c.column);
                max_col = std::max(max_col, c.column);
            }
            bounds = RangeRef{{s_.cells.front().row, min_col}, {s_.cells.back().row, max_col}};
        }
        if (!bounds) {
            w_.Attribute("ref", "A1");
        } else {
            const RangeRef& r = *bounds;
            w_.Attribute("ref", FormatCellRef(r.first) + (r.first == r.last ? "" : ":" + FormatCellRef(r.last)));
        }
        w_.End();
    }

    void Views() {
        if (s_.views.empty()) return;  // the host shows a sheet without views with its defaults
        w_.Start("sheetViews");
        for (const auto& v : s_.views) {
            w_.Start("sheetView");
            if (v.tab_selected) w_.Attribute("tabSelected", "1");
            if (!v.show_formulas) {
            } else {
                w_.Attribute("showFormulas", "1");
            }
            if (!v.show_grid) w_.Attribute("showGridLines", "0");
            if (!v.show_headers) w_.Attribute("showRowColHeaders", "0");
            if (!v.show_zeros) w_.Attribute("showZeros", "0");
            if (v.right_to_left) w_.Attribute("rightToLeft", "1");
            if (!v.view.empty() && v.view != "normal") w_.Attribute("view", v.view);
            if (v.top_left) w_.Attribute("topLeftCell", FormatCellRef(*v.top_left));
            if (v.zoom != 100) w_.Attribute("zoomScale", static_cast<long>(v.zoom));
            if (v.zoom_normal) w_.Attribute("zoomScaleNormal", static_cast<long>(v.zoom_normal));
            w_.Attribute("workbookViewId", static_cast<long>(v.workbook_view));
            if (v.pane) {
                const Pane& p = *v.pane;
                w_.Start("pane");
                if (p.x_split) w_.Attribute("xSplit", p.x_split);
                if (p.y_split) w_.Attribute("ySplit", p.y_split);
                if (p.top_left) w_.Attribute("topLeftCell", FormatCellRef(*p.top_left));
                if (!p.active_pane.empty() && p.active_pane != "topLeft") w_.Attribute("activePane", p.active_pane);
                if (!p.state.empty() && p.state != "split") w_.Attribute("state", p.state);
                w_.End();
            }
            for (const auto& sel : v.selections) {
                w_.Start("selection");
                if (!sel.pane.empty() && sel.pane != "topLeft") w_.Attribute("pane", sel.pane);
                if (sel.active_cell) w_.Attribute("activeCell", FormatCellRef(*sel.active_cell));
                if (!sel.ranges.empty()) w_.Attribute("sqref", FormatRangeList(sel.ranges));
                w_.End();
            }
            w_.End();
        }
        w_.End();
    }

    void Format() {
        w_.Start("sheetFormatPr");
        if (s_.base_column_width != 8) w_.Attribute("baseColWidth", s_.base_column_width);
        if (s_.default_column_width) w_.Attribute("defaultColWidth", *s_.default_column_width);
        w_.Attribute("defaultRowHeight", s_.default_row_height);
        if (s_.custom_height) w_.Attribute("customHeight", "1");
        int row_levels = 0, column_levels = 0;
        for (const auto& r : s_.rows) row_levels = std::max(row_levels, r.outline_level);
        for (const auto& c : s_.columns) column_levels = std::max(column_levels, c.outline_level);
        if (row_levels) w_.Attribute("outlineLevelRow", static_cast<long>(row_levels));
        if (column_levels) w_.Attribute("outlineLevelCol", static_cast<long>(column_levels));
        w_.Buffer() += s_.format_attributes;
        w_.End();
    }

    void Columns() {
        if (s_.columns.empty()) return;
        w_.Start("cols");
        for (const auto& c : s_.columns) {
            w_.Start("col");
            w_.Attribute("min", c.first);
            w_.Attribute("max", c.last);
            double width = c.width > 0 || c.hidden ? c.width : s_.default_column_width.value_or(9.140625);
            w_.Attribute("width", width);
            if (c.has_style) w_.Attribute("style", static_cast<long>(c.style));
            if (c.hidden) w_.Attribute("hidden", "1");
            if (c.best_fit) w_.Attribute("bestFit", "1");
            if (c.custom_width) w_.Attribute("customWidth", "1");
            if (c.outline_level) w_.Attribute("outlineLevel", static_cast<long>(c.outline_level));
            if (c.collapsed) w_.Attribute("collapsed", "1");
            w_.End();
        }
        w_.End();
    }

    // Opens <row>, and keeps the row's number as text for the references of its cells.
    void StartRow(long row, const RowInfo* info) {
        row_digits_ = static_cast<std::size_t>(WriteInteger(row_text_, row) - row_text_);
        char* p = out_.Room(kRowRoom);
        p = PutLiteral(p, "<row r=\"");
        p = PutRowNumber(p);
        *p++ = '"';
        if (info) {
            if (info->custom_format) {
                p = PutLiteral(p, " s=\"");
                p = WriteInteger(p, info->style);
                p = PutLiteral(p, "\" customFormat=\"1\"");
            }
            if (info->height > 0) {
                p = PutLiteral(p, " ht=\"");
                p = WriteNumber(p, info->height);
                *p++ = '"';
                if (info->custom_height) p = PutLiteral(p, " customHeight=\"1\"");
            }
            if (info->hidden) p = PutLiteral(p, " hidden=\"1\"");
            if (info->outline_level) {
                p = PutLiteral(p, " outlineLevel=\"");
                p = WriteInteger(p, info->outline_level);
                *p++ = '"';
            }
            if (info->collapsed) p = PutLiteral(p, " collapsed=\"1\"");
        }
        out_.Commit(p);
    }

    // The number of the row StartRow opened, with a copy of fixed size (the room covers what it overwrites).
    char* PutRowNumber(char* at) const {
        std::memcpy(at, row_text_, sizeof row_text_);
        return at + row_digits_;
    }

    const Formula* FormulaOf(const Cell& c) const {
        return c.formula >= 0 && static_cast<std::size_t>(c.formula) < s_.formulas.size()
                   ? &s_.formulas[static_cast<std::size_t>(c.formula)]
                   : nullptr;
    }

    // One cell of the row StartRow opened last.
    void WriteCell(long column, int style, const host::Value& v, const Formula* f, int rich_text) {
        char* p = out_.Room(kCellRoom);
        p = PutLiteral(p, "<c r=\"");
        p = PutColumn(p, column);
        p = PutRowNumber(p);
        *p++ = '"';
        if (style) {
            p = PutLiteral(p, " s=\"");
            p = WriteInteger(p, style);
            *p++ = '"';
        }
        if (f && f->array_range && f->cell_metadata > 0) {
            p = PutLiteral(p, " cm=\"");
            p = WriteInteger(p, f->cell_metadata);
            *p++ = '"';
        }
        if (v.IsText())
            p = f ? PutLiteral(p, " t=\"str\"") : PutLiteral(p, " t=\"s\"");
        else if (v.IsLogical())
            p = PutLiteral(p, " t=\"b\"");
        else if (v.IsError())
            p = PutLiteral(p, " t=\"e\"");
        if (!f && v.IsEmpty()) {
            out_.Commit(PutLiteral(p, "/>"));
            return;
        }
        *p++ = '>';
        if (f) {
            out_.Commit(p);
            FormulaMarkup(*f);
            p = out_.Room(kCellRoom);
        }
        if (v.IsNumber()) {
            p = PutLiteral(p, "<v>");
            p = WriteNumber(p, v.Number());
            p = PutLiteral(p, "</v>");
        } else if (v.IsText()) {
            if (f) {
                out_.Commit(PutLiteral(p, "<v>"));
                text_.clear();
                AppendEscapedText(text_, NeedsXstringEncoding(v.Text()) ? EncodeXstring(v.Text()) : v.Text());
                out_.Append(text_);
                p = out_.Room(kCellRoom);
            } else {
                bool rich = rich_text >= 0 && static_cast<std::size_t>(rich_text) < s_.rich_texts.size();
                int index = rich ? strings_.AddRich(v.Text(), s_.rich_texts[static_cast<std::size_t>(rich_text)])
                                 : strings_.Add(v.Text());
                p = WriteInteger(PutLiteral(p, "<v>"), index);
            }
            p = PutLiteral(p, "</v>");
        } else if (v.IsLogical()) {
            p = v.Logical() ? PutLiteral(p, "<v>1</v>") : PutLiteral(p, "<v>0</v>");
        } else if (v.IsError()) {
            out_.Commit(PutLiteral(p, "<v>"));
            out_.Append(host::ErrorText(v.Error()));
            p = PutLiteral(out_.Room(kCellRoom), "</v>");
        }
        out_.Commit(PutLiteral(p, "</c>"));
    }

    void FormulaMarkup(const Formula& f) {
        text_.clear();
        if (f.array_range) {
            text_ += "<f t=\"array\" ref=\"";
            text_ += FormatRangeRef(*f.array_range);
            text_ += "\">";
        } else {
            text_ += "<f>";
        }
        AppendEscapedText(text_, f.text);
        text_ += "</f>";
        out_.Append(text_);
    }

    void Cells() {
        w_.Start("sheetData");
        w_.Raw("");
        out_.Open(w_.Buffer());
        if (s_.cell_source)
            s_.cell_source->ForEach(*this);
        else
            StoredCells();
        if (open_row_ != kNoRow) out_.Append("</row>");
        RowsBefore(kMaxRows + 1);
        out_.Close();
        w_.End();
    }

    void StoredCells() {
        for (const Cell& c : s_.cells) Take(c.row, c.column, c.style, c.value, FormulaOf(c), c.rich_text);
    }

    // The cells in row order, as the source or StoredCells hands them over: rows with settings of their own but no
    // cells are written between them as empty rows.
    void Take(long row, long column, int style, const host::Value& value, const Formula* formula,
              int rich_text) override {
        if (row != open_row_) {
            if (open_row_ != kNoRow) out_.Append("</row>");
            PassOn();
            RowsBefore(row);
            const auto& rows = s_.rows;
            const RowInfo* info = ri_ < rows.size() && rows[ri_].row == row ? &rows[ri_++] : nullptr;
            StartRow(row, info);
            out_.Append(">");
            open_row_ = row;
        }
        WriteCell(column, style, value, formula, rich_text);
    }

    void RowsBefore(long row) {
        const auto& rows = s_.rows;
        for (; ri_ < rows.size() && rows[ri_].row < row; ++ri_) {
            StartRow(rows[ri_].row, &rows[ri_]);
            out_.Append("/>");
            PassOn();
        }
    }

    void Protection() {
        const SheetProtection& p = s_.protection;
        if (!p.sheet && p.attributes.empty()) return;
        w_.Start("sheetProtection");
        for (const auto& [name, value] : p.attributes) w_.Attribute(name, value);
        if (p.sheet) w_.Attribute("sheet", "1");
        if (p.objects) w_.Attribute("objects", "1");
        if (p.scenarios) w_.Attribute("scenarios", "1");
        w_.End();
    }

    void Merged() {
        if (s_.merged.empty()) return;
        w_.Start("mergeCells");
        w_.Attribute("count", static_cast<long long>(s_.merged.size()));
        for (const auto& m : s_.merged) {
            w_.Start("mergeCell");
            w_.Attribute("ref", FormatCellRef(m.first) + ":" + FormatCellRef(m.last));
            w_.End();
        }
        w_.End();
    }

    void ConditionalFormats() {
        for (const auto& cf : s_.conditional_formats) {
            if (cf.ranges.empty() || cf.rules.empty()) continue;
            w_.Start("conditionalFormatting");
            w_.Attribute("sqref", FormatRangeList(cf.ranges));
            for (const auto& r : cf.rules) {
                w_.Start("cfRule");
                w_.Attribute("type", r.type);
                if (r.dxf) w_.Attribute("dxfId", static_cast<long>(*r.dxf));
                w_.Attribute("priority", static_cast<long>(r.priority));
                if (r.stop_if_true) w_.Attribute("stopIfTrue", "1");
                if (!r.op.empty()) w_.Attribute("operator", r.op);
                if (!r.other_attributes.empty()) w_.Buffer() += r.other_attributes;
                for (const auto& f : r.formulas) w_.Leaf("formula", f);
                if (!r.extra_xml.empty()) w_.Raw(r.extra_xml);
                w_.End();
            }
            w_.End();
        }
    }

    // Written a piece at a time, the markup so far goes on once a piece is full (between rows, where no start
    // tag is left open).
    void PassOn() {
        if (!put_ || out_.Size() < kPiece) return;
        (*put_)(out_.Text());
        out_.Clear();
    }

    static constexpr std::size_t kPiece = 1u << 20;
    // Room a row's start tag or a cell's markup takes at most, apart from texts of any length (written with
    // their own room): numbers up to 24 characters, the reference, the attributes and a fixed copy of the row.
    static constexpr std::size_t kRowRoom = 256;
    static constexpr std::size_t kCellRoom = 192;
    const Worksheet& s_;
    SharedStringTable& strings_;
    const SheetPartLinksOut& links_;
    const std::function<void(std::string_view)>* put_;
    XmlWriter w_;
    MarkupOut out_;
    std::string text_;        // markup of a cell's formula or text, escaped before it goes in
    char row_text_[24] = {};  // the open row's number
    std::size_t row_digits_ = 0;
    static constexpr long kNoRow = std::numeric_limits<long>::min();
    long open_row_ = kNoRow;  // the row Take has open
    std::size_t ri_ = 0;      // the next of the sheet's RowInfo
};

}  // namespace

std::string WriteSheetPart(const Worksheet& sheet, SharedStringTable& strings, const SheetPartLinksOut& links) {
    return SheetWriter(sheet, strings, links).Write();
}

void WriteSheetPart(const Worksheet& sheet, SharedStringTable& strings, const SheetPartLinksOut& links,
                    const std::function<void(std::string_view)>& put) {
    std::string rest = SheetWriter(sheet, strings, links, &put).Write();
    if (!rest.empty()) put(rest);
}

}  // namespace sim::io
