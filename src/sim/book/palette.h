// The host's default 56-colour palette and the conversions between palette indexes and RGB values.
#pragma once

#include <cstdint>

#include "sim/book/format_records.h"

namespace sim {

inline constexpr int kPaletteSize = 56;

// RGB (red + green * 256 + blue * 65536) of a palette index 1..56.
int32_t PaletteRgb(int index);
// The palette index whose colour lies nearest to an RGB value (Euclidean distance in RGB; the lower index
// wins a tie), as the host answers ColorIndex for a colour set by RGB.
int NearestPaletteIndex(int32_t rgb);
bool IsPaletteIndex(long index);

// ColorIndex of a colour: the index, the nearest index of an RGB, xlColorIndexAutomatic or xlColorIndexNone.
long ColorIndexOf(const ColorSpec& color);
// Color (RGB) of a colour; automatic and none give `automatic_rgb`.
long RgbOf(const ColorSpec& color, long automatic_rgb);

}  // namespace sim
