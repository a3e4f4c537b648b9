// The document windows of the embedded host in z-order: the first is the active window. Each window shows
// one book and keeps its own active sheet, sheet group, place and size, and, per sheet, the view: selection,
// active cell, zoom, scroll position, split and frozen panes (the host keeps these per sheet in each window).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sim/book/area.h"
#include "sim/book/book_data.h"

namespace sim {

struct SheetView {
    std::vector<Area> selection{Area::Cell(1, 1)};
    CellPos active_cell{1, 1};
    double zoom = 100;
    bool display_zeros = true;
    // The first row and column the window shows (the top left pane when split).
    int32_t top_row = 1;
    int32_t left_column = 1;
    // Rows above and columns left of the split; 0 when not split that way.
    int32_t split_rows = 0;
    int32_t split_columns = 0;
    // The first row and column of the bottom right pane; equal to top_row / left_column when not split.
    int32_t pane_row = 1;
    int32_t pane_column = 1;
    bool frozen = false;
    // Whether the split existed before the panes were frozen: unfreezing then keeps it.
    bool split_before_freeze = false;

    bool operator==(const SheetView&) const = default;
};

// A window's place and size in points, inside the application window.
struct WindowRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

struct WindowData {
    uint64_t id = 0;
    std::shared_ptr<BookData> book;
    std::shared_ptr<SheetData> active_sheet;
    std::vector<std::shared_ptr<SheetData>> selected_sheets;  // the sheet group; holds the active sheet
    std::map<uint64_t, SheetView> views;                      // by sheet id
    bool alive = true;
    WindowRect rect;     // where the window sits when in the normal state
    long state = -4143;  // xlNormal, xlMinimized or xlMaximized
    bool visible = true;

    SheetView& View(const SheetData& sheet) { return views[sheet.id]; }
};

class WindowList {
public:
    // Opens a window on the book in front of all others, showing the given sheet. It takes the next place of
    // the host's cascade in the frame set by SetFrame.
    std::shared_ptr<WindowData> Open(std::shared_ptr<BookData> book, std::shared_ptr<SheetData> sheet);
    // A further window on the source's book (Window.NewWindow): same sheets and views, one cascade step on.
    std::shared_ptr<WindowData> OpenAnother(const WindowData& source);
    // Where the area new windows are placed in comes from (the application's usable width and height).
    void SetFrameSource(std::function<std::pair<double, double>()> source) { frame_source_ = std::move(source); }
    std::pair<double, double> Frame() const {
        return frame_source_ ? frame_source_() : std::pair<double, double>{1188, 571};
    }

    // One step of the host's cascade, in points (a window's title bar).
    static constexpr double kCascadeStep = 18.75;

    // "Book1", or "Book1:2" once the book has several windows: numbered in the order they were opened, so
    // closing one renumbers the rest.
    std::string Caption(const WindowData& window) const;

    // The two windows of a side-by-side comparison (window ids); 0 when none.
    std::pair<uint64_t, uint64_t> side_by_side{0, 0};
    // Brings the window to the front.
    void Activate(const WindowData& window);
    void Close(const WindowData& window);
    void CloseBook(const BookData& book);

    const std::vector<std::shared_ptr<WindowData>>& All() const { return order_; }
    std::shared_ptr<WindowData> Active() const { return order_.empty() ? nullptr : order_.front(); }
    // The frontmost window of a book; null when it has none.
    std::shared_ptr<WindowData> TopWindowOf(const BookData& book) const;
    std::vector<std::shared_ptr<WindowData>> WindowsOf(const BookData& book) const;
    // 1-based position in the list; 0 when closed.
    long IndexOf(const WindowData& window) const;

    // Shows `sheet` in the window, making it the only sheet of the group.
    static void ShowSheet(WindowData& window, std::shared_ptr<SheetData> sheet);
    // A sheet left the book (deleted, hidden): windows showing it move to `replacement`.
    void SheetGone(const SheetData& sheet, std::shared_ptr<SheetData> replacement);

private:
    std::vector<std::shared_ptr<WindowData>> order_;
    uint64_t last_id_ = 0;
    std::function<std::pair<double, double>()> frame_source_;
};

}  // namespace sim
