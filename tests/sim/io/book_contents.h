// What a workbook file holds, with format indexes resolved to the formats themselves, so that two files written
// by different writers (or the same book before and after a save) can be compared part by part.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "sim/io/document.h"
#include "sim/io/style_bridge.h"

// Readable failure messages for the parts compared.
namespace host {
inline void PrintTo(const Value& v, std::ostream* os) {
    if (v.IsEmpty())
        *os << "(empty)";
    else if (v.IsText())
        *os << '"' << v.Text() << '"';
    else
        *os << v.ToDisplayText();
}
}  // namespace host

namespace sim::io {
inline void PrintTo(const TextRun& r, std::ostream* os) {
    *os << "run \"" << r.text << "\"" << (r.font ? " with font " + r.font->name + (r.font->bold ? " bold" : "") : "");
}
inline void PrintTo(const RichString& r, std::ostream* os) {
    *os << "{";
    for (const auto& run : r.runs) PrintTo(run, os), *os << ", ";
    *os << "phonetic " << r.phonetic << "}";
}
inline void PrintTo(const Comment& c, std::ostream* os) {
    *os << FormatCellRef({c.row, c.column}) << " by " << c.author << ": " << c.text << " (" << c.runs.size()
        << " runs, visible " << c.visible << ", anchor " << c.anchor.size() << ", box " << c.box_xml << ")";
}
inline void PrintTo(const RowInfo& r, std::ostream* os) {
    *os << "row " << r.row << " height " << r.height << (r.custom_height ? " custom" : "")
        << (r.hidden ? " hidden" : "") << " level " << r.outline_level << (r.collapsed ? " collapsed" : "")
        << (r.custom_format ? " formatted" : "");
}
inline void PrintTo(const ColumnInfo& c, std::ostream* os) {
    *os << "columns " << c.first << "-" << c.last << " width " << c.width << (c.custom_width ? " custom" : "")
        << (c.hidden ? " hidden" : "") << " level " << c.outline_level << (c.best_fit ? " best fit" : "")
        << (c.has_style ? " formatted" : "");
}
inline void PrintTo(const Selection& s, std::ostream* os) {
    *os << "selection in " << s.pane << " at " << (s.active_cell ? FormatCellRef(*s.active_cell) : "-") << " of "
        << FormatRangeList(s.ranges);
}
inline void PrintTo(const DefinedName& n, std::ostream* os) {
    *os << n.name << (n.local_sheet ? "@" + std::to_string(*n.local_sheet) : "") << " = " << n.refers_to;
}
}  // namespace sim::io

namespace io_test {

// A cell format as it shows: every part resolved, and the named style it derives from by name.
struct ResolvedFormat {
    std::string number_format;
    sim::io::Font font;
    sim::io::Fill fill;
    sim::io::Border border;
    sim::io::Alignment alignment;
    bool locked = true;
    bool hidden = false;
    bool quote_prefix = false;
    std::string named_style;
    bool operator==(const ResolvedFormat&) const = default;
};

inline ResolvedFormat Resolve(const sim::io::Document& doc, int xf_index) {
    const auto& st = doc.styles;
    ResolvedFormat r;
    if (xf_index < 0 || static_cast<std::size_t>(xf_index) >= st.cell_xfs.size()) return r;
    const auto& xf = st.cell_xfs[xf_index];
    r.number_format = sim::io::NumberFormatText(xf.num_fmt_id, st.number_formats);
    if (static_cast<std::size_t>(xf.font) < st.fonts.size()) r.font = st.fonts[xf.font];
    if (static_cast<std::size_t>(xf.fill) < st.fills.size()) r.fill = st.fills[xf.fill];
    if (static_cast<std::size_t>(xf.border) < st.borders.size()) r.border = st.borders[xf.border];
    r.alignment = xf.alignment;
    r.locked = xf.locked;
    r.hidden = xf.hidden;
    r.quote_prefix = xf.quote_prefix;
    for (const auto& s : st.named_styles)
        if (s.xf == xf.style_xf) r.named_style = s.name;
    return r;
}

struct CellContents {
    host::Value value;
    std::string formula;
    std::optional<sim::io::RangeRef> array;
    bool dynamic = false;
    ResolvedFormat format;
    sim::io::RichString rich;
    bool operator==(const CellContents&) const = default;
};

using CellKey = std::pair<long, long>;

inline std::map<CellKey, CellContents> CellsOf(const sim::io::Document& doc, const sim::io::Worksheet& s) {
    std::map<CellKey, CellContents> out;
    for (const auto& c : s.cells) {
        CellContents cc;
        cc.value = c.value;
        if (c.formula >= 0) {
            const auto& f = s.formulas[c.formula];
            cc.formula = f.text;
            cc.array = f.array_range;
            cc.dynamic = f.cell_metadata != 0;
        }
        cc.format = Resolve(doc, c.style);
        if (c.rich_text >= 0) cc.rich = s.rich_texts[c.rich_text];
        out[{c.row, c.column}] = cc;
    }
    return out;
}

// A conditional format rule with its ranges and its differential format, in the sheet's priority order.
struct RuleContents {
    std::vector<sim::io::RangeRef> ranges;
    std::string type, op;
    std::vector<std::string> formulas;
    bool stop_if_true = false;
    std::string other_attributes, extra_xml;
    std::optional<sim::io::DifferentialFormat> format;
    bool operator==(const RuleContents&) const = default;
};

inline std::vector<RuleContents> RulesOf(const sim::io::Document& doc, const sim::io::Worksheet& s) {
    std::vector<std::pair<int, RuleContents>> rules;
    for (const auto& cf : s.conditional_formats)
        for (const auto& r : cf.rules) {
            RuleContents rc{cf.ranges, r.type, r.op, r.formulas, r.stop_if_true, r.other_attributes, r.extra_xml, {}};
            if (r.dxf && static_cast<std::size_t>(*r.dxf) < doc.styles.dxfs.size()) rc.format = doc.styles.dxfs[*r.dxf];
            rules.emplace_back(r.priority, rc);
        }
    std::stable_sort(rules.begin(), rules.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<RuleContents> out;
    for (auto& [p, r] : rules) out.push_back(std::move(r));
    return out;
}

inline const sim::io::Worksheet* SheetNamed(const sim::io::Document& doc, const std::string& name) {
    for (const auto& s : doc.sheets)
        if (s.name == name) return &s;
    return nullptr;
}

inline void PrintTo(const RuleContents& r, std::ostream* os) {
    *os << r.type << " " << r.op << " on " << sim::io::FormatRangeList(r.ranges) << " [";
    for (const auto& f : r.formulas) *os << f << ";";
    *os << "]" << (r.stop_if_true ? " stop" : "") << r.other_attributes << " " << r.extra_xml
        << (r.format ? " with format" : "");
}

// A column formatted with the default format is a column without a format.
inline sim::io::ColumnInfo Plain(const sim::io::Document& doc, sim::io::ColumnInfo c) {
    if (c.has_style && Resolve(doc, c.style) == Resolve(doc, 0)) c.has_style = false;
    c.style = 0;
    return c;
}

// Expects the second document to hold what the first holds: cells, formulas, formats, sizes, rules, names,
// views and the parts kept for other readers, results of 3-D references and of references into other books
// included. Results of formulas the first file gave no result for, and of array formulas, are the host's to
// compute.
inline void ExpectSameBook(const sim::io::Document& before, const sim::io::Document& after) {
    ASSERT_EQ(before.sheets.size(), after.sheets.size());
    for (const auto& a : before.sheets) {
        SCOPED_TRACE("sheet " + a.name);
        const sim::io::Worksheet* b = SheetNamed(after, a.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a.state, b->state);
        auto ca = CellsOf(before, a), cb = CellsOf(after, *b);
        EXPECT_EQ(ca.size(), cb.size());
        // The cells of an array formula's block take their results from the engine: a writer may give them
        // placeholders (xlsxwriter writes 0).
        std::vector<sim::io::RangeRef> blocks;
        for (const auto& [key, cell] : ca)
            if (cell.array) blocks.push_back(*cell.array);
        auto in_block = [&](const CellKey& k) {
            return std::any_of(blocks.begin(), blocks.end(), [&](const sim::io::RangeRef& r) {
                return k.first >= r.first.row && k.first <= r.last.row && k.second >= r.first.column &&
                       k.second <= r.last.column;
            });
        };
        for (const auto& [key, cell] : ca) {
            SCOPED_TRACE(sim::io::FormatCellRef({key.first, key.second}));
            auto it = cb.find(key);
            ASSERT_NE(it, cb.end());
            bool result_given = !(cell.value.IsEmpty() && !cell.formula.empty()) && !in_block(key);
            if (result_given) {
                EXPECT_EQ(cell.value, it->second.value);
            }
            EXPECT_EQ(cell.formula, it->second.formula);
            EXPECT_EQ(cell.array, it->second.array);
            EXPECT_EQ(cell.dynamic, it->second.dynamic);
            EXPECT_TRUE(cell.format == it->second.format) << "format of the cell changed";
            EXPECT_EQ(cell.rich, it->second.rich);
        }
        EXPECT_EQ(a.default_row_height, b->default_row_height);
        EXPECT_EQ(a.custom_height, b->custom_height);
        EXPECT_EQ(a.default_column_width, b->default_column_width);
        ASSERT_EQ(a.rows.size(), b->rows.size());
        for (std::size_t i = 0; i < a.rows.size(); ++i) {
            auto x = a.rows[i], y = b->rows[i];
            EXPECT_TRUE(Resolve(before, x.style) == Resolve(after, y.style)) << "format of row " << x.row;
            x.style = y.style = 0;
            EXPECT_EQ(x, y);
        }
        ASSERT_EQ(a.columns.size(), b->columns.size());
        for (std::size_t i = 0; i < a.columns.size(); ++i) {
            EXPECT_TRUE(Resolve(before, a.columns[i].style) == Resolve(after, b->columns[i].style))
                << "format of column " << a.columns[i].first;
            EXPECT_EQ(Plain(before, a.columns[i]), Plain(after, b->columns[i]));
        }
        EXPECT_EQ(a.merged, b->merged);
        ASSERT_EQ(a.comments.size(), b->comments.size());
        for (std::size_t i = 0; i < a.comments.size(); ++i) {
            auto x = a.comments[i], y = b->comments[i];
            if (x.anchor.empty()) y.anchor.clear();  // a box the file did not place gets the host's place
            EXPECT_EQ(x, y);
        }
        EXPECT_EQ(a.comment_drawing_shapes, b->comment_drawing_shapes);
        EXPECT_EQ(RulesOf(before, a), RulesOf(after, *b));
        ASSERT_EQ(a.views.size(), b->views.size());
        for (std::size_t i = 0; i < a.views.size(); ++i) {
            EXPECT_EQ(a.views[i].pane, b->views[i].pane);
            EXPECT_EQ(a.views[i].selections, b->views[i].selections);
            EXPECT_EQ(a.views[i].zoom, b->views[i].zoom);
            EXPECT_EQ(a.views[i].top_left, b->views[i].top_left);
        }
        std::vector<std::string> kept_a, kept_b;
        for (const auto& k : a.kept) kept_a.push_back(k.xml);
        for (const auto& k : b->kept) kept_b.push_back(k.xml);
        EXPECT_EQ(kept_a, kept_b);
    }
    EXPECT_EQ(before.names, after.names);
    std::vector<std::string> named_a, named_b;
    for (const auto& s : before.styles.named_styles) named_a.push_back(s.name);
    for (const auto& s : after.styles.named_styles) named_b.push_back(s.name);
    EXPECT_EQ(named_a, named_b);
    EXPECT_TRUE(Resolve(before, 0) == Resolve(after, 0)) << "the default format changed";
    std::vector<std::string> book_kept_a, book_kept_b;
    for (const auto& k : before.workbook_kept) book_kept_a.push_back(k.xml);
    for (const auto& k : after.workbook_kept) book_kept_b.push_back(k.xml);
    EXPECT_EQ(book_kept_a, book_kept_b);
    for (const auto& [name, part] : before.parts) {
        if (name.find("/docProps/") == 0) continue;
        auto it = after.parts.find(name);
        ASSERT_NE(it, after.parts.end()) << name;
        EXPECT_EQ(part.bytes, it->second.bytes) << name;
    }
}

}  // namespace io_test
