#include "sim/book/sheet_geometry.h"

#include <cmath>

namespace sim {

namespace {

double ShownColumnPoints(const SheetData& sheet, const LineRecord& r) {
    return r.hidden ? 0 : ColumnWidthPoints(r.size < 0 ? sheet.standard_width : r.size);
}

double ShownRowPoints(const SheetData& sheet, const LineRecord& r) {
    return r.hidden ? 0 : (r.size < 0 ? sheet.standard_height : r.size);
}

}  // namespace

double ColumnWidthPoints(double width) {
    if (width <= 0) return 0;
    double pixels = width < 1 ? std::floor(width * 12 + 0.5) : std::floor(width * 7 + 0.5) + 5;
    return pixels * 0.75;
}

double ColumnWidthOf(const SheetData& sheet, int32_t column) {
    auto it = sheet.columns.find(column);
    if (it == sheet.columns.end()) return sheet.standard_width;
    if (it->second.hidden) return 0;
    return it->second.size < 0 ? sheet.standard_width : it->second.size;
}

double RowHeightOf(const SheetData& sheet, int32_t row) {
    auto it = sheet.rows.find(row);
    if (it == sheet.rows.end()) return sheet.standard_height;
    if (it->second.hidden) return 0;
    return it->second.size < 0 ? sheet.standard_height : it->second.size;
}

bool ColumnHidden(const SheetData& sheet, int32_t column) {
    auto it = sheet.columns.find(column);
    return it != sheet.columns.end() && it->second.hidden;
}

bool RowHidden(const SheetData& sheet, int32_t row) {
    auto it = sheet.rows.find(row);
    return it != sheet.rows.end() && it->second.hidden;
}

double ColumnLeft(const SheetData& sheet, int32_t column) {
    const double standard = ColumnWidthPoints(sheet.standard_width);
    double left = (column - 1) * standard;
    for (auto it = sheet.columns.begin(); it != sheet.columns.end() && it->first < column; ++it)
        left += ShownColumnPoints(sheet, it->second) - standard;
    return left;
}

double RowTop(const SheetData& sheet, int32_t row) {
    double top = (row - 1) * sheet.standard_height;
    for (auto it = sheet.rows.begin(); it != sheet.rows.end() && it->first < row; ++it)
        top += ShownRowPoints(sheet, it->second) - sheet.standard_height;
    return top;
}

}  // namespace sim
