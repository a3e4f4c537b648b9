// The embedded host's Window and Windows: handles onto the window list.
#pragma once

#include <memory>

#include "host/windows.h"
#include "sim/services.h"

namespace sim {

class SimWindow : public host::Window {
public:
    SimWindow(ServicesRef services, std::shared_ptr<WindowData> window);

    const std::shared_ptr<WindowData>& WindowPtr() const { return window_; }

    std::string Caption() override;
    long Index() override;
    host::Ref<host::Workbook> Parent() override;
    void Activate() override;
    void Close(std::optional<bool> save_changes = std::nullopt) override;
    host::Ref<host::Window> NewWindow() override;
    long WindowState() override;
    void SetWindowState(long state) override;
    double Left() override;
    void SetLeft(double v) override;
    double Top() override;
    void SetTop(double v) override;
    double Width() override;
    void SetWidth(double v) override;
    double Height() override;
    void SetHeight(double v) override;
    double UsableWidth() override;
    double UsableHeight() override;
    bool Visible() override;
    void SetVisible(bool on) override;
    host::Value Zoom() override;
    void SetZoom(const host::Value& zoom) override;
    bool Split() override;
    void SetSplit(bool on) override;
    long SplitRow() override;
    void SetSplitRow(long row) override;
    long SplitColumn() override;
    void SetSplitColumn(long column) override;
    bool FreezePanes() override;
    void SetFreezePanes(bool on) override;
    long ScrollRow() override;
    void SetScrollRow(long row) override;
    long ScrollColumn() override;
    void SetScrollColumn(long column) override;
    void SmallScroll(long down, long up, long to_right, long to_left) override;
    bool DisplayZeros() override;
    void SetDisplayZeros(bool on) override;
    host::Ref<host::Worksheet> ActiveSheet() override;
    host::Ref<host::Range> ActiveCell() override;
    host::Ref<host::Range> Selection() override;
    host::Ref<host::Range> VisibleRange() override;
    std::vector<host::Ref<host::Worksheet>> SelectedSheets() override;

protected:
    WindowData& Data() const;
    // The view of the sheet the window shows; a window without a sheet fails as the host does.
    SheetView& View(const char* property) const;
    WindowRect Rect() const;

    ServicesRef services_;
    std::shared_ptr<WindowData> window_;
};

// All windows, or those of one book (Workbook.Windows), in the list's order.
class SimWindows : public host::Windows {
public:
    SimWindows(ServicesRef services, std::shared_ptr<BookData> book);

    long Count() override;
    host::Ref<host::Window> Item(long index) override;
    host::Ref<host::Window> Item(const std::string& caption) override;
    // Lays out the visible windows that are not minimised (maximised ones become normal), of all books or of
    // the active book only, in the application's usable area.
    void Arrange(long arrange_style = 1, bool active_workbook = false, bool sync_horizontal = false,
                 bool sync_vertical = false) override;
    // From version 11 on; before, the members do not exist.
    void BreakSideBySide() override;
    // Compares the active window with the named one: both normal, stacked, the active one on top.
    void CompareSideBySideWith(const std::string& caption) override;

protected:
    std::vector<std::shared_ptr<WindowData>> List() const;

    ServicesRef services_;
    std::shared_ptr<BookData> book_;  // null: all windows
};

host::Ref<host::Window> MakeWindow(const ServicesRef& services, std::shared_ptr<WindowData> window);
host::Ref<host::Windows> MakeWindows(const ServicesRef& services, std::shared_ptr<BookData> book = nullptr);

// The selection and active cell of a window's active sheet; null when it shows no sheet.
host::Ref<host::Range> WindowSelection(const ServicesRef& services, WindowData& window);
host::Ref<host::Range> WindowActiveCell(const ServicesRef& services, WindowData& window);

// The window's usable area for cells (without title bar, headings and scroll bars), in points.
double WindowUsableWidth(const WindowRect& rect);
double WindowUsableHeight(const WindowRect& rect);

}  // namespace sim
