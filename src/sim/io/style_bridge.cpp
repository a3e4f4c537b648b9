#include "sim/io/style_bridge.h"

#include <algorithm>

#include "host/constants.h"
#include "sim/io/palette.h"

namespace sim::io {

namespace {

// The texts of the built-in number formats as a Japanese-locale host shows them.
const std::map<int, std::string>& BuiltInFormats() {
    static const std::map<int, std::string> formats{
        {0, "General"},       {1, "0"},           {2, "0.00"},          {3, "#,##0"},
        {4, "#,##0.00"},      {9, "0%"},          {10, "0.00%"},        {11, "0.00E+00"},
        {12, "# ?/?"},        {13, "# ?\?/??"},   {14, "yyyy/m/d"},     {15, "d-mmm-yy"},
        {16, "d-mmm"},        {17, "mmm-yy"},     {18, "h:mm AM/PM"},   {19, "h:mm:ss AM/PM"},
        {20, "h:mm"},         {21, "h:mm:ss"},    {22, "yyyy/m/d h:mm"}, {37, "#,##0 ;(#,##0)"},
        {38, "#,##0 ;[Red](#,##0)"}, {39, "#,##0.00;(#,##0.00)"}, {40, "#,##0.00;[Red](#,##0.00)"},
        {45, "mm:ss"},        {46, "[h]:mm:ss"},  {47, "mm:ss.0"},      {48, "##0.0E+0"},
        {49, "@"},
    };
    return formats;
}

struct Named {
    const char* name;
    int value;
};

const Named kPatterns[] = {
    {"none", host::xlNone},       {"solid", host::xlSolid},       {"mediumGray", host::xlGray50},
    {"darkGray", host::xlGray75}, {"lightGray", host::xlGray25},  {"gray125", host::xlGray16},
    {"gray0625", host::xlGray8},  {"darkHorizontal", -4128},      {"darkVertical", -4166},
    {"darkDown", -4121},          {"darkUp", -4162},              {"darkGrid", 9},
    {"darkTrellis", 10},          {"lightHorizontal", 11},        {"lightVertical", 12},
    {"lightDown", 13},            {"lightUp", 14},                {"lightGrid", 15},
    {"lightTrellis", 16},
};

struct BorderStyle {
    const char* name;
    int line_style;
    int weight;
};

const BorderStyle kBorders[] = {
    {"thin", host::xlContinuous, host::xlThin},   {"medium", host::xlContinuous, host::xlMedium},
    {"thick", host::xlContinuous, host::xlThick}, {"hair", host::xlContinuous, host::xlHairline},
    {"dashed", host::xlDash, host::xlThin},       {"mediumDashed", host::xlDash, host::xlMedium},
    {"dotted", host::xlDot, host::xlThin},        {"double", host::xlDouble, host::xlThick},
    {"dashDot", 4, host::xlThin},                 {"mediumDashDot", 4, host::xlMedium},
    {"dashDotDot", 5, host::xlThin},              {"mediumDashDotDot", 5, host::xlMedium},
    {"slantDashDot", 13, host::xlMedium},
};

const Named kHorizontal[] = {
    {"general", host::xlGeneral}, {"left", host::xlLeft},       {"center", host::xlCenter},
    {"right", host::xlRight},     {"fill", host::xlFill},       {"justify", host::xlJustify},
    {"centerContinuous", host::xlCenterAcrossSelection},       {"distributed", host::xlDistributed},
};

const Named kVertical[] = {
    {"top", host::xlTop},         {"center", host::xlCenter},   {"bottom", host::xlBottom},
    {"justify", host::xlJustify}, {"distributed", host::xlDistributed},
};

const Named kUnderline[] = {
    {"", host::xlUnderlineStyleNone},
    {"single", host::xlUnderlineStyleSingle},
    {"double", host::xlUnderlineStyleDouble},
    {"singleAccounting", host::xlUnderlineStyleSingleAccounting},
    {"doubleAccounting", host::xlUnderlineStyleDoubleAccounting},
};

template <std::size_t N>
int ValueOf(const Named (&table)[N], const std::string& name, int fallback) {
    for (const auto& n : table)
        if (name == n.name) return n.value;
    return fallback;
}

template <std::size_t N>
std::string NameOf(const Named (&table)[N], int value, const char* fallback) {
    for (const auto& n : table)
        if (value == n.value) return n.name;
    return fallback;
}

BorderLine LineOf(const BorderEdge& e, const Document& doc) {
    BorderLine line;
    for (const auto& b : kBorders)
        if (e.style == b.name) {
            line.line_style = b.line_style;
            line.weight = b.weight;
            line.color = ColorSpecOf(e.color, doc);
        }
    return line;
}

int OrientationOf(int rotation) {
    if (rotation == 255) return host::xlVertical;
    if (rotation == 0) return host::xlHorizontal;
    if (rotation > 90 && rotation <= 180) return -(rotation - 90);
    return rotation;
}

int RotationOf(int orientation) {
    if (orientation == host::xlHorizontal) return 0;
    if (orientation == host::xlVertical) return 255;
    if (orientation == host::xlUpward) return 90;
    if (orientation == host::xlDownward) return 180;
    if (orientation < 0) return 90 - orientation;
    return orientation;
}

}  // namespace

std::optional<Color> FileColorOf(const ColorSpec& c) {
    switch (c.kind) {
    case ColorSpec::Kind::Automatic: return Color{};
    case ColorSpec::Kind::None: return std::nullopt;
    case ColorSpec::Kind::Indexed: return Color::Indexed(FileIndexOfColorIndex(c.value));
    case ColorSpec::Kind::Rgb: return Color::Rgb(0xFF000000u | RgbOfHostColor(c.value));
    }
    return std::nullopt;
}

std::string NumberFormatText(int id, const std::map<int, std::string>& custom) {
    if (auto it = custom.find(id); it != custom.end()) return it->second;
    if (auto it = BuiltInFormats().find(id); it != BuiltInFormats().end()) return it->second;
    return "General";
}

ColorSpec ColorSpecOf(const std::optional<Color>& color, const Document& doc) {
    if (!color) return ColorSpec::Automatic();
    switch (color->kind) {
    case Color::Kind::Auto: return ColorSpec::Automatic();
    case Color::Kind::Indexed:
        if (color->index == 64 || color->index == 65) return ColorSpec::Automatic();
        if (doc.styles.custom_palette.empty() && color->tint == 0) {
            int ci = ColorIndexOfFileIndex(color->index);
            if (ci) return ColorSpec::Indexed(ci);
        }
        break;
    case Color::Kind::Rgb:
    case Color::Kind::Theme: break;
    }
    std::uint32_t rgb = ResolveRgb(*color, doc.styles.custom_palette, doc.theme, 0);
    return ColorSpec::Rgb(static_cast<int32_t>(HostColorOfRgb(rgb)));
}

FontRecord FontRecordOf(const Font& f, const Document& doc) {
    FontRecord r;
    if (!f.name.empty()) r.name = f.name;
    r.size = f.size;
    r.bold = f.bold;
    r.italic = f.italic;
    r.underline = ValueOf(kUnderline, f.underline, host::xlUnderlineStyleSingle);
    r.strikethrough = f.strike;
    r.color = ColorSpecOf(f.color, doc);
    return r;
}

FillRecord DifferentialFillRecord(const Fill& f, const Document& doc) {
    FillRecord r;
    r.pattern = ValueOf(kPatterns, f.pattern, host::xlSolid);
    if (r.pattern == host::xlSolid) {
        r.color = ColorSpecOf(f.bg ? f.bg : f.fg, doc);
    } else if (r.pattern != host::xlNone) {
        r.color = f.bg ? ColorSpecOf(f.bg, doc) : ColorSpec::Automatic();
        r.pattern_color = ColorSpecOf(f.fg, doc);
    }
    return r;
}

Fill DifferentialFill(const FillRecord& r) {
    Fill f = Fill::Pattern(NameOf(kPatterns, r.pattern, "solid"));
    if (r.pattern == host::xlSolid) {
        f.bg = FileColorOf(r.color);
    } else if (r.pattern != host::xlNone) {
        f.fg = FileColorOf(r.pattern_color);
        f.bg = FileColorOf(r.color);
    }
    return f;
}

std::vector<StyleIndex> InternCellFormats(const Document& doc, sim::StyleTable& table) {
    const auto& st = doc.styles;
    std::vector<StyleIndex> out;
    out.reserve(st.cell_xfs.size());
    for (const auto& xf : st.cell_xfs) {
        StyleRecord r;
        r.number_format = NumberFormatText(xf.num_fmt_id, st.number_formats);
        r.locked = xf.locked;
        if (xf.font >= 0 && static_cast<std::size_t>(xf.font) < st.fonts.size())
            r.font = FontRecordOf(st.fonts[xf.font], doc);
        if (xf.fill >= 0 && static_cast<std::size_t>(xf.fill) < st.fills.size()) {
            const Fill& f = st.fills[xf.fill];
            r.fill.pattern = ValueOf(kPatterns, f.pattern, host::xlSolid);
            if (r.fill.pattern == host::xlSolid) {
                r.fill.color = f.fg ? ColorSpecOf(f.fg, doc) : ColorSpec::Automatic();
            } else if (r.fill.pattern != host::xlNone) {
                r.fill.color = f.bg ? ColorSpecOf(f.bg, doc) : ColorSpec::Automatic();
                r.fill.pattern_color = ColorSpecOf(f.fg, doc);
            }
        }
        if (xf.border >= 0 && static_cast<std::size_t>(xf.border) < st.borders.size()) {
            const Border& b = st.borders[xf.border];
            r.borders.left = LineOf(b.left, doc);
            r.borders.right = LineOf(b.right, doc);
            r.borders.top = LineOf(b.top, doc);
            r.borders.bottom = LineOf(b.bottom, doc);
            if (b.diagonal_down) r.borders.diagonal_down = LineOf(b.diagonal, doc);
            if (b.diagonal_up) r.borders.diagonal_up = LineOf(b.diagonal, doc);
        }
        const Alignment& a = xf.alignment;
        r.alignment.horizontal = ValueOf(kHorizontal, a.horizontal, host::xlGeneral);
        r.alignment.vertical = ValueOf(kVertical, a.vertical, host::xlBottom);
        r.alignment.wrap_text = a.wrap;
        r.alignment.orientation = OrientationOf(a.rotation);
        r.alignment.indent_level = a.indent;
        r.alignment.shrink_to_fit = a.shrink;
        out.push_back(table.Intern(r));
    }
    return out;
}

FileStyleBuilder::FileStyleBuilder(const sim::StyleTable& records) : records_(records) {
    out_.fonts = {FileFont(records.Get(kDefaultStyle).font)};
    out_.style_xfs = {io::CellFormat{}};
    out_.cell_xfs.clear();
    CellFormat(kDefaultStyle);  // the default record is the first format
}

Font FileStyleBuilder::FileFont(const FontRecord& r) {
    Font f;
    f.name = r.name;
    f.size = r.size;
    f.bold = r.bold;
    f.italic = r.italic;
    f.underline = NameOf(kUnderline, r.underline, "single");
    f.strike = r.strikethrough;
    auto color = FileColorOf(r.color);
    if (color && color->kind != Color::Kind::Auto) f.color = color;
    f.charset = 128;  // the Japanese character set, as the host's standard font is
    return f;
}

int FileStyleBuilder::CellFormat(StyleIndex index, bool quote_prefix) {
    auto key = std::make_pair(index, quote_prefix);
    if (auto it = formats_.find(key); it != formats_.end()) return it->second;
    const StyleRecord& r = records_.Get(index);
    io::CellFormat xf;
    // Number format: a built-in id where the text is one, else a custom id.
    xf.num_fmt_id = -1;
    for (const auto& [id, text] : BuiltInFormats())
        if (text == r.number_format) xf.num_fmt_id = id;
    if (xf.num_fmt_id < 0) {
        auto [it, fresh] = number_formats_.try_emplace(r.number_format, next_number_format_);
        if (fresh) {
            out_.number_formats[next_number_format_] = r.number_format;
            ++next_number_format_;
        }
        xf.num_fmt_id = it->second;
    }
    auto intern = [](auto& list, const auto& item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) return static_cast<int>(it - list.begin());
        list.push_back(item);
        return static_cast<int>(list.size() - 1);
    };
    xf.font = intern(out_.fonts, FileFont(r.font));
    Fill fill = Fill::Pattern(NameOf(kPatterns, r.fill.pattern, "solid"));
    if (r.fill.pattern == host::xlSolid) {
        fill.fg = FileColorOf(r.fill.color);
        if (!fill.fg || fill.fg->kind == Color::Kind::Auto) fill.fg = Color::Indexed(64);
    } else if (r.fill.pattern != host::xlNone) {
        fill.fg = FileColorOf(r.fill.pattern_color);
        if (!fill.fg) fill.fg = Color::Indexed(64);
        fill.bg = FileColorOf(r.fill.color);
        if (!fill.bg) fill.bg = Color::Indexed(65);
    }
    xf.fill = intern(out_.fills, fill);
    Border border;
    auto edge = [](const BorderLine& line) {
        BorderEdge e;
        if (line.line_style == host::xlLineStyleNone) return e;
        e.style = "thin";
        for (const auto& b : kBorders)
            if (b.line_style == line.line_style && b.weight == line.weight) e.style = b.name;
        if (line.line_style == host::xlDouble) e.style = "double";
        auto color = FileColorOf(line.color);
        if (color && color->kind == Color::Kind::Auto) color = Color::Indexed(64);
        e.color = color;
        return e;
    };
    border.left = edge(r.borders.left);
    border.right = edge(r.borders.right);
    border.top = edge(r.borders.top);
    border.bottom = edge(r.borders.bottom);
    // The format keeps one diagonal line with two flags.
    if (r.borders.diagonal_down.line_style != host::xlLineStyleNone) {
        border.diagonal = edge(r.borders.diagonal_down);
        border.diagonal_down = true;
    }
    if (r.borders.diagonal_up.line_style != host::xlLineStyleNone) {
        border.diagonal = edge(r.borders.diagonal_up);
        border.diagonal_up = true;
    }
    xf.border = intern(out_.borders, border);
    const AlignmentRecord& a = r.alignment;
    xf.alignment.horizontal = a.horizontal == host::xlGeneral ? "" : NameOf(kHorizontal, a.horizontal, "");
    xf.alignment.vertical = a.vertical == host::xlBottom ? "" : NameOf(kVertical, a.vertical, "");
    xf.alignment.wrap = a.wrap_text;
    xf.alignment.rotation = RotationOf(a.orientation);
    xf.alignment.indent = a.indent_level;
    xf.alignment.shrink = a.shrink_to_fit;
    xf.locked = r.locked;
    xf.quote_prefix = quote_prefix;
    int i = static_cast<int>(out_.cell_xfs.size());
    out_.cell_xfs.push_back(xf);
    formats_.emplace(key, i);
    return i;
}

}  // namespace sim::io
