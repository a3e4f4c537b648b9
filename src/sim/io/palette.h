// Colours: the host's 56-entry default palette, the indexes files use for it, theme colours and tints.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sim/io/document.h"

namespace sim::io {

// RGB (0xRRGGBB) of the host's ColorIndex 1..56 in the default palette.
const std::array<std::uint32_t, 56>& DefaultPalette();

// A file palette index is the host's ColorIndex + 7 (file indexes 0..7 repeat the first eight colours).
inline int FileIndexOfColorIndex(int color_index) { return color_index + 7; }
// The host's ColorIndex (1..56) of a file index, or 0 for the system colours 64 and 65 and others.
int ColorIndexOfFileIndex(int file_index);

// RGB of a file palette index under a workbook's palette (custom, or the default when empty).
// 64 (system foreground) is black, 65 (system background) white.
std::uint32_t RgbOfFileIndex(int file_index, const std::vector<std::uint32_t>& custom_palette = {});

// The host's ColorIndex (1..56) whose colour is nearest to rgb; an exact match gives the lowest such index.
int NearestColorIndex(std::uint32_t rgb, const std::vector<std::uint32_t>& custom_palette = {});

// Reads the colour scheme of a theme part; missing entries keep their defaults.
ThemeColors ParseThemeColors(const std::string& theme_xml);

// RGB of a colour after tint; Auto gives the fallback.
std::uint32_t ResolveRgb(const Color& color, const std::vector<std::uint32_t>& custom_palette, const ThemeColors& theme,
                         std::uint32_t automatic);

// The host packs RGB as red + green * 256 + blue * 65536.
inline long HostColorOfRgb(std::uint32_t rgb) {
    return static_cast<long>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}
inline std::uint32_t RgbOfHostColor(long host) {
    auto h = static_cast<std::uint32_t>(host);
    return ((h & 0xFF) << 16) | (h & 0xFF00) | ((h >> 16) & 0xFF);
}

}  // namespace sim::io
