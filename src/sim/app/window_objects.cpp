#include "sim/app/window_objects.h"

#include "host/error.h"
#include "host/text.h"
#include "sim/book/book_objects.h"
#include "sim/book/book_operations.h"

namespace sim {

SimWindow::SimWindow(ServicesRef services, std::shared_ptr<WindowData> window)
    : services_(std::move(services)), window_(std::move(window)) {}

WindowData& SimWindow::Data() const {
    if (!window_->alive) throw host::Error(host::kErrObjectRequired, "Object required");
    return *window_;
}

std::string SimWindow::Caption() { return Data().book->name; }

long SimWindow::Index() { return services_->windows.IndexOf(Data()); }

host::Ref<host::Workbook> SimWindow::Parent() { return MakeWorkbook(services_, Data().book); }

void SimWindow::Activate() { services_->windows.Activate(Data()); }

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

SimWindows::SimWindows(ServicesRef services, std::shared_ptr<BookData> book)
    : services_(std::move(services)), book_(std::move(book)) {}

std::vector<std::shared_ptr<WindowData>> SimWindows::List() const {
    if (!book_) return services_->windows.All();
    CheckAlive(*book_);
    return services_->windows.WindowsOf(*book_);
}

long SimWindows::Count() { return static_cast<long>(List().size()); }

host::Ref<host::Window> SimWindows::Item(long index) {
    auto list = List();
    if (index < 1 || index > static_cast<long>(list.size()))
        throw host::Error(host::kErrSubscript, "Subscript out of range");
    return MakeWindow(services_, list[static_cast<size_t>(index - 1)]);
}

host::Ref<host::Window> SimWindows::Item(const std::string& caption) {
    for (const auto& w : List()) {
        auto window = MakeWindow(services_, w);
        if (host::text::EqualsIgnoreCase(window->Caption(), caption)) return window;
    }
    throw host::Error(host::kErrSubscript, "Subscript out of range");
}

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
