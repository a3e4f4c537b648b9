// The parts of a cell format as the host keeps them: font, fill, borders and alignment. Plain values with a
// default and an ordering each, so that whole format records can be interned (style_table.h) and written to
// files as they are.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "host/constants.h"

namespace sim {

// The font of a book's Normal style on a Japanese-locale host.
inline constexpr const char* kStandardFontName = "ＭＳ Ｐゴシック";
inline constexpr double kStandardFontSize = 11;

// A colour as the host stores it: automatic, none, an index into the 56-colour palette, or an RGB value
// packed as red + green * 256 + blue * 65536 (palette.h converts between them).
struct ColorSpec {
    enum class Kind : uint8_t { Automatic, None, Indexed, Rgb };
    Kind kind = Kind::Automatic;
    int32_t value = 0;

    static ColorSpec Automatic() { return {}; }
    static ColorSpec None() { return {Kind::None, 0}; }
    static ColorSpec Indexed(int32_t index) { return {Kind::Indexed, index}; }
    static ColorSpec Rgb(int32_t rgb) { return {Kind::Rgb, rgb}; }
    auto operator<=>(const ColorSpec&) const = default;
};

struct FontRecord {
    std::string name = kStandardFontName;
    double size = kStandardFontSize;
    bool bold = false;
    bool italic = false;
    int32_t underline = host::xlUnderlineStyleNone;
    bool strikethrough = false;
    ColorSpec color;  // automatic: the window text colour (black)

    auto operator<=>(const FontRecord&) const = default;
};

struct FillRecord {
    int32_t pattern = host::xlNone;  // xlNone: no fill
    ColorSpec color = ColorSpec::None();
    ColorSpec pattern_color;  // automatic

    auto operator<=>(const FillRecord&) const = default;
};

struct BorderLine {
    int32_t line_style = host::xlLineStyleNone;
    int32_t weight = host::xlThin;
    ColorSpec color;  // automatic

    auto operator<=>(const BorderLine&) const = default;
};

// The lines of one cell. A border between two cells is kept on the cells it was set on; the inside lines of a
// range are the edges of its cells that face each other.
struct BordersRecord {
    BorderLine left;
    BorderLine top;
    BorderLine bottom;
    BorderLine right;
    BorderLine diagonal_down;
    BorderLine diagonal_up;

    auto operator<=>(const BordersRecord&) const = default;
};

struct AlignmentRecord {
    int32_t horizontal = host::xlGeneral;
    int32_t vertical = host::xlBottom;
    bool wrap_text = false;
    int32_t orientation = host::xlHorizontal;  // or degrees -90..90, xlUpward, xlDownward, xlVertical
    int32_t indent_level = 0;
    bool shrink_to_fit = false;

    auto operator<=>(const AlignmentRecord&) const = default;
};

}  // namespace sim
