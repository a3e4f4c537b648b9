#include "sim/book/palette.h"

#include <array>

#include "host/constants.h"

namespace sim {

namespace {

// The palette as 0xRRGGBB, index 1 first.
constexpr std::array<int32_t, kPaletteSize> kPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

int Red(int32_t rgb) { return rgb & 0xFF; }
int Green(int32_t rgb) { return (rgb >> 8) & 0xFF; }
int Blue(int32_t rgb) { return (rgb >> 16) & 0xFF; }

}  // namespace

bool IsPaletteIndex(long index) { return index >= 1 && index <= kPaletteSize; }

int32_t PaletteRgb(int index) {
    int32_t hex = kPalette.at(static_cast<size_t>(index - 1));
    int32_t r = (hex >> 16) & 0xFF, g = (hex >> 8) & 0xFF, b = hex & 0xFF;
    return r + g * 256 + b * 65536;
}

int NearestPaletteIndex(int32_t rgb) {
    int best = 1;
    long best_distance = -1;
    for (int i = 1; i <= kPaletteSize; ++i) {
        int32_t p = PaletteRgb(i);
        long dr = Red(p) - Red(rgb), dg = Green(p) - Green(rgb), db = Blue(p) - Blue(rgb);
        long d = dr * dr + dg * dg + db * db;
        if (best_distance < 0 || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

long ColorIndexOf(const ColorSpec& color) {
    switch (color.kind) {
    case ColorSpec::Kind::Indexed:
        return color.value;
    case ColorSpec::Kind::Rgb:
        return NearestPaletteIndex(color.value);
    case ColorSpec::Kind::None:
        return host::xlColorIndexNone;
    case ColorSpec::Kind::Automatic:
        break;
    }
    return host::xlColorIndexAutomatic;
}

long RgbOf(const ColorSpec& color, long automatic_rgb) {
    switch (color.kind) {
    case ColorSpec::Kind::Indexed:
        return PaletteRgb(color.value);
    case ColorSpec::Kind::Rgb:
        return color.value;
    default:
        return automatic_rgb;
    }
}

}  // namespace sim
