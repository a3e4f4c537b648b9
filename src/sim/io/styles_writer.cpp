#include "sim/io/package_writers.h"
#include "sim/io/style_xml.h"
#include "sim/io/xml_writer.h"

namespace sim::io {

namespace {

bool HasAlignment(const Alignment& a) { return a != Alignment{}; }

void WriteXf(XmlWriter& w, const CellFormat& f, const CellFormat* base) {
    w.Start("xf");
    w.Attribute("numFmtId", static_cast<long>(f.num_fmt_id));
    w.Attribute("fontId", static_cast<long>(f.font));
    w.Attribute("fillId", static_cast<long>(f.fill));
    w.Attribute("borderId", static_cast<long>(f.border));
    if (base) w.Attribute("xfId", static_cast<long>(f.style_xf));
    // A cell format applies each part that it sets apart from its named style.
    auto apply = [&](const char* name, bool flag, bool differs) {
        if (flag || (base && differs)) w.Attribute(name, "1");
    };
    bool protection = !f.locked || f.hidden;
    apply("applyNumberFormat", f.apply_number, base && f.num_fmt_id != base->num_fmt_id);
    apply("applyFont", f.apply_font, base && f.font != base->font);
    apply("applyFill", f.apply_fill, base && f.fill != base->fill);
    apply("applyBorder", f.apply_border, base && f.border != base->border);
    apply("applyAlignment", f.apply_alignment, base && f.alignment != base->alignment);
    apply("applyProtection", f.apply_protection, base && (f.locked != base->locked || f.hidden != base->hidden));
    if (f.quote_prefix) w.Attribute("quotePrefix", "1");
    if (HasAlignment(f.alignment)) {
        const Alignment& a = f.alignment;
        w.Start("alignment");
        if (!a.horizontal.empty()) w.Attribute("horizontal", a.horizontal);
        if (!a.vertical.empty()) w.Attribute("vertical", a.vertical);
        if (a.rotation) w.Attribute("textRotation", static_cast<long>(a.rotation));
        if (a.wrap) w.Attribute("wrapText", "1");
        if (a.indent) w.Attribute("indent", static_cast<long>(a.indent));
        if (a.shrink) w.Attribute("shrinkToFit", "1");
        if (a.reading_order) w.Attribute("readingOrder", static_cast<long>(a.reading_order));
        w.End();
    }
    if (protection) {
        w.Start("protection");
        if (!f.locked) w.Attribute("locked", "0");
        if (f.hidden) w.Attribute("hidden", "1");
        w.End();
    }
    w.End();
}

bool ContainsElement(const std::string& xml, const char* name) {
    return xml.find(std::string("<") + name) != std::string::npos ||
           xml.find(std::string(":") + name + " ") != std::string::npos ||
           xml.find(std::string(":") + name + ">") != std::string::npos;
}

}  // namespace

std::string WriteStyles(const StyleTable& t) {
    XmlWriter w;
    w.Start("styleSheet");
    w.RootAttributes({{"xmlns", "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}}, t.root_attributes);
    if (!t.number_formats.empty()) {
        w.Start("numFmts");
        w.Attribute("count", static_cast<long long>(t.number_formats.size()));
        for (const auto& [id, code] : t.number_formats) {
            w.Start("numFmt");
            w.Attribute("numFmtId", static_cast<long>(id));
            w.Attribute("formatCode", code);
            w.End();
        }
        w.End();
    }
    w.Start("fonts");
    w.Attribute("count", static_cast<long long>(t.fonts.size()));
    for (const auto& f : t.fonts) WriteFont(w, f);
    w.End();
    w.Start("fills");
    w.Attribute("count", static_cast<long long>(t.fills.size()));
    for (const auto& f : t.fills) WriteFill(w, f);
    w.End();
    w.Start("borders");
    w.Attribute("count", static_cast<long long>(t.borders.size()));
    for (const auto& b : t.borders) WriteBorder(w, b);
    w.End();
    w.Start("cellStyleXfs");
    w.Attribute("count", static_cast<long long>(t.style_xfs.size()));
    for (const auto& f : t.style_xfs) WriteXf(w, f, nullptr);
    w.End();
    w.Start("cellXfs");
    w.Attribute("count", static_cast<long long>(t.cell_xfs.size()));
    static const CellFormat kNoStyle;
    for (const auto& f : t.cell_xfs) {
        const CellFormat* base = f.style_xf >= 0 && static_cast<std::size_t>(f.style_xf) < t.style_xfs.size()
                                     ? &t.style_xfs[f.style_xf]
                                     : &kNoStyle;
        WriteXf(w, f, base);
    }
    w.End();
    w.Start("cellStyles");
    w.Attribute("count", static_cast<long long>(t.named_styles.size()));
    for (const auto& s : t.named_styles) {
        w.Start("cellStyle");
        w.Attribute("name", s.name);
        w.Attribute("xfId", static_cast<long>(s.xf));
        if (s.builtin_id) w.Attribute("builtinId", static_cast<long>(*s.builtin_id));
        if (s.hidden) w.Attribute("hidden", "1");
        w.End();
    }
    w.End();
    w.Start("dxfs");
    w.Attribute("count", static_cast<long long>(t.dxfs.size()));
    for (const auto& d : t.dxfs) {
        w.Start("dxf");
        if (d.font) WriteDifferentialFont(w, *d.font, d.font_set);
        if (d.num_fmt) {
            w.Start("numFmt");
            w.Attribute("numFmtId", static_cast<long>(d.num_fmt_id.value_or(0)));
            w.Attribute("formatCode", *d.num_fmt);
            w.End();
        }
        if (d.fill) WriteFill(w, *d.fill, true);
        if (d.border) WriteBorder(w, *d.border);
        w.End();
    }
    w.End();
    if (!t.table_styles_xml.empty()) w.Raw(t.table_styles_xml);
    if (!t.custom_palette.empty() && !ContainsElement(t.extra_xml, "colors")) {
        w.Start("colors");
        w.Start("indexedColors");
        for (auto c : t.custom_palette) {
            w.Start("rgbColor");
            char buf[9];
            static const char* hex = "0123456789ABCDEF";
            for (int i = 0; i < 8; ++i) buf[i] = hex[(c >> (28 - 4 * i)) & 0xF];
            w.Attribute("rgb", std::string_view(buf, 8));
            w.End();
        }
        w.End();
        w.End();
    }
    if (!t.extra_xml.empty()) w.Raw(t.extra_xml);
    w.End();
    return w.Take();
}

}  // namespace sim::io
