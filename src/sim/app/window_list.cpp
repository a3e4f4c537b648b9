#include "sim/app/window_list.h"

#include <algorithm>

namespace sim {

std::shared_ptr<WindowData> WindowList::Open(std::shared_ptr<BookData> book, std::shared_ptr<SheetData> sheet) {
    auto w = std::make_shared<WindowData>();
    w->id = ++last_id_;
    w->book = std::move(book);
    ShowSheet(*w, std::move(sheet));
    auto [width, height] = Frame();
    double offset = kCascadeStep * static_cast<double>(order_.size() % 6);
    w->rect = {offset, offset, width * 0.75, height * 0.75};
    order_.insert(order_.begin(), w);
    return w;
}

std::shared_ptr<WindowData> WindowList::OpenAnother(const WindowData& source) {
    auto w = std::make_shared<WindowData>();
    w->id = ++last_id_;
    w->book = source.book;
    w->active_sheet = source.active_sheet;
    w->selected_sheets = source.selected_sheets;
    w->views = source.views;
    w->state = source.state;
    w->rect = source.rect;
    w->rect.left += kCascadeStep;
    w->rect.top += kCascadeStep;
    order_.insert(order_.begin(), w);
    return w;
}

std::string WindowList::Caption(const WindowData& window) const {
    long rank = 0, count = 0;
    for (const auto& w : order_) {
        if (w->book != window.book) continue;
        ++count;
        if (w->id <= window.id) ++rank;
    }
    if (count <= 1) return window.book->name;
    return window.book->name + ":" + std::to_string(rank);
}

void WindowList::Activate(const WindowData& window) {
    auto it = std::find_if(order_.begin(), order_.end(), [&](const auto& w) { return w.get() == &window; });
    if (it != order_.end()) std::rotate(order_.begin(), it, it + 1);
}

void WindowList::Close(const WindowData& window) {
    if (side_by_side.first == window.id || side_by_side.second == window.id) side_by_side = {0, 0};
    std::erase_if(order_, [&](const auto& w) {
        if (w.get() != &window) return false;
        w->alive = false;
        return true;
    });
}

void WindowList::CloseBook(const BookData& book) {
    std::erase_if(order_, [&](const auto& w) {
        if (w->book.get() != &book) return false;
        if (side_by_side.first == w->id || side_by_side.second == w->id) side_by_side = {0, 0};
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
