// The document windows of the embedded host in z-order: the first is the active window. Each window shows
// one book and keeps its own active sheet, sheet group and, per sheet, selection and active cell.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "sim/book/area.h"
#include "sim/book/book_data.h"

namespace sim {

struct SheetView {
    std::vector<Area> selection{Area::Cell(1, 1)};
    CellPos active_cell{1, 1};
};

struct WindowData {
    uint64_t id = 0;
    std::shared_ptr<BookData> book;
    std::shared_ptr<SheetData> active_sheet;
    std::vector<std::shared_ptr<SheetData>> selected_sheets;  // the sheet group; holds the active sheet
    std::map<uint64_t, SheetView> views;                      // by sheet id
    bool alive = true;

    SheetView& View(const SheetData& sheet) { return views[sheet.id]; }
};

class WindowList {
public:
    // Opens a window on the book in front of all others, showing the given sheet.
    std::shared_ptr<WindowData> Open(std::shared_ptr<BookData> book, std::shared_ptr<SheetData> sheet);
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
};

}  // namespace sim
