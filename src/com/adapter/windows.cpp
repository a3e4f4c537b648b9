// Document windows.
#include "host/windows.h"
#include "com/adapter/automation_object.h"

namespace com {
namespace {

class ComWindow : public host::Window, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    std::string Caption() override { return Get<std::string>(L"Caption"); }
    long Index() override { return Get<long>(L"Index"); }
    host::Ref<host::Workbook> Parent() override { return Object<host::Workbook>(L"Parent"); }
    void Activate() override { Call(L"Activate"); }
    void Close(std::optional<bool> save_changes) override { Call(L"Close", save_changes); }
    host::Ref<host::Window> NewWindow() override { return Object<host::Window>(L"NewWindow"); }
    long WindowState() override { return Get<long>(L"WindowState"); }
    void SetWindowState(long state) override { Put(L"WindowState", state); }
    double Left() override { return Get<double>(L"Left"); }
    void SetLeft(double v) override { Put(L"Left", v); }
    double Top() override { return Get<double>(L"Top"); }
    void SetTop(double v) override { Put(L"Top", v); }
    double Width() override { return Get<double>(L"Width"); }
    void SetWidth(double v) override { Put(L"Width", v); }
    double Height() override { return Get<double>(L"Height"); }
    void SetHeight(double v) override { Put(L"Height", v); }
    double UsableWidth() override { return Get<double>(L"UsableWidth"); }
    double UsableHeight() override { return Get<double>(L"UsableHeight"); }
    bool Visible() override { return Get<bool>(L"Visible"); }
    void SetVisible(bool on) override { Put(L"Visible", on); }
    host::Value Zoom() override { return Get<host::Value>(L"Zoom"); }
    void SetZoom(const host::Value& zoom) override { Put(L"Zoom", zoom); }
    bool Split() override { return Get<bool>(L"Split"); }
    void SetSplit(bool on) override { Put(L"Split", on); }
    long SplitRow() override { return Get<long>(L"SplitRow"); }
    void SetSplitRow(long row) override { Put(L"SplitRow", row); }
    long SplitColumn() override { return Get<long>(L"SplitColumn"); }
    void SetSplitColumn(long column) override { Put(L"SplitColumn", column); }
    bool FreezePanes() override { return Get<bool>(L"FreezePanes"); }
    void SetFreezePanes(bool on) override { Put(L"FreezePanes", on); }
    long ScrollRow() override { return Get<long>(L"ScrollRow"); }
    void SetScrollRow(long row) override { Put(L"ScrollRow", row); }
    long ScrollColumn() override { return Get<long>(L"ScrollColumn"); }
    void SetScrollColumn(long column) override { Put(L"ScrollColumn", column); }
    void SmallScroll(long down, long up, long to_right, long to_left) override {
        Call(L"SmallScroll", down, up, to_right, to_left);
    }
    bool DisplayZeros() override { return Get<bool>(L"DisplayZeros"); }
    void SetDisplayZeros(bool on) override { Put(L"DisplayZeros", on); }
    host::Ref<host::Worksheet> ActiveSheet() override { return Object<host::Worksheet>(L"ActiveSheet"); }
    host::Ref<host::Range> ActiveCell() override { return Object<host::Range>(L"ActiveCell"); }
    host::Ref<host::Range> Selection() override { return Object<host::Range>(L"Selection"); }
    host::Ref<host::Range> VisibleRange() override { return Object<host::Range>(L"VisibleRange"); }
    std::vector<host::Ref<host::Worksheet>> SelectedSheets() override {
        return Items<host::Worksheet>(L"SelectedSheets");
    }
};

class ComWindows : public host::Windows, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    long Count() override { return Get<long>(L"Count"); }
    host::Ref<host::Window> Item(long index) override { return Object<host::Window>(L"Item", index); }
    host::Ref<host::Window> Item(const std::string& caption) override { return Object<host::Window>(L"Item", caption); }
    void Arrange(long arrange_style, bool active_workbook, bool sync_horizontal, bool sync_vertical) override {
        Call(L"Arrange", arrange_style, active_workbook, sync_horizontal, sync_vertical);
    }
    void BreakSideBySide() override { Call(L"BreakSideBySide"); }
    void CompareSideBySideWith(const std::string& caption) override { Call(L"CompareSideBySideWith", caption); }
};

}  // namespace

QUORLEX_DEFINE_WRAP(Window, ComWindow)
QUORLEX_DEFINE_WRAP(Windows, ComWindows)

}  // namespace com
