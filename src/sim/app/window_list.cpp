#include "sim/app/window_list.h"

#include <algorithm>

namespace sim {

std::shared_ptr<WindowData> WindowList::Open(std::shared_ptr<BookData> book, std::shared_ptr<SheetData> sheet) {
    auto w = std::make_shared<WindowData>();
    w->id = ++last_id_;
    w->book = std::move(book);
    ShowSheet(*w, std::move(sheet));
    order_.insert(order_.begin(), w);
    return w;
}

void WindowList::Activate(const WindowData& window) {
    auto it = std::find_if(order_.begin(), order_.end(), [&](const auto& w) { return w.get() == &window; });
    if (it != order_.end()) std::rotate(order_.begin(), it, it + 1);
}

void WindowList::Close(const WindowData& window) {
    std::erase_if(order_, [&](const auto& w) {
        if (w.get() != &window) return false;
        w->alive = false;
        return true;
    });
}

void WindowList::CloseBook(const BookData& book) {
    std::erase_if(order_, [&](const auto& w) {
        if (w->book.get() != &book) return false;
        w->alive = false;
        return true;
    });
}

std::shared_ptr<WindowData> WindowList::TopWindowOf(const BookData& book) const {
    for (const auto& w : order_)
        if (w->book.get() == &book) return w;
    return nullptr;
}

std::vector<std::shared_ptr<WindowData>> WindowList::WindowsOf(const BookData& book) const {
    std::vector<std::shared_ptr<WindowData>> out;
    for (const auto& w : order_)
        if (w->book.get() == &book) out.push_back(w);
    return out;
}

long WindowList::IndexOf(const WindowData& window) const {
    for (size_t i = 0; i < order_.size(); ++i)
        if (order_[i].get() == &window) return static_cast<long>(i) + 1;
    return 0;
}

void WindowList::ShowSheet(WindowData& window, std::shared_ptr<SheetData> sheet) {
    window.active_sheet = sheet;
    window.selected_sheets.clear();
    if (sheet) window.selected_sheets.push_back(std::move(sheet));
}

void WindowList::SheetGone(const SheetData& sheet, std::shared_ptr<SheetData> replacement) {
    for (auto& w : order_) {
        std::erase_if(w->selected_sheets, [&](const auto& s) { return s.get() == &sheet; });
        if (w->active_sheet.get() == &sheet) ShowSheet(*w, replacement);
        w->views.erase(sheet.id);
    }
}

}  // namespace sim
