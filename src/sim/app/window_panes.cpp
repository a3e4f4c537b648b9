#include "sim/app/window_panes.h"

#include <algorithm>
#include <cmath>

namespace sim {

ViewExtent VisibleExtent(double usable_width, double usable_height, double zoom) {
    double scale = std::max(zoom, 10.0) / 100.0;
    auto count = [](double length, double size) {
        return std::max<int32_t>(1, static_cast<int32_t>(std::ceil(std::max(length, 0.0) / size)));
    };
    return {count(usable_height, 15 * scale), count(usable_width, 48 * scale)};
}

int32_t ScrollRow(const SheetView& v) { return v.split_rows > 0 ? v.pane_row : v.top_row; }
int32_t ScrollColumn(const SheetView& v) { return v.split_columns > 0 ? v.pane_column : v.left_column; }

void SetScrollRow(SheetView& v, int32_t row) {
    if (v.split_rows == 0) {
        v.top_row = v.pane_row = row;
    } else {
        v.pane_row = v.frozen ? std::max(row, v.top_row + v.split_rows) : row;
    }
}

void SetScrollColumn(SheetView& v, int32_t column) {
    if (v.split_columns == 0) {
        v.left_column = v.pane_column = column;
    } else {
        v.pane_column = v.frozen ? std::max(column, v.left_column + v.split_columns) : column;
    }
}

bool IsSplit(const SheetView& v) { return v.split_rows > 0 || v.split_columns > 0; }

namespace {

void AfterSplitChange(SheetView& v) {
    if (!IsSplit(v)) {
        v.frozen = false;
        v.split_before_freeze = false;
    }
}

}  // namespace

void SetSplitRows(SheetView& v, int32_t rows) {
    v.split_rows = std::max(rows, 0);
    v.pane_row = v.top_row + v.split_rows;
    if (v.split_rows == 0) v.pane_row = v.top_row;
    AfterSplitChange(v);
}

void SetSplitColumns(SheetView& v, int32_t columns) {
    v.split_columns = std::max(columns, 0);
    v.pane_column = v.left_column + v.split_columns;
    if (v.split_columns == 0) v.pane_column = v.left_column;
    AfterSplitChange(v);
}

void SetSplit(SheetView& v, bool on, ViewExtent extent) {
    if (!on) {
        SetSplitRows(v, 0);
        SetSplitColumns(v, 0);
        return;
    }
    if (IsSplit(v)) return;
    int32_t rows = v.active_cell.row - v.top_row;
    int32_t columns = v.active_cell.column - v.left_column;
    bool inside = rows >= 0 && columns >= 0 && rows < extent.rows && columns < extent.columns;
    if (!inside || (rows == 0 && columns == 0)) {
        rows = extent.rows / 2;
        columns = extent.columns / 2;
    }
    SetSplitRows(v, rows);
    SetSplitColumns(v, columns);
}

void SetFrozen(SheetView& v, bool on, ViewExtent extent) {
    if (on) {
        if (v.frozen) return;
        v.split_before_freeze = IsSplit(v);
        SetSplit(v, true, extent);
        v.frozen = true;
        v.pane_row = std::max(v.pane_row, v.top_row + v.split_rows);
        v.pane_column = std::max(v.pane_column, v.left_column + v.split_columns);
        return;
    }
    if (!v.frozen) return;
    v.frozen = false;
    if (!v.split_before_freeze) SetSplit(v, false, extent);
    v.split_before_freeze = false;
}

}  // namespace sim
