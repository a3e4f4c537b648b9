#include "sim/io/palette.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "sim/io/xml_reader.h"

namespace sim::io {

const std::array<std::uint32_t, 56>& DefaultPalette() {
    static const std::array<std::uint32_t, 56> palette{
        0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,  // 1-8
        0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,  // 9-16
        0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,  // 17-24
        0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,  // 25-32
        0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,  // 33-40
        0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,  // 41-48
        0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,  // 49-56
    };
    return palette;
}

int ColorIndexOfFileIndex(int file_index) {
    if (file_index >= 8 && file_index <= 63) return file_index - 7;
    if (file_index >= 0 && file_index <= 7) return file_index + 1;
    return 0;
}

std::uint32_t RgbOfFileIndex(int file_index, const std::vector<std::uint32_t>& custom) {
    if (file_index >= 0 && static_cast<std::size_t>(file_index) < custom.size()) return custom[file_index] & 0xFFFFFF;
    if (file_index == 64) return 0x000000;
    if (file_index == 65) return 0xFFFFFF;
    int ci = ColorIndexOfFileIndex(file_index);
    return ci ? DefaultPalette()[ci - 1] : 0x000000;
}

int NearestColorIndex(std::uint32_t rgb, const std::vector<std::uint32_t>& custom) {
    int best = 1;
    long best_distance = -1;
    for (int ci = 1; ci <= 56; ++ci) {
        std::uint32_t c = RgbOfFileIndex(FileIndexOfColorIndex(ci), custom);
        long dr = static_cast<long>((c >> 16) & 0xFF) - static_cast<long>((rgb >> 16) & 0xFF);
        long dg = static_cast<long>((c >> 8) & 0xFF) - static_cast<long>((rgb >> 8) & 0xFF);
        long db = static_cast<long>(c & 0xFF) - static_cast<long>(rgb & 0xFF);
        long d = dr * dr + dg * dg + db * db;
        if (best_distance < 0 || d < best_distance) {
            best = ci;
            best_distance = d;
        }
    }
    return best;
}

namespace {

struct ThemeHandler : XmlHandler {
    ThemeColors colors;
    int slot = -1;
    bool in_scheme = false;
    void StartElement(const char* name, const XmlAttributes& a) override {
        std::string_view n(name);
        if (n == "clrScheme") in_scheme = true;
        if (!in_scheme) return;
        // The scheme lists dk1, lt1, dk2, lt2; the file's theme indexes swap each pair.
        static const char* const kSlots[] = {"lt1",     "dk1",     "lt2",     "dk2",     "accent1", "accent2",
                                             "accent3", "accent4", "accent5", "accent6", "hlink",   "folHlink"};
        for (int i = 0; i < 12; ++i)
            if (n == kSlots[i]) slot = i;
        if (slot >= 0 && (n == "srgbClr" || n == "sysClr")) {
            const char* v = n == "srgbClr" ? a.Get("val") : a.Get("lastClr");
            if (v) colors.rgb[slot] = static_cast<std::uint32_t>(std::strtoul(v, nullptr, 16)) & 0xFFFFFF;
            slot = -1;
        }
    }
    void EndElement(const char* name, std::string_view) override {
        if (std::string_view(name) == "clrScheme") in_scheme = false;
    }
};

// Tint as the host applies it: on the colour's luminance in HLS, lightening towards white or darkening.
std::uint32_t ApplyTint(std::uint32_t rgb, double tint) {
    if (tint == 0) return rgb;
    double r = ((rgb >> 16) & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0, b = (rgb & 0xFF) / 255.0;
    double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    double l = (mx + mn) / 2, h = 0, s = 0;
    if (mx != mn) {
        double d = mx - mn;
        s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
        if (mx == r)
            h = (g - b) / d + (g < b ? 6 : 0);
        else if (mx == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h /= 6;
    }
    l = tint < 0 ? l * (1 + tint) : l * (1 - tint) + tint;
    auto hue = [](double p, double q, double t) {
        if (t < 0) t += 1;
        if (t > 1) t -= 1;
        if (t < 1.0 / 6) return p + (q - p) * 6 * t;
        if (t < 0.5) return q;
        if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
        return p;
    };
    double nr = l, ng = l, nb = l;
    if (s != 0) {
        double q = l < 0.5 ? l * (1 + s) : l + s - l * s, p = 2 * l - q;
        nr = hue(p, q, h + 1.0 / 3);
        ng = hue(p, q, h);
        nb = hue(p, q, h - 1.0 / 3);
    }
    auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return (byte(nr) << 16) | (byte(ng) << 8) | byte(nb);
}

}  // namespace

ThemeColors ParseThemeColors(const std::string& theme_xml) {
    ThemeHandler handler;
    XmlParser parser("theme");
    try {
        parser.Parse(theme_xml, handler);
    } catch (...) {
        return ThemeColors{};
    }
    return handler.colors;
}

std::uint32_t ResolveRgb(const Color& color, const std::vector<std::uint32_t>& custom, const ThemeColors& theme,
                         std::uint32_t automatic) {
    std::uint32_t rgb = automatic;
    switch (color.kind) {
    case Color::Kind::Auto:
        return automatic;
    case Color::Kind::Indexed:
        rgb = RgbOfFileIndex(color.index, custom);
        break;
    case Color::Kind::Rgb:
        rgb = color.argb & 0xFFFFFF;
        break;
    case Color::Kind::Theme:
        rgb = color.index >= 0 && color.index < 12 ? theme.rgb[color.index] : automatic;
        break;
    }
    return ApplyTint(rgb, color.tint);
}

}  // namespace sim::io
