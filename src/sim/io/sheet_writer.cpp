#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>

#include "sim/io/package_writers.h"
#include "sim/io/xml_writer.h"
#include "sim/io/xstring.h"

namespace sim::io {

namespace {

// The order of a worksheet's elements that the format prescribes.
int Rank(std::string_view n) {
    static const char* const kOrder[] = {
        "sheetPr",       "dimension",   "sheetViews",  "sheetFormatPr",  "cols",           "sheetData",
        "sheetCalcPr",   "sheetProtection", "protectedRanges", "scenarios", "autoFilter",  "sortState",
        "dataConsolidate", "customSheetViews", "mergeCells", "phoneticPr", "conditionalFormatting",
        "dataValidations", "hyperlinks", "printOptions", "pageMargins",  "pageSetup",      "headerFooter",
        "rowBreaks",     "colBreaks",   "customProperties", "cellWatches", "ignoredErrors", "smartTags",
        "drawing",       "legacyDrawing", "legacyDrawingHF", "drawingHF", "picture",       "oleObjects",
        "controls",      "webPublishItems", "tableParts", "extLst"};
    for (int i = 0; i < static_cast<int>(std::size(kOrder)); ++i)
        if (n == kOrder[i]) return i;
    return -1;
}

void AppendLong(std::string& out, long long v) {
    char buf[24];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, p);
}

class SheetWriter {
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

    void StartRow(std::string& out, long row, const RowInfo* info) {
        out += "<row r=\"";
        AppendLong(out, row);
        out += '"';
        if (info) {
            if (info->custom_format) {
                out += " s=\"";
                AppendLong(out, info->style);
                out += "\" customFormat=\"1\"";
            }
            if (info->height > 0) {
                out += " ht=\"";
                AppendNumber(out, info->height);
                out += '"';
                if (info->custom_height) out += " customHeight=\"1\"";
            }
            if (info->hidden) out += " hidden=\"1\"";
            if (info->outline_level) {
                out += " outlineLevel=\"";
                AppendLong(out, info->outline_level);
                out += '"';
            }
            if (info->collapsed) out += " collapsed=\"1\"";
        }
    }

    const Formula* FormulaOf(const Cell& c) const {
        return c.formula >= 0 && static_cast<std::size_t>(c.formula) < s_.formulas.size()
                   ? &s_.formulas[static_cast<std::size_t>(c.formula)]
                   : nullptr;
    }

    void WriteCell(std::string& out, const Cell& c, const Formula* f) {
        out += "<c r=\"";
        AppendCellRef(out, c.row, c.column);
        out += '"';
        if (c.style) {
            out += " s=\"";
            AppendLong(out, c.style);
            out += '"';
        }
        const host::Value& v = c.value;
        if (f && f->array_range && f->cell_metadata > 0) {
            out += " cm=\"";
            AppendLong(out, f->cell_metadata);
            out += '"';
        }
        if (v.IsText()) out += f ? " t=\"str\"" : " t=\"s\"";
        else if (v.IsLogical()) out += " t=\"b\"";
        else if (v.IsError()) out += " t=\"e\"";
        if (!f && v.IsEmpty()) {
            out += "/>";
            return;
        }
        out += '>';
        if (f) {
            if (f->array_range) {
                out += "<f t=\"array\" ref=\"";
                out += FormatRangeRef(*f->array_range);
                out += "\">";
            } else {
                out += "<f>";
            }
            AppendEscapedText(out, f->text);
            out += "</f>";
        }
        if (v.IsNumber()) {
            out += "<v>";
            AppendNumber(out, v.Number());
            out += "</v>";
        } else if (v.IsText()) {
            out += "<v>";
            if (f) {
                AppendEscapedText(out, NeedsXstringEncoding(v.Text()) ? EncodeXstring(v.Text()) : v.Text());
            } else {
                bool rich = c.rich_text >= 0 && static_cast<std::size_t>(c.rich_text) < s_.rich_texts.size();
                AppendLong(out, rich ? strings_.AddRich(v.Text(), s_.rich_texts[static_cast<std::size_t>(c.rich_text)])
                                     : strings_.Add(v.Text()));
            }
            out += "</v>";
        } else if (v.IsLogical()) {
            out += v.Logical() ? "<v>1</v>" : "<v>0</v>";
        } else if (v.IsError()) {
            out += "<v>";
            out += host::ErrorText(v.Error());
            out += "</v>";
        }
        out += "</c>";
    }

    void Cells() {
        w_.Start("sheetData");
        w_.Raw("");
        std::string& out = w_.Buffer();
        if (s_.cell_source) {
            CellsFromSource(out);
            w_.End();
            return;
        }
        std::size_t ci = 0, ri = 0;
        const auto& cells = s_.cells;
        const auto& rows = s_.rows;
        while (ci < cells.size() || ri < rows.size()) {
            long row = ci < cells.size() ? cells[ci].row : kMaxRows + 1;
            if (ri < rows.size() && rows[ri].row <= row) row = rows[ri].row;
            const RowInfo* info = ri < rows.size() && rows[ri].row == row ? &rows[ri++] : nullptr;
            StartRow(out, row, info);
            if (ci < cells.size() && cells[ci].row == row) {
                out += '>';
                for (; ci < cells.size() && cells[ci].row == row; ++ci) WriteCell(out, cells[ci], FormulaOf(cells[ci]));
                out += "</row>";
            } else {
                out += "/>";
            }
            PassOn(out);
        }
        w_.End();
    }

    // The same rows as above, with the cells as the source hands them over: rows with settings of their own but
    // no cells are written between them as empty rows.
    void CellsFromSource(std::string& out) {
        const auto& rows = s_.rows;
        std::size_t ri = 0;
        long open_row = 0;
        auto rows_before = [&](long row) {
            for (; ri < rows.size() && rows[ri].row < row; ++ri) {
                StartRow(out, rows[ri].row, &rows[ri]);
                out += "/>";
            }
        };
        s_.cell_source->ForEach([&](const Cell& c, const Formula* f) {
            if (c.row != open_row) {
                if (open_row) out += "</row>";
                PassOn(out);
                rows_before(c.row);
                const RowInfo* info = ri < rows.size() && rows[ri].row == c.row ? &rows[ri++] : nullptr;
                StartRow(out, c.row, info);
                out += '>';
                open_row = c.row;
            }
            WriteCell(out, c, f);
        });
        if (open_row) out += "</row>";
        rows_before(kMaxRows + 1);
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
    void PassOn(std::string& out) {
        if (!put_ || out.size() < kPiece) return;
        (*put_)(out);
        out.clear();
    }

    static constexpr std::size_t kPiece = 1u << 20;
    const Worksheet& s_;
    SharedStringTable& strings_;
    const SheetPartLinksOut& links_;
    const std::function<void(std::string_view)>* put_;
    XmlWriter w_;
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
