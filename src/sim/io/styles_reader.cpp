#include <cstdlib>
#include <string>

#include "sim/io/package_readers.h"
#include "sim/io/style_xml.h"
#include "sim/io/xml_reader.h"

namespace sim::io {

namespace {

class StylesHandler : public XmlHandler {
public:
    StylesHandler(XmlParser& parser, std::string_view doc) : parser_(parser), doc_(doc) {
        table.fonts.clear();
        table.fills.clear();
        table.borders.clear();
        table.style_xfs.clear();
        table.cell_xfs.clear();
        table.named_styles.clear();
    }
    StyleTable table;

    void StartElement(const char* name, const XmlAttributes& a) override {
        std::string_view n(name);
        ++depth_;
        if (keep_depth_) return;
        if (depth_ == 1) {
            table.root_attributes = AttributesText(a, {});
            return;
        }
        if (depth_ == 2) {
            section_ = n;
            if (n == "tableStyles" || n == "extLst" || n == "colors") {
                keep_depth_ = depth_;
                keep_start_ = parser_.CurrentStart();
            }
            return;
        }
        if (section_ == "numFmts" && n == "numFmt") {
            table.number_formats[static_cast<int>(AttributeLong(a.Get("numFmtId"), 0))] = a.Value("formatCode");
        } else if (section_ == "fonts") {
            if (n == "font")
                table.fonts.emplace_back(Font::Unnamed());
            else if (!table.fonts.empty())
                ApplyFontElement(table.fonts.back(), n, a);
        } else if (section_ == "fills") {
            if (n == "fill")
                table.fills.emplace_back();
            else if (table.fills.empty())
                return;
            else if (n == "patternFill")
                table.fills.back().pattern = a.Value("patternType", "none");
            else if (n == "fgColor")
                table.fills.back().fg = ParseColor(a);
            else if (n == "bgColor")
                table.fills.back().bg = ParseColor(a);
            else if (n == "gradientFill") {
                gradient_depth_ = depth_;
                gradient_start_ = parser_.CurrentStart();
            }
        } else if (section_ == "borders") {
            ReadBorderElement(n, a);
        } else if (section_ == "cellStyleXfs" || section_ == "cellXfs") {
            auto& list = section_ == "cellXfs" ? table.cell_xfs : table.style_xfs;
            if (n == "xf")
                list.push_back(ReadXf(a));
            else if (!list.empty())
                ReadXfChild(list.back(), n, a);
        } else if (section_ == "cellStyles" && n == "cellStyle") {
            NamedStyle s;
            s.name = a.Value("name");
            s.xf = static_cast<int>(AttributeLong(a.Get("xfId"), 0));
            if (const char* b = a.Get("builtinId")) s.builtin_id = static_cast<int>(AttributeLong(b, 0));
            s.hidden = AttributeBool(a.Get("hidden"), false);
            table.named_styles.push_back(std::move(s));
        } else if (section_ == "dxfs") {
            ReadDxfElement(n, a);
        }
    }

    void EndElement(const char* name, std::string_view) override {
        std::string_view n(name);
        if (keep_depth_ == depth_) {
            std::string xml(doc_.substr(keep_start_, parser_.CurrentEnd() - keep_start_));
            (section_ == "tableStyles" ? table.table_styles_xml : table.extra_xml) += xml;
            if (section_ == "colors") ReadPalette(xml);
            keep_depth_ = 0;
        } else if (gradient_depth_ == depth_) {
            Fill& f = section_ == "dxfs" ? *dxf_fill() : table.fills.back();
            f.gradient_xml = std::string(doc_.substr(gradient_start_, parser_.CurrentEnd() - gradient_start_));
            gradient_depth_ = 0;
        } else if (section_ == "dxfs" && n == "dxf") {
            in_dxf_font_ = in_dxf_border_ = false;
        } else if (n == "font") {
            in_dxf_font_ = false;
        }
        --depth_;
    }

private:
    Fill* dxf_fill() { return table.dxfs.empty() || !table.dxfs.back().fill ? nullptr : &*table.dxfs.back().fill; }

    void ReadBorderElement(std::string_view n, const XmlAttributes& a, Border* target = nullptr) {
        if (n == "border") {
            if (!target) {
                table.borders.emplace_back();
                target = &table.borders.back();
            }
            target->diagonal_up = AttributeBool(a.Get("diagonalUp"), false);
            target->diagonal_down = AttributeBool(a.Get("diagonalDown"), false);
            return;
        }
        Border* b = target ? target : (table.borders.empty() ? nullptr : &table.borders.back());
        if (!b) return;
        BorderEdge* e = nullptr;
        if (n == "left" || n == "start")
            e = &b->left;
        else if (n == "right" || n == "end")
            e = &b->right;
        else if (n == "top")
            e = &b->top;
        else if (n == "bottom")
            e = &b->bottom;
        else if (n == "diagonal")
            e = &b->diagonal;
        if (e) {
            e->style = a.Value("style");
            if (e->style == "none") e->style.clear();
            edge_ = e;
        } else if (n == "color" && edge_) {
            edge_->color = ParseColor(a);
        }
    }

    static CellFormat ReadXf(const XmlAttributes& a) {
        CellFormat f;
        f.num_fmt_id = static_cast<int>(AttributeLong(a.Get("numFmtId"), 0));
        f.font = static_cast<int>(AttributeLong(a.Get("fontId"), 0));
        f.fill = static_cast<int>(AttributeLong(a.Get("fillId"), 0));
        f.border = static_cast<int>(AttributeLong(a.Get("borderId"), 0));
        f.style_xf = static_cast<int>(AttributeLong(a.Get("xfId"), 0));
        f.apply_number = AttributeBool(a.Get("applyNumberFormat"), false);
        f.apply_font = AttributeBool(a.Get("applyFont"), false);
        f.apply_fill = AttributeBool(a.Get("applyFill"), false);
        f.apply_border = AttributeBool(a.Get("applyBorder"), false);
        f.apply_alignment = AttributeBool(a.Get("applyAlignment"), false);
        f.apply_protection = AttributeBool(a.Get("applyProtection"), false);
        f.quote_prefix = AttributeBool(a.Get("quotePrefix"), false);
        return f;
    }

    static void ReadXfChild(CellFormat& f, std::string_view n, const XmlAttributes& a) {
        if (n == "alignment") {
            Alignment& al = f.alignment;
            al.horizontal = a.Value("horizontal");
            al.vertical = a.Value("vertical");
            al.wrap = AttributeBool(a.Get("wrapText"), false);
            al.rotation = static_cast<int>(AttributeLong(a.Get("textRotation"), 0));
            al.indent = static_cast<int>(AttributeLong(a.Get("indent"), 0));
            al.shrink = AttributeBool(a.Get("shrinkToFit"), false);
            al.reading_order = static_cast<int>(AttributeLong(a.Get("readingOrder"), 0));
        } else if (n == "protection") {
            f.locked = AttributeBool(a.Get("locked"), true);
            f.hidden = AttributeBool(a.Get("hidden"), false);
        }
    }

    void ReadDxfElement(std::string_view n, const XmlAttributes& a) {
        if (n == "dxf") {
            table.dxfs.emplace_back();
            return;
        }
        if (table.dxfs.empty()) return;
        DifferentialFormat& d = table.dxfs.back();
        if (n == "font") {
            d.font = Font::Unnamed();
            in_dxf_font_ = true;
        } else if (in_dxf_font_) {
            ApplyFontElement(*d.font, n, a, &d.font_set);
        } else if (n == "numFmt") {
            d.num_fmt = a.Value("formatCode");
            d.num_fmt_id = static_cast<int>(AttributeLong(a.Get("numFmtId"), 0));
        } else if (n == "fill") {
            d.fill = Fill{};
        } else if (n == "patternFill" && d.fill) {
            // A differential fill without a pattern type is solid.
            d.fill->pattern = a.Value("patternType", "solid");
        } else if (n == "fgColor" && d.fill) {
            d.fill->fg = ParseColor(a);
        } else if (n == "bgColor" && d.fill) {
            d.fill->bg = ParseColor(a);
        } else if (n == "gradientFill" && d.fill) {
            gradient_depth_ = depth_;
            gradient_start_ = parser_.CurrentStart();
        } else if (n == "border") {
            d.border = Border{};
            ReadBorderElement(n, a, &*d.border);
            in_dxf_border_ = true;
        } else if (in_dxf_border_ && d.border) {
            ReadBorderElement(n, a, &*d.border);
        }
    }

    void ReadPalette(const std::string& xml) {
        struct PaletteHandler : XmlHandler {
            std::vector<std::uint32_t> colors;
            bool in_indexed = false;
            void StartElement(const char* name, const XmlAttributes& a) override {
                std::string_view n(name);
                if (n == "indexedColors")
                    in_indexed = true;
                else if (in_indexed && n == "rgbColor")
                    colors.push_back(static_cast<std::uint32_t>(std::strtoul(a.Value("rgb", "0").data(), nullptr, 16)));
            }
            void EndElement(const char* name, std::string_view) override {
                if (std::string_view(name) == "indexedColors") in_indexed = false;
            }
        } handler;
        XmlParser("colors").Parse(xml, handler);
        table.custom_palette = std::move(handler.colors);
    }

    XmlParser& parser_;
    std::string_view doc_;
    int depth_ = 0;
    std::string section_;  // expat's name buffers do not outlive a callback
    int keep_depth_ = 0;
    std::size_t keep_start_ = 0;
    int gradient_depth_ = 0;
    std::size_t gradient_start_ = 0;
    BorderEdge* edge_ = nullptr;
    bool in_dxf_font_ = false;
    bool in_dxf_border_ = false;
};

}  // namespace

StyleTable ReadStyles(const std::string& xml, const std::string& part_name) {
    XmlParser parser(part_name);
    StylesHandler handler(parser, xml);
    parser.Parse(xml, handler);
    StyleTable& t = handler.table;
    // The format reserves the first fonts, fills, borders and formats; a file without them gets defaults.
    if (t.fonts.empty()) t.fonts.emplace_back();
    while (t.fills.size() < 2) t.fills.push_back(t.fills.empty() ? Fill{} : Fill::Pattern("gray125"));
    if (t.borders.empty()) t.borders.emplace_back();
    if (t.style_xfs.empty()) t.style_xfs.emplace_back();
    if (t.cell_xfs.empty()) t.cell_xfs.emplace_back();
    if (t.named_styles.empty()) t.named_styles.push_back(NamedStyle{"Normal", 0, 0, false});
    return std::move(t);
}

}  // namespace sim::io
