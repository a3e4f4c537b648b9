#include <algorithm>
#include <cmath>

#include "sim/app/window_list.h"
#include "sim/book/sheet_geometry.h"
#include "sim/io/book_bridge.h"

namespace sim::io {

namespace {

constexpr double kTwipsPerPoint = 20;

std::vector<Area> AreasOf(const std::vector<RangeRef>& ranges) {
    std::vector<Area> out;
    for (const auto& r : ranges)
        out.push_back({static_cast<int32_t>(r.first.row), static_cast<int32_t>(r.first.column),
                       static_cast<int32_t>(r.last.row), static_cast<int32_t>(r.last.column)});
    return out;
}

// How many rows from `first` fit into a split `points` high (columns likewise).
int32_t RowsIn(const SheetData& sheet, int32_t first, double points) {
    int32_t n = 0;
    double y = 0;
    for (int32_t r = first; r <= static_cast<int32_t>(kMaxRows) && y + RowHeightOf(sheet, r) <= points + 0.01; ++r, ++n)
        y += RowHeightOf(sheet, r);
    return n;
}

int32_t ColumnsIn(const SheetData& sheet, int32_t first, double points) {
    int32_t n = 0;
    double x = 0;
    for (int32_t c = first; c <= static_cast<int32_t>(kMaxColumns); ++c, ++n) {
        double w = ColumnHidden(sheet, c) ? 0 : ColumnWidthPoints(ColumnWidthOf(sheet, c));
        if (x + w > points + 0.01) break;
        x += w;
    }
    return n;
}

// A count of frozen rows or columns as the file gives it, which may be anything: within 0 and `most`.
int32_t LinesIn(double split, int32_t most) {
    if (!(split > 0)) return 0;  // also NaN
    return split >= most ? most : static_cast<int32_t>(split);
}

sim::SheetView ViewOf(const io::SheetView& f, const SheetData& sheet) {
    sim::SheetView v;
    v.zoom = f.zoom > 0 ? f.zoom : 100;
    v.display_zeros = f.show_zeros;
    if (f.top_left) {
        v.top_row = static_cast<int32_t>(f.top_left->row);
        v.left_column = static_cast<int32_t>(f.top_left->column);
    }
    v.pane_row = v.top_row;
    v.pane_column = v.left_column;
    std::string active_pane;
    if (f.pane) {
        const Pane& p = *f.pane;
        active_pane = p.active_pane;
        if (p.state == "frozen" || p.state == "frozenSplit") {
            v.split_columns = LinesIn(p.x_split, static_cast<int32_t>(kMaxColumns) - 1);
            v.split_rows = LinesIn(p.y_split, static_cast<int32_t>(kMaxRows) - 1);
            v.frozen = true;
        } else {
            v.split_columns = ColumnsIn(sheet, v.left_column, p.x_split / kTwipsPerPoint);
            v.split_rows = RowsIn(sheet, v.top_row, p.y_split / kTwipsPerPoint);
        }
        // A split wider than what is left of the sheet beyond the top-left cell ends at its last row or column.
        v.split_rows = std::min(v.split_rows, static_cast<int32_t>(kMaxRows) - v.top_row);
        v.split_columns = std::min(v.split_columns, static_cast<int32_t>(kMaxColumns) - v.left_column);
        v.pane_row = p.top_left ? static_cast<int32_t>(p.top_left->row) : v.top_row + v.split_rows;
        v.pane_column = p.top_left ? static_cast<int32_t>(p.top_left->column) : v.left_column + v.split_columns;
    }
    const Selection* chosen = nullptr;
    for (const auto& s : f.selections)
        if (!chosen || s.pane == active_pane) chosen = &s;
    if (chosen) {
        if (!chosen->ranges.empty()) v.selection = AreasOf(chosen->ranges);
        if (chosen->active_cell)
            v.active_cell = {static_cast<int32_t>(chosen->active_cell->row),
                             static_cast<int32_t>(chosen->active_cell->column)};
        else if (!v.selection.empty())
            v.active_cell = {v.selection.front().top, v.selection.front().left};
    }
    return v;
}

io::SheetView FileViewOf(const sim::SheetView& v, const SheetData& sheet, int window, bool selected) {
    io::SheetView f;
    f.workbook_view = window;
    f.tab_selected = selected;
    f.zoom = static_cast<int>(std::lround(v.zoom));
    f.show_zeros = v.display_zeros;
    if (v.top_row != 1 || v.left_column != 1) f.top_left = CellRef{v.top_row, v.left_column};
    std::string pane_name;
    if (v.split_rows > 0 || v.split_columns > 0) {
        Pane p;
        if (v.frozen) {
            p.x_split = v.split_columns;
            p.y_split = v.split_rows;
            p.state = "frozen";
        } else {
            double x = 0, y = 0;
            for (int32_t c = v.left_column; c < v.left_column + v.split_columns; ++c)
                x += ColumnHidden(sheet, c) ? 0 : ColumnWidthPoints(ColumnWidthOf(sheet, c));
            for (int32_t r = v.top_row; r < v.top_row + v.split_rows; ++r) y += RowHeightOf(sheet, r);
            p.x_split = std::round(x * kTwipsPerPoint);
            p.y_split = std::round(y * kTwipsPerPoint);
            p.state = "split";
        }
        p.top_left = CellRef{v.pane_row, v.pane_column};
        pane_name = v.split_rows > 0 && v.split_columns > 0 ? "bottomRight"
                    : v.split_rows > 0                      ? "bottomLeft"
                                                            : "topRight";
        p.active_pane = pane_name;
        f.pane = p;
    }
    Selection s;
    s.pane = pane_name;
    s.active_cell = CellRef{v.active_cell.row, v.active_cell.column};
    for (const auto& a : v.selection) s.ranges.push_back({{a.top, a.left}, {a.bottom, a.right}});
    f.selections.push_back(std::move(s));
    return f;
}

}  // namespace

void ApplyViews(const BookExtras& extras, const BookData& book, WindowData& window) {
    for (const auto& [sheet_id, index] : extras.sheet_of) {
        const Worksheet& ws = extras.file.sheets[index];
        for (const auto& sheet : book.sheets) {
            if (sheet->id != sheet_id) continue;
            for (const auto& fv : ws.views)
                if (fv.workbook_view == 0) window.views[sheet_id] = ViewOf(fv, *sheet);
        }
    }
}

void ViewsFromWindows(const BookData& book, const std::vector<std::shared_ptr<WindowData>>& windows,
                      const BookExtras* extras, Document& doc) {
    // The view of a sheet in the file's first window, when the file gave one.
    auto file_view = [&](const SheetData& sheet) -> const io::SheetView* {
        if (!extras) return nullptr;
        auto it = extras->sheet_of.find(sheet.id);
        if (it == extras->sheet_of.end()) return nullptr;
        for (const auto& fv : extras->file.sheets[it->second].views)
            if (fv.workbook_view == 0) return &fv;
        return nullptr;
    };
    // The file lists windows in the order they were opened; the host's list is in z-order.
    std::vector<std::shared_ptr<WindowData>> ordered(windows);
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    for (std::size_t w = 0; w < ordered.size(); ++w) {
        const WindowData& window = *ordered[w];
        BookView bv;
        bv.x = std::lround(window.rect.left * kTwipsPerPoint);
        bv.y = std::lround(window.rect.top * kTwipsPerPoint);
        bv.width = std::lround(window.rect.width * kTwipsPerPoint);
        bv.height = std::lround(window.rect.height * kTwipsPerPoint);
        bv.minimized = window.state == -4140;  // xlMinimized
        if (!window.visible) bv.visibility = "hidden";
        if (w == 0 && extras && !extras->file.views.empty())
            bv.other_attributes = extras->file.views[0].other_attributes;
        for (std::size_t i = 0; i < book.sheets.size(); ++i) {
            const auto& sheet = book.sheets[i];
            if (window.active_sheet == sheet) bv.active_tab = static_cast<int>(i);
            bool selected = std::find(window.selected_sheets.begin(), window.selected_sheets.end(), sheet) !=
                                window.selected_sheets.end() ||
                            window.active_sheet == sheet;
            auto it = window.views.find(sheet->id);
            sim::SheetView v = it != window.views.end() ? it->second : sim::SheetView{};
            if (it == window.views.end() && !selected) continue;
            const io::SheetView* read = w == 0 ? file_view(*sheet) : nullptr;
            if (read && ViewOf(*read, *sheet) == v) {
                io::SheetView kept = *read;
                kept.tab_selected = selected;
                doc.sheets[i].views.push_back(std::move(kept));
                continue;
            }
            doc.sheets[i].views.push_back(FileViewOf(v, *sheet, static_cast<int>(w), selected));
        }
        doc.views.push_back(bv);
    }
}

}  // namespace sim::io
