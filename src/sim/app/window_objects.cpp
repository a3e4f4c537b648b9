#include "sim/app/window_objects.h"

#include <algorithm>

#include "host/constants.h"
#include "host/error.h"
#include "host/text.h"
#include "sim/book/book_objects.h"
#include "sim/book/book_operations.h"
#include "sim/book/workbook_objects.h"

namespace sim {

SimWindow::SimWindow(ServicesRef services, std::shared_ptr<WindowData> window)
    : services_(std::move(services)), window_(std::move(window)) {}

WindowData& SimWindow::Data() const {
    if (!window_->alive) throw host::ObjectRequired();
    return *window_;
}

std::string SimWindow::Caption() { return services_->windows.Caption(Data()); }

long SimWindow::Index() { return services_->windows.IndexOf(Data()); }

host::Ref<host::Workbook> SimWindow::Parent() { return MakeWorkbook(services_, Data().book); }

void SimWindow::Activate() { services_->windows.Activate(Data()); }

host::Ref<host::Window> SimWorkbook::NewWindow() {
    auto w = services_->windows.TopWindowOf(Book());
    if (!w) throw host::MethodFailed("NewWindow method of Workbook class failed");
    return MakeWindow(services_, services_->windows.OpenAnother(*w));
}

host::Ref<host::Window> SimWindow::NewWindow() { return MakeWindow(services_, services_->windows.OpenAnother(Data())); }

void SimWindow::Close(std::optional<bool> save_changes) {
    WindowData& w = Data();
    if (services_->windows.WindowsOf(*w.book).size() > 1) {
        services_->windows.Close(w);
        return;
    }
    MakeWorkbook(services_, w.book)->Close(save_changes);  // the book's last window closes the book
}

host::Ref<host::Worksheet> SimWindow::ActiveSheet() {
    WindowData& w = Data();
    return w.active_sheet ? MakeWorksheet(services_, w.active_sheet) : nullptr;
}

host::Ref<host::Range> SimWindow::ActiveCell() { return WindowActiveCell(services_, Data()); }

host::Ref<host::Range> SimWindow::Selection() { return WindowSelection(services_, Data()); }

std::vector<host::Ref<host::Worksheet>> SimWindow::SelectedSheets() {
    std::vector<host::Ref<host::Worksheet>> out;
    for (const auto& s : Data().selected_sheets) out.push_back(MakeWorksheet(services_, s));
    return out;
}

long SimWindow::WindowState() { return Data().state; }

void SimWindow::SetWindowState(long state) {
    if (state != host::xlNormal && state != host::xlMaximized && state != host::xlMinimized)
        throw host::MethodFailed("Unable to set the WindowState property of the Window class");
    Data().state = state;
}

// A maximised window fills the application's usable area; a minimised one shrinks to a title bar in a row
// of them along the bottom, in the order the windows were opened.
WindowRect SimWindow::Rect() const {
    WindowData& w = Data();
    auto [width, height] = services_->windows.Frame();
    if (w.state == host::xlMaximized) return {0, 0, width, height};
    if (w.state == host::xlMinimized) {
        double slot = 0;
        for (const auto& other : services_->windows.All())
            if (other->state == host::xlMinimized && other->id < w.id) ++slot;
        return {slot * 120, height - WindowList::kCascadeStep, 120, WindowList::kCascadeStep};
    }
    return w.rect;
}

namespace {

// The host refuses to move or size a window that is maximised or minimised.
double& Normal(WindowData& w, double WindowRect::*field, const char* property) {
    if (w.state != host::xlNormal)
        throw host::MethodFailed(std::string("Unable to set the ") + property + " property of the Window class");
    return w.rect.*field;
}

}  // namespace

double SimWindow::Left() { return Rect().left; }
void SimWindow::SetLeft(double v) { Normal(Data(), &WindowRect::left, "Left") = v; }
double SimWindow::Top() { return Rect().top; }
void SimWindow::SetTop(double v) { Normal(Data(), &WindowRect::top, "Top") = v; }
double SimWindow::Width() { return Rect().width; }
void SimWindow::SetWidth(double v) { Normal(Data(), &WindowRect::width, "Width") = std::max(v, 0.0); }
double SimWindow::Height() { return Rect().height; }
void SimWindow::SetHeight(double v) { Normal(Data(), &WindowRect::height, "Height") = std::max(v, 0.0); }
double SimWindow::UsableWidth() { return WindowUsableWidth(Rect()); }
double SimWindow::UsableHeight() { return WindowUsableHeight(Rect()); }
bool SimWindow::Visible() { return Data().visible; }
void SimWindow::SetVisible(bool on) { Data().visible = on; }

double WindowUsableWidth(const WindowRect& rect) { return std::max(rect.width - 40.5, 0.0); }
double WindowUsableHeight(const WindowRect& rect) { return std::max(rect.height - 51, 0.0); }

host::Ref<host::Window> MakeWindow(const ServicesRef& services, std::shared_ptr<WindowData> window) {
    return std::make_shared<SimWindow>(services, std::move(window));
}

host::Ref<host::Windows> MakeWindows(const ServicesRef& services, std::shared_ptr<BookData> book) {
    return std::make_shared<SimWindows>(services, std::move(book));
}

host::Ref<host::Range> WindowSelection(const ServicesRef& services, WindowData& window) {
    if (!window.active_sheet) return nullptr;
    return MakeRange(services, window.active_sheet, window.View(*window.active_sheet).selection);
}

host::Ref<host::Range> WindowActiveCell(const ServicesRef& services, WindowData& window) {
    if (!window.active_sheet) return nullptr;
    CellPos c = window.View(*window.active_sheet).active_cell;
    return MakeRange(services, window.active_sheet, {Area::Cell(c.row, c.column)});
}

}  // namespace sim
