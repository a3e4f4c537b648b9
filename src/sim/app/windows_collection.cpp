// The windows collection: lookup, arrangement and the side-by-side comparison.
#include <algorithm>

#include "host/constants.h"
#include "host/error.h"
#include "host/text.h"
#include "sim/app/window_arrangement.h"
#include "sim/app/window_objects.h"
#include "sim/book/book_operations.h"

namespace sim {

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
    if (index < 1 || index > static_cast<long>(list.size())) throw host::SubscriptOutOfRange();
    return MakeWindow(services_, list[static_cast<size_t>(index - 1)]);
}

host::Ref<host::Window> SimWindows::Item(const std::string& caption) {
    for (const auto& w : List()) {
        auto window = MakeWindow(services_, w);
        if (host::text::EqualsIgnoreCase(window->Caption(), caption)) return window;
    }
    throw host::SubscriptOutOfRange();
}

void SimWindows::Arrange(long arrange_style, bool active_workbook, bool, bool) {
    auto [width, height] = services_->windows.Frame();
    std::vector<std::shared_ptr<WindowData>> placed;
    auto active = services_->windows.Active();
    for (const auto& w : List()) {
        if (!w->visible || w->state == host::xlMinimized) continue;
        if (active_workbook && (!active || w->book != active->book)) continue;
        placed.push_back(w);
    }
    auto rects = ArrangeRects(arrange_style, placed.size(), width, height);
    if (rects.size() != placed.size()) throw host::MethodFailed("Arrange method of Windows class failed");
    for (size_t i = 0; i < placed.size(); ++i) {
        placed[i]->state = host::xlNormal;
        placed[i]->rect = rects[i];
    }
}

namespace {

void RequireVersion11(Services& services, const char* member) {
    if (services.settings.MajorVersion() < 11) throw host::Unsupported(member);
}

}  // namespace

void SimWindows::BreakSideBySide() {
    RequireVersion11(*services_, "Windows.BreakSideBySide");
    services_->windows.side_by_side = {0, 0};
}

void SimWindows::CompareSideBySideWith(const std::string& caption) {
    RequireVersion11(*services_, "Windows.CompareSideBySideWith");
    auto active = services_->windows.Active();
    std::shared_ptr<WindowData> other;
    for (const auto& w : services_->windows.All())
        if (host::text::EqualsIgnoreCase(services_->windows.Caption(*w), caption)) other = w;
    if (!active || !other || other == active)
        throw host::MethodFailed("CompareSideBySideWith method of Windows class failed");
    services_->windows.side_by_side = {active->id, other->id};
    auto [width, height] = services_->windows.Frame();
    auto rects = ArrangeRects(host::xlArrangeStyleHorizontal, 2, width, height);
    active->state = other->state = host::xlNormal;
    active->rect = rects[0];
    other->rect = rects[1];
}

}  // namespace sim
