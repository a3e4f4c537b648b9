// Sizes of rows and columns and positions on a sheet in points.
//
// A column width counts characters of the standard font (digits of "ＭＳ Ｐゴシック" 11, taken as 7 pixels
// wide); the host draws a column of width w >= 1 as round(w * 7) + 5 pixels and a narrower one as
// round(w * 12) pixels, at 96 pixels per inch, so a point is 0.75 pixels: the standard width 8.43 is 64
// pixels, 48 points. Row heights are kept in points; the standard height of the Japanese-locale host's
// standard font is 13.5. Hidden rows and columns take no room.
#pragma once

#include <cstdint>

#include "sim/book/sheet_data.h"

namespace sim {

inline constexpr double kMaxColumnWidth = 255;
inline constexpr double kMaxRowHeight = 409;

// Points that a column of the given width (in characters) takes.
double ColumnWidthPoints(double width);

// Width in characters and height in points as set (0 when hidden), and whether the line is hidden.
double ColumnWidthOf(const SheetData& sheet, int32_t column);
double RowHeightOf(const SheetData& sheet, int32_t row);
bool ColumnHidden(const SheetData& sheet, int32_t column);
bool RowHidden(const SheetData& sheet, int32_t row);

// Distance in points from the sheet's left edge to the column's left edge, and from its top to the row's top.
double ColumnLeft(const SheetData& sheet, int32_t column);
double RowTop(const SheetData& sheet, int32_t row);

}  // namespace sim
