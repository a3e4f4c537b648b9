// The host application, its add-ins, built-in dialogs and worksheet functions.
#include "host/application.h"
#include "com/adapter/automation_object.h"

namespace com {
namespace {

class ComAddIn : public host::AddIn, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    std::string Title() override { return Get<std::string>(L"Title"); }
    std::string FullName() override { return Get<std::string>(L"FullName"); }
    bool Installed() override { return Get<bool>(L"Installed"); }
    void SetInstalled(bool on) override { Put(L"Installed", on); }
};

class ComAddIns : public host::AddIns, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    long Count() override { return Get<long>(L"Count"); }
    host::Ref<host::AddIn> Item(const std::string& title) override { return Object<host::AddIn>(L"Item", title); }
};

class ComDialog : public host::Dialog, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    bool Show() override { return Call<bool>(L"Show"); }
};

class ComWorksheetFunction : public host::WorksheetFunction, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    double CountA(const std::vector<host::Ref<host::Range>>& r) override {
        return CallWithObjects<double>(L"CountA", r);
    }
    double Max(const std::vector<host::Ref<host::Range>>& r) override { return CallWithObjects<double>(L"Max", r); }
};

class ComApplication : public host::Application, public AutomationObject {
public:
    using AutomationObject::AutomationObject;

    std::string Version() override { return Get<std::string>(L"Version"); }
    std::string Name() override { return Get<std::string>(L"Name"); }

    bool ScreenUpdating() override { return Get<bool>(L"ScreenUpdating"); }
    void SetScreenUpdating(bool on) override { Put(L"ScreenUpdating", on); }
    bool EnableEvents() override { return Get<bool>(L"EnableEvents"); }
    void SetEnableEvents(bool on) override { Put(L"EnableEvents", on); }
    bool DisplayAlerts() override { return Get<bool>(L"DisplayAlerts"); }
    void SetDisplayAlerts(bool on) override { Put(L"DisplayAlerts", on); }
    bool Interactive() override { return Get<bool>(L"Interactive"); }
    void SetInteractive(bool on) override { Put(L"Interactive", on); }
    host::Value StatusBar() override { return Get<host::Value>(L"StatusBar"); }
    void SetStatusBar(const host::Value& text_or_flag) override { Put(L"StatusBar", text_or_flag); }
    bool DisplayStatusBar() override { return Get<bool>(L"DisplayStatusBar"); }
    void SetDisplayStatusBar(bool on) override { Put(L"DisplayStatusBar", on); }
    long CutCopyMode() override { return Get<long>(L"CutCopyMode"); }
    void SetCutCopyMode(long mode) override { Put(L"CutCopyMode", mode); }
    long ReferenceStyle() override { return Get<long>(L"ReferenceStyle"); }
    void SetReferenceStyle(long style) override { Put(L"ReferenceStyle", style); }
    long SheetsInNewWorkbook() override { return Get<long>(L"SheetsInNewWorkbook"); }
    void SetSheetsInNewWorkbook(long count) override { Put(L"SheetsInNewWorkbook", count); }
    long EnableCancelKey() override { return Get<long>(L"EnableCancelKey"); }
    void SetEnableCancelKey(long mode) override { Put(L"EnableCancelKey", mode); }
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
    std::string UserName() override { return Get<std::string>(L"UserName"); }
    std::string Path() override { return Get<std::string>(L"Path"); }
    std::string LibraryPath() override { return Get<std::string>(L"LibraryPath"); }
    std::string UserLibraryPath() override { return Get<std::string>(L"UserLibraryPath"); }
    std::string PathSeparator() override { return Get<std::string>(L"PathSeparator"); }
    std::string OperatingSystem() override { return Get<std::string>(L"OperatingSystem"); }

    host::Ref<host::Workbook> ActiveWorkbook() override { return Object<host::Workbook>(L"ActiveWorkbook"); }
    host::Ref<host::Worksheet> ActiveSheet() override { return Object<host::Worksheet>(L"ActiveSheet"); }
    host::Ref<host::Range> ActiveCell() override { return Object<host::Range>(L"ActiveCell"); }
    host::Ref<host::Window> ActiveWindow() override { return Object<host::Window>(L"ActiveWindow"); }
    host::Ref<host::Range> Selection() override { return Object<host::Range>(L"Selection"); }

    host::Ref<host::Workbooks> Workbooks() override { return Object<host::Workbooks>(L"Workbooks"); }
    host::Ref<host::Windows> Windows() override { return Object<host::Windows>(L"Windows"); }
    host::Ref<host::CommandBars> CommandBars() override { return Object<host::CommandBars>(L"CommandBars"); }
    host::Ref<host::Dialog> Dialogs(long id) override { return Object<host::Dialog>(L"Dialogs", id); }
    host::Ref<host::AddIns> AddIns() override { return Object<host::AddIns>(L"AddIns"); }
    host::Ref<host::WorksheetFunction> WorksheetFunction() override {
        return Object<host::WorksheetFunction>(L"WorksheetFunction");
    }

    host::Ref<host::Range> Union(const std::vector<host::Ref<host::Range>>& ranges) override {
        return Wrap<host::Range>(ToObject(CallWithObjects<Variant>(L"Union", ranges).Raw()));
    }
    host::Ref<host::Range> Intersect(const std::vector<host::Ref<host::Range>>& ranges) override {
        return Wrap<host::Range>(ToObject(CallWithObjects<Variant>(L"Intersect", ranges).Raw()));
    }
    host::Ref<host::Range> Range(const std::string& reference) override {
        return Object<host::Range>(L"Range", reference);
    }
    host::Value Evaluate(const std::string& expression) override { return Call<host::Value>(L"Evaluate", expression); }
    std::string ConvertFormula(const std::string& formula, long from_style, std::optional<long> to_style,
                               std::optional<long> to_absolute, host::Ref<host::Range> relative_to) override {
        return Call<std::string>(L"ConvertFormula", formula, from_style, to_style, to_absolute, relative_to);
    }
    void Goto(host::Ref<host::Range> reference, bool scroll) override { Call(L"Goto", reference, scroll); }
    void Calculate() override { Call(L"Calculate"); }

    host::Value InputBox(const host::InputBoxOptions& o) override {
        return Call<host::Value>(L"InputBox", Named(L"Prompt", o.prompt), Named(L"Title", Optional(o.title)),
                                 Named(L"Default", Optional(o.default_text)), Named(L"Type", o.type));
    }
    // The host answers False when the user cancels; the interface hands that on as the text "False".
    host::Value GetOpenFilename(const host::OpenFilenameOptions& o) override {
        host::Value answer = Call<host::Value>(
            L"GetOpenFilename", Named(L"FileFilter", Optional(o.file_filter)), Named(L"FilterIndex", o.filter_index),
            Named(L"Title", Optional(o.title)), Named(L"MultiSelect", o.multi_select));
        if (answer.IsLogical()) return std::string(answer.Logical() ? "True" : "False");
        return answer;
    }

    void Quit() override { Call(L"Quit"); }
};

}  // namespace

QUORLEX_DEFINE_WRAP(Application, ComApplication)
QUORLEX_DEFINE_WRAP(AddIns, ComAddIns)
QUORLEX_DEFINE_WRAP(AddIn, ComAddIn)
QUORLEX_DEFINE_WRAP(Dialog, ComDialog)
QUORLEX_DEFINE_WRAP(WorksheetFunction, ComWorksheetFunction)

}  // namespace com
