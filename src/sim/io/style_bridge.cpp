#include "sim/io/style_bridge.h"

#include <algorithm>

#include "host/constants.h"
#include "sim/io/palette.h"

namespace sim::io {

namespace {

// The texts of the built-in number formats as a Japanese-locale host shows them.
const std::map<int, std::string>& BuiltInFormats() {
    static const std::map<int, std::string> formats{
        {0, "General"},
        {1, "0"},
        {2, "0.00"},
        {3, "#,##0"},
        {4, "#,##0.00"},
        {9, "0%"},
        {10, "0.00%"},
        {11, "0.00E+00"},
        {12, "# ?/?"},
        {13, "# ?\?/??"},
        {14, "yyyy/m/d"},
        {15, "d-mmm-yy"},
        {16, "d-mmm"},
        {17, "mmm-yy"},
        {18, "h:mm AM/PM"},
        {19, "h:mm:ss AM/PM"},
        {20, "h:mm"},
        {21, "h:mm:ss"},
        {22, "yyyy/m/d h:mm"},
        {37, "#,##0 ;(#,##0)"},
        {38, "#,##0 ;[Red](#,##0)"},
        {39, "#,##0.00;(#,##0.00)"},
        {40, "#,##0.00;[Red](#,##0.00)"},
        {45, "mm:ss"},
        {46, "[h]:mm:ss"},
        {47, "mm:ss.0"},
        {48, "##0.0E+0"},
        {49, "@"},
    };
    return formats;
}

struct Named {
    const char* name;
    int value;
};

const Named kPatterns[] = {
    {"none", host::xlNone},
    {"solid", host::xlSolid},
    {"mediumGray", host::xlGray50},
    {"darkGray", host::xlGray75},
    {"lightGray", host::xlGray25},
    {"gray125", host::xlGray16},
    {"gray0625", host::xlGray8},
    {"darkHorizontal", -4128},
    {"darkVertical", -4166},
    {"darkDown", -4121},
    {"darkUp", -4162},
    {"darkGrid", 9},
    {"darkTrellis", 10},
    {"lightHorizontal", 11},
    {"lightVertical", 12},
    {"lightDown", 13},
    {"lightUp", 14},
    {"lightGrid", 15},
    {"lightTrellis", 16},
};

struct BorderStyle {
    const char* name;
    int line_style;
    int weight;
};

const BorderStyle kBorders[] = {
    {"thin", host::xlContinuous, host::xlThin},
    {"medium", host::xlContinuous, host::xlMedium},
    {"thick", host::xlContinuous, host::xlThick},
    {"hair", host::xlContinuous, host::xlHairline},
    {"dashed", host::xlDash, host::xlThin},
    {"mediumDashed", host::xlDash, host::xlMedium},
    {"dotted", host::xlDot, host::xlThin},
    {"double", host::xlDouble, host::xlThick},
    {"dashDot", 4, host::xlThin},
    {"mediumDashDot", 4, host::xlMedium},
    {"dashDotDot", 5, host::xlThin},
    {"mediumDashDotDot", 5, host::xlMedium},
    {"slantDashDot", 13, host::xlMedium},
};

const Named kHorizontal[] = {
    {"general", host::xlGeneral},
    {"left", host::xlLeft},
    {"center", host::xlCenter},
    {"right", host::xlRight},
    {"fill", host::xlFill},
    {"justify", host::xlJustify},
    {"centerContinuous", host::xlCenterAcrossSelection},
    {"distributed", host::xlDistributed},
};

const Named kVertical[] = {
    {"top", host::xlTop},         {"center", host::xlCenter},           {"bottom", host::xlBottom},
    {"justify", host::xlJustify}, {"distributed", host::xlDistributed},
};

const Named kUnderline[] = {
    {"", host::xlUnderlineStyleNone},
    {"single", host::xlUnderlineStyleSingle},
    {"double", host::xlUnderlineStyleDouble},
    {"singleAccounting", host::xlUnderlineStyleSingleAccounting},
    {"doubleAccounting", host::xlUnderlineStyleDoubleAccounting},
};

template <std::size_t N> int ValueOf(const Named (&table)[N], const std::string& name, int fallback) {
    for (const auto& n : table)
        if (name == n.name) return n.value;
    return fallback;
}

template <std::size_t N> std::string NameOf(const Named (&table)[N], int value, const char* fallback) {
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
    case ColorSpec::Kind::Automatic:
        return Color{};
    case ColorSpec::Kind::None:
        return std::nullopt;
    case ColorSpec::Kind::Indexed:
        return Color::Indexed(FileIndexOfColorIndex(c.value));
    case ColorSpec::Kind::Rgb:
        return Color::Rgb(0xFF000000u | RgbOfHostColor(c.value));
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
    case Color::Kind::Auto:
        return ColorSpec::Automatic();
    case Color::Kind::Indexed:
        if (color->index == 64 || color->index == 65) return ColorSpec::Automatic();
        if (doc.styles.custom_palette.empty() && color->tint == 0) {
            int ci = ColorIndexOfFileIndex(color->index);
            if (ci) return ColorSpec::Indexed(ci);
        }
        break;
    case Color::Kind::Rgb:
    case Color::Kind::Theme:
        break;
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

StyleRecord RecordOfFormat(const io::CellFormat& xf, const Document& doc) {
    const auto& st = doc.styles;
    StyleRecord r;
    r.number_format = NumberFormatText(xf.num_fmt_id, st.number_formats);
    r.locked = xf.locked;
    r.formula_hidden = xf.hidden;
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
    return r;
}

std::vector<StyleIndex> InternCellFormats(const Document& doc, sim::StyleTable& table, uint64_t book_id) {
    const auto& xfs = doc.styles.cell_xfs;
    auto record = [&](std::size_t i) {
        StyleRecord r = RecordOfFormat(xfs[i], doc);
        r.file_book = book_id;
        r.file_format = static_cast<int32_t>(i);
        return r;
    };
    // The file's first format is what cells without a format of their own show: the book's default.
    if (!xfs.empty()) table.ResetDefault(record(0));
    std::vector<StyleIndex> out;
    out.reserve(xfs.size());
    for (std::size_t i = 0; i < xfs.size(); ++i) out.push_back(table.Intern(record(i)));
    return out;
}

namespace {

Font NewFont(const FontRecord& r) {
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

// The file's font with the host's changes on top: what the host did not change stays as the file had it (its
// theme colour, family and scheme, superscript ...); a new typeface drops the family and the theme font.
Font OverlayFont(const Font& file, const FontRecord& as_read, const FontRecord& now) {
    Font f = file;
    if (now.name != as_read.name) {
        f.name = now.name;
        f.family = 0;
        f.charset = -1;
        f.scheme.clear();
    }
    if (now.size != as_read.size) f.size = now.size;
    if (now.bold != as_read.bold) f.bold = now.bold;
    if (now.italic != as_read.italic) f.italic = now.italic;
    if (now.underline != as_read.underline) f.underline = NameOf(kUnderline, now.underline, "single");
    if (now.strikethrough != as_read.strikethrough) f.strike = now.strikethrough;
    if (now.color != as_read.color) {
        auto color = FileColorOf(now.color);
        f.color = color && color->kind != Color::Kind::Auto ? color : std::nullopt;
    }
    return f;
}

Fill FillOf(const FillRecord& r) {
    Fill fill = Fill::Pattern(NameOf(kPatterns, r.pattern, "solid"));
    if (r.pattern == host::xlSolid) {
        fill.fg = FileColorOf(r.color);
        if (!fill.fg || fill.fg->kind == Color::Kind::Auto) fill.fg = Color::Indexed(64);
    } else if (r.pattern != host::xlNone) {
        fill.fg = FileColorOf(r.pattern_color);
        if (!fill.fg) fill.fg = Color::Indexed(64);
        fill.bg = FileColorOf(r.color);
        if (!fill.bg) fill.bg = Color::Indexed(65);
    }
    return fill;
}

BorderEdge EdgeOf(const BorderLine& line) {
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
}

// The file's border with the lines the host changed replaced.
Border OverlayBorder(const Border& file, const BordersRecord& as_read, const BordersRecord& now) {
    Border b = file;
    if (now.left != as_read.left) b.left = EdgeOf(now.left);
    if (now.right != as_read.right) b.right = EdgeOf(now.right);
    if (now.top != as_read.top) b.top = EdgeOf(now.top);
    if (now.bottom != as_read.bottom) b.bottom = EdgeOf(now.bottom);
    // The format keeps one diagonal line with two flags.
    if (now.diagonal_down != as_read.diagonal_down || now.diagonal_up != as_read.diagonal_up) {
        b.diagonal = BorderEdge{};
        b.diagonal_down = now.diagonal_down.line_style != host::xlLineStyleNone;
        b.diagonal_up = now.diagonal_up.line_style != host::xlLineStyleNone;
        if (b.diagonal_down) b.diagonal = EdgeOf(now.diagonal_down);
        if (b.diagonal_up) b.diagonal = EdgeOf(now.diagonal_up);
    }
    return b;
}

Alignment AlignmentOf(const AlignmentRecord& a, const Alignment& file) {
    Alignment out = file;
    out.horizontal = a.horizontal == host::xlGeneral ? "" : NameOf(kHorizontal, a.horizontal, "");
    out.vertical = a.vertical == host::xlBottom ? "" : NameOf(kVertical, a.vertical, "");
    out.wrap = a.wrap_text;
    out.rotation = RotationOf(a.orientation);
    out.indent = a.indent_level;
    out.shrink = a.shrink_to_fit;
    return out;
}

template <class T> int InternIn(std::vector<T>& list, const T& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) return static_cast<int>(it - list.begin());
    list.push_back(item);
    return static_cast<int>(list.size() - 1);
}

}  // namespace

FileStyleBuilder::FileStyleBuilder(const sim::StyleTable& records) : records_(records) {
    out_.fonts = {NewFont(records.Get(kDefaultStyle).font)};
    out_.style_xfs = {io::CellFormat{}};
    out_.cell_xfs.clear();
    CellFormat(kDefaultStyle);  // the default record is the first format
}

FileStyleBuilder::FileStyleBuilder(const sim::StyleTable& records, const Document& file, uint64_t book_id)
    : records_(records), file_(&file), book_id_(book_id) {
    out_ = file.styles;
    if (out_.cell_xfs.empty()) out_.cell_xfs.emplace_back();
    for (const auto& [id, text] : out_.number_formats) {
        number_formats_.emplace(text, id);
        next_number_format_ = std::max(next_number_format_, id + 1);
    }
    added_from_ = out_.cell_xfs.size();
}

Font FileStyleBuilder::FileFont(const FontRecord& r) { return NewFont(r); }

int FileStyleBuilder::NumberFormatId(const std::string& text) {
    for (const auto& [id, built_in] : BuiltInFormats())
        if (built_in == text && !out_.number_formats.count(id)) return id;
    auto [it, fresh] = number_formats_.try_emplace(text, next_number_format_);
    if (fresh) {
        out_.number_formats[next_number_format_] = text;
        ++next_number_format_;
    }
    return it->second;
}

int FileStyleBuilder::CellFormat(StyleIndex index, bool quote_prefix) {
    auto key = std::make_pair(index, quote_prefix);
    if (auto it = formats_.find(key); it != formats_.end()) return it->second;
    int i = file_ ? FromFile(records_.Get(index), quote_prefix) : New(records_.Get(index), quote_prefix);
    formats_.emplace(key, i);
    return i;
}

int FileStyleBuilder::FromFile(const StyleRecord& r, bool quote_prefix) {
    // A record read from this book's file starts from the file's format; others from the file's default format.
    std::size_t base = 0;
    if (r.file_book == book_id_ && r.file_format >= 0 && static_cast<std::size_t>(r.file_format) < added_from_)
        base = static_cast<std::size_t>(r.file_format);
    const io::CellFormat& xf = out_.cell_xfs[base];
    StyleRecord as_read = RecordOfFormat(xf, *file_);
    as_read.file_book = r.file_book;
    as_read.file_format = r.file_format;
    if (as_read == r && xf.quote_prefix == quote_prefix) return static_cast<int>(base);
    io::CellFormat out = xf;
    if (r.number_format != as_read.number_format) {
        out.num_fmt_id = NumberFormatId(r.number_format);
        out.apply_number = true;
    }
    if (r.font != as_read.font) {
        const Font& font =
            xf.font >= 0 && static_cast<std::size_t>(xf.font) < out_.fonts.size() ? out_.fonts[xf.font] : Font{};
        out.font = InternIn(out_.fonts, OverlayFont(font, as_read.font, r.font));
        out.apply_font = true;
    }
    if (r.fill != as_read.fill) {
        out.fill = InternIn(out_.fills, FillOf(r.fill));
        out.apply_fill = true;
    }
    if (r.borders != as_read.borders) {
        const Border& border = xf.border >= 0 && static_cast<std::size_t>(xf.border) < out_.borders.size()
                                   ? out_.borders[xf.border]
                                   : Border{};
        out.border = InternIn(out_.borders, OverlayBorder(border, as_read.borders, r.borders));
        out.apply_border = true;
    }
    if (r.alignment != as_read.alignment) {
        out.alignment = AlignmentOf(r.alignment, xf.alignment);
        out.apply_alignment = true;
    }
    if (r.locked != as_read.locked || r.formula_hidden != as_read.formula_hidden) {
        out.locked = r.locked;
        out.hidden = r.formula_hidden;
        out.apply_protection = true;
    }
    out.quote_prefix = quote_prefix;
    // Formats added on this save are shared by the records that come out alike.
    for (std::size_t k = added_from_; k < out_.cell_xfs.size(); ++k)
        if (out_.cell_xfs[k] == out) return static_cast<int>(k);
    out_.cell_xfs.push_back(out);
    return static_cast<int>(out_.cell_xfs.size() - 1);
}

int FileStyleBuilder::New(const StyleRecord& r, bool quote_prefix) {
    io::CellFormat xf;
    xf.num_fmt_id = NumberFormatId(r.number_format);
    xf.font = InternIn(out_.fonts, NewFont(r.font));
    xf.fill = InternIn(out_.fills, FillOf(r.fill));
    Border border;
    border.left = EdgeOf(r.borders.left);
    border.right = EdgeOf(r.borders.right);
    border.top = EdgeOf(r.borders.top);
    border.bottom = EdgeOf(r.borders.bottom);
    if (r.borders.diagonal_down.line_style != host::xlLineStyleNone) {
        border.diagonal = EdgeOf(r.borders.diagonal_down);
        border.diagonal_down = true;
    }
    if (r.borders.diagonal_up.line_style != host::xlLineStyleNone) {
        border.diagonal = EdgeOf(r.borders.diagonal_up);
        border.diagonal_up = true;
    }
    xf.border = InternIn(out_.borders, border);
    xf.alignment = AlignmentOf(r.alignment, Alignment{});
    xf.locked = r.locked;
    xf.hidden = r.formula_hidden;
    xf.quote_prefix = quote_prefix;
    out_.cell_xfs.push_back(xf);
    return static_cast<int>(out_.cell_xfs.size() - 1);
}

}  // namespace sim::io
