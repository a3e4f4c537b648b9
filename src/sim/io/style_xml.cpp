#include "sim/io/style_xml.h"

#include <algorithm>
#include <cstdlib>

namespace sim::io {

Color ParseColor(const XmlAttributes& a) {
    Color c;
    if (const char* rgb = a.Get("rgb")) {
        c.kind = Color::Kind::Rgb;
        std::string_view v(rgb);
        auto value = static_cast<std::uint32_t>(std::strtoul(rgb, nullptr, 16));
        c.argb = v.size() <= 6 ? 0xFF000000u | value : value;
    } else if (const char* theme = a.Get("theme")) {
        c.kind = Color::Kind::Theme;
        c.index = static_cast<int>(AttributeLong(theme, 0));
    } else if (const char* indexed = a.Get("indexed")) {
        c.kind = Color::Kind::Indexed;
        c.index = static_cast<int>(AttributeLong(indexed, 64));
    }
    c.tint = AttributeDouble(a.Get("tint"), 0);
    return c;
}

void WriteColor(XmlWriter& w, std::string_view element, const Color& c) {
    w.Start(element);
    switch (c.kind) {
    case Color::Kind::Auto:
        w.Attribute("auto", "1");
        break;
    case Color::Kind::Indexed:
        w.Attribute("indexed", static_cast<long>(c.index));
        break;
    case Color::Kind::Theme:
        w.Attribute("theme", static_cast<long>(c.index));
        break;
    case Color::Kind::Rgb: {
        char buf[9];
        static const char* hex = "0123456789ABCDEF";
        for (int i = 0; i < 8; ++i) buf[i] = hex[(c.argb >> (28 - 4 * i)) & 0xF];
        w.Attribute("rgb", std::string_view(buf, 8));
        break;
    }
    }
    if (c.tint != 0) w.Attribute("tint", c.tint);
    w.End();
}

namespace {

// A boolean font child: <b/> is on, <b val="0"/> off.
bool Flag(const XmlAttributes& a) { return AttributeBool(a.Get("val"), true); }

}  // namespace

bool ApplyFontElement(Font& f, std::string_view n, const XmlAttributes& a, std::vector<std::string>* given) {
    if (n == "b")
        f.bold = Flag(a);
    else if (n == "i")
        f.italic = Flag(a);
    else if (n == "strike")
        f.strike = Flag(a);
    else if (n == "outline")
        f.outline = Flag(a);
    else if (n == "shadow")
        f.shadow = Flag(a);
    else if (n == "u") {
        f.underline = a.Value("val", "single");
        if (f.underline == "none") f.underline.clear();
    } else if (n == "sz")
        f.size = AttributeDouble(a.Get("val"), f.size);
    else if (n == "color")
        f.color = ParseColor(a);
    else if (n == "name" || n == "rFont")
        f.name = a.Value("val", f.name);
    else if (n == "family")
        f.family = static_cast<int>(AttributeLong(a.Get("val"), 0));
    else if (n == "charset")
        f.charset = static_cast<int>(AttributeLong(a.Get("val"), -1));
    else if (n == "scheme")
        f.scheme = a.Value("val");
    else if (n == "vertAlign") {
        f.vert_align = a.Value("val");
        if (f.vert_align == "baseline") f.vert_align.clear();
    } else if (n == "condense" || n == "extend") {
    } else
        return false;
    if (given) given->emplace_back(n == "rFont" ? "name" : n);
    return true;
}

namespace {

void WriteFontChildren(XmlWriter& w, const Font& f, bool run, const std::vector<std::string>* given) {
    auto want = [&](std::string_view n, bool by_default) {
        if (!given) return by_default;
        return std::find(given->begin(), given->end(), n) != given->end();
    };
    auto flag = [&](std::string_view n, bool on) {
        if (!want(n, on)) return;
        w.Start(n);
        if (!on) w.Attribute("val", "0");
        w.End();
    };
    flag("b", f.bold);
    flag("i", f.italic);
    flag("strike", f.strike);
    flag("outline", f.outline);
    flag("shadow", f.shadow);
    if (want("u", !f.underline.empty())) {
        w.Start("u");
        if (f.underline.empty())
            w.Attribute("val", "none");
        else if (f.underline != "single")
            w.Attribute("val", f.underline);
        w.End();
    }
    if (want("vertAlign", !f.vert_align.empty())) {
        w.Start("vertAlign");
        w.Attribute("val", f.vert_align.empty() ? std::string("baseline") : f.vert_align);
        w.End();
    }
    if (want("sz", true)) {
        w.Start("sz");
        w.Attribute("val", f.size);
        w.End();
    }
    if (f.color && want("color", true)) WriteColor(w, "color", *f.color);
    if (want("name", true) && !f.name.empty()) {
        w.Start(run ? "rFont" : "name");
        w.Attribute("val", f.name);
        w.End();
    }
    if (f.family && want("family", true)) {
        w.Start("family");
        w.Attribute("val", static_cast<long>(f.family));
        w.End();
    }
    if (f.charset >= 0 && want("charset", true)) {
        w.Start("charset");
        w.Attribute("val", static_cast<long>(f.charset));
        w.End();
    }
    if (!f.scheme.empty() && want("scheme", true)) {
        w.Start("scheme");
        w.Attribute("val", f.scheme);
        w.End();
    }
}

}  // namespace

void WriteFont(XmlWriter& w, const Font& f, bool run) {
    w.Start(run ? "rPr" : "font");
    WriteFontChildren(w, f, run, nullptr);
    w.End();
}

void WriteDifferentialFont(XmlWriter& w, const Font& f, const std::vector<std::string>& given) {
    w.Start("font");
    WriteFontChildren(w, f, false, &given);
    w.End();
}

void WriteFill(XmlWriter& w, const Fill& fill, bool differential) {
    w.Start("fill");
    if (!fill.gradient_xml.empty()) {
        w.Raw(fill.gradient_xml);
    } else {
        w.Start("patternFill");
        // In a differential format a missing pattern means "solid"; spelling it out is accepted everywhere.
        if (!differential || fill.pattern != "solid") w.Attribute("patternType", fill.pattern);
        if (fill.fg) WriteColor(w, "fgColor", *fill.fg);
        if (fill.bg) WriteColor(w, "bgColor", *fill.bg);
        w.End();
    }
    w.End();
}

void WriteBorder(XmlWriter& w, const Border& b) {
    w.Start("border");
    if (b.diagonal_up) w.Attribute("diagonalUp", "1");
    if (b.diagonal_down) w.Attribute("diagonalDown", "1");
    auto edge = [&](std::string_view name, const BorderEdge& e) {
        w.Start(name);
        if (!e.style.empty()) {
            w.Attribute("style", e.style);
            if (e.color) WriteColor(w, "color", *e.color);
        }
        w.End();
    };
    edge("left", b.left);
    edge("right", b.right);
    edge("top", b.top);
    edge("bottom", b.bottom);
    edge("diagonal", b.diagonal);
    w.End();
}

std::string AttributesText(const XmlAttributes& attributes, std::initializer_list<std::string_view> skip) {
    std::string out;
    for (const char** a = attributes.Raw(); *a; a += 2) {
        std::string_view local(LocalName(a[0]));
        if (std::find(skip.begin(), skip.end(), local) != skip.end()) continue;
        out += ' ';
        out += a[0];
        out += "=\"";
        AppendEscapedAttribute(out, a[1]);
        out += '"';
    }
    return out;
}

}  // namespace sim::io
