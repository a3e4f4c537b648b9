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
    host::Ref<host::Worksheet> ActiveSheet() override;
    host::Ref<host::Range> ActiveCell() override;
    host::Ref<host::Range> Selection() override;
    std::vector<host::Ref<host::Worksheet>> SelectedSheets() override;

protected:
    WindowData& Data() const;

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

}  // namespace sim
