// Document windows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/fwd.h"
#include "host/value.h"

namespace host {

class Window {
public:
    virtual ~Window() = default;
    // "Book1", or "Book1:2" once the book has several windows.
    virtual std::string Caption() HOST_UNSUPPORTED("Window.Caption");
    virtual long Index() HOST_UNSUPPORTED("Window.Index");
    virtual Ref<host::Workbook> Parent() HOST_UNSUPPORTED("Window.Parent");
    virtual void Activate() HOST_UNSUPPORTED("Window.Activate");
    // Closing a book's last window closes the book.
    virtual void Close(std::optional<bool> save_changes = std::nullopt) HOST_UNSUPPORTED("Window.Close");
    virtual Ref<host::Window> NewWindow() HOST_UNSUPPORTED("Window.NewWindow");
    virtual long WindowState() HOST_UNSUPPORTED("Window.WindowState");
    virtual void SetWindowState(long state) HOST_UNSUPPORTED("Window.WindowState");
    virtual double Left() HOST_UNSUPPORTED("Window.Left");
    virtual void SetLeft(double v) HOST_UNSUPPORTED("Window.Left");
    virtual double Top() HOST_UNSUPPORTED("Window.Top");
    virtual void SetTop(double v) HOST_UNSUPPORTED("Window.Top");
    virtual double Width() HOST_UNSUPPORTED("Window.Width");
    virtual void SetWidth(double v) HOST_UNSUPPORTED("Window.Width");
    virtual double Height() HOST_UNSUPPORTED("Window.Height");
    virtual void SetHeight(double v) HOST_UNSUPPORTED("Window.Height");
    virtual double UsableWidth() HOST_UNSUPPORTED("Window.UsableWidth");
    virtual double UsableHeight() HOST_UNSUPPORTED("Window.UsableHeight");
    virtual bool Visible() HOST_UNSUPPORTED("Window.Visible");
    virtual void SetVisible(bool on) HOST_UNSUPPORTED("Window.Visible");
    virtual host::Value Zoom() HOST_UNSUPPORTED("Window.Zoom");
    virtual void SetZoom(const host::Value& zoom) HOST_UNSUPPORTED("Window.Zoom");
    virtual bool Split() HOST_UNSUPPORTED("Window.Split");
    virtual void SetSplit(bool on) HOST_UNSUPPORTED("Window.Split");
    virtual long SplitRow() HOST_UNSUPPORTED("Window.SplitRow");
    virtual void SetSplitRow(long row) HOST_UNSUPPORTED("Window.SplitRow");
    virtual long SplitColumn() HOST_UNSUPPORTED("Window.SplitColumn");
    virtual void SetSplitColumn(long column) HOST_UNSUPPORTED("Window.SplitColumn");
    virtual bool FreezePanes() HOST_UNSUPPORTED("Window.FreezePanes");
    virtual void SetFreezePanes(bool on) HOST_UNSUPPORTED("Window.FreezePanes");
    virtual long ScrollRow() HOST_UNSUPPORTED("Window.ScrollRow");
    virtual void SetScrollRow(long row) HOST_UNSUPPORTED("Window.ScrollRow");
    virtual long ScrollColumn() HOST_UNSUPPORTED("Window.ScrollColumn");
    virtual void SetScrollColumn(long column) HOST_UNSUPPORTED("Window.ScrollColumn");
    virtual void SmallScroll(long down, long up, long to_right, long to_left) HOST_UNSUPPORTED("Window.SmallScroll");
    virtual bool DisplayZeros() HOST_UNSUPPORTED("Window.DisplayZeros");
    virtual void SetDisplayZeros(bool on) HOST_UNSUPPORTED("Window.DisplayZeros");
    virtual Ref<host::Worksheet> ActiveSheet() HOST_UNSUPPORTED("Window.ActiveSheet");
    virtual Ref<host::Range> ActiveCell() HOST_UNSUPPORTED("Window.ActiveCell");
    virtual Ref<host::Range> Selection() HOST_UNSUPPORTED("Window.Selection");
    virtual Ref<host::Range> VisibleRange() HOST_UNSUPPORTED("Window.VisibleRange");
    virtual std::vector<Ref<host::Worksheet>> SelectedSheets() HOST_UNSUPPORTED("Window.SelectedSheets");
};

// The document windows in the host's list order: position 1 is the active window.
class Windows {
public:
    virtual ~Windows() = default;
    virtual long Count() HOST_UNSUPPORTED("Windows.Count");
    virtual Ref<host::Window> Item(long index) HOST_UNSUPPORTED("Windows.Item");
    virtual Ref<host::Window> Item(const std::string& caption) HOST_UNSUPPORTED("Windows.Item");
    virtual void Arrange(long arrange_style = 1, bool active_workbook = false, bool sync_horizontal = false,
                         bool sync_vertical = false) HOST_UNSUPPORTED("Windows.Arrange");
    // From version 11 on.
    virtual void BreakSideBySide() HOST_UNSUPPORTED("Windows.BreakSideBySide");
    virtual void CompareSideBySideWith(const std::string& caption) HOST_UNSUPPORTED("Windows.CompareSideBySideWith");
};

}  // namespace host
