// The host application: settings, the active objects, collections and the host's own services.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/fwd.h"
#include "host/value.h"

namespace host {

struct InputBoxOptions {
    std::string prompt;
    std::string title;
    std::string default_text;
    std::optional<long> type;  // 0 formula, 1 number, 2 text (default), 8 reference ...
};

struct OpenFilenameOptions {
    std::string file_filter;
    long filter_index = 1;
    std::string title;
    bool multi_select = false;
};

class AddIn {
public:
    virtual ~AddIn() = default;
    virtual std::string Title() HOST_UNSUPPORTED("AddIn.Title");
    virtual std::string FullName() HOST_UNSUPPORTED("AddIn.FullName");
    virtual bool Installed() HOST_UNSUPPORTED("AddIn.Installed");
    virtual void SetInstalled(bool on) HOST_UNSUPPORTED("AddIn.Installed");
};

class AddIns {
public:
    virtual ~AddIns() = default;
    virtual long Count() HOST_UNSUPPORTED("AddIns.Count");
    // By title; a missing add-in raises an error.
    virtual Ref<host::AddIn> Item(const std::string& title) HOST_UNSUPPORTED("AddIns.Item");
};

// A built-in dialog of the host (Dialogs(id)). Show returns false when the user cancels.
class Dialog {
public:
    virtual ~Dialog() = default;
    virtual bool Show() HOST_UNSUPPORTED("Dialog.Show");
};

class WorksheetFunction {
public:
    virtual ~WorksheetFunction() = default;
    virtual double CountA(const std::vector<Ref<host::Range>>& ranges) HOST_UNSUPPORTED("WorksheetFunction.CountA");
    virtual double Max(const std::vector<Ref<host::Range>>& ranges) HOST_UNSUPPORTED("WorksheetFunction.Max");
};

class Application {
public:
    virtual ~Application() = default;

    // Version text such as "9.0", "11.0", "12.0", "16.0".
    virtual std::string Version() HOST_UNSUPPORTED("Application.Version");
    virtual std::string Name() HOST_UNSUPPORTED("Application.Name");

    // Settings
    virtual bool ScreenUpdating() HOST_UNSUPPORTED("Application.ScreenUpdating");
    virtual void SetScreenUpdating(bool on) HOST_UNSUPPORTED("Application.ScreenUpdating");
    virtual bool EnableEvents() HOST_UNSUPPORTED("Application.EnableEvents");
    virtual void SetEnableEvents(bool on) HOST_UNSUPPORTED("Application.EnableEvents");
    virtual bool DisplayAlerts() HOST_UNSUPPORTED("Application.DisplayAlerts");
    virtual void SetDisplayAlerts(bool on) HOST_UNSUPPORTED("Application.DisplayAlerts");
    virtual bool Interactive() HOST_UNSUPPORTED("Application.Interactive");
    virtual void SetInteractive(bool on) HOST_UNSUPPORTED("Application.Interactive");
    // A text, or the logical False when the host shows its own.
    virtual host::Value StatusBar() HOST_UNSUPPORTED("Application.StatusBar");
    virtual void SetStatusBar(const host::Value& text_or_flag) HOST_UNSUPPORTED("Application.StatusBar");
    virtual bool DisplayStatusBar() HOST_UNSUPPORTED("Application.DisplayStatusBar");
    virtual void SetDisplayStatusBar(bool on) HOST_UNSUPPORTED("Application.DisplayStatusBar");
    // False, or xlCopy (1) / xlCut (2) while a copy is pending.
    virtual long CutCopyMode() HOST_UNSUPPORTED("Application.CutCopyMode");
    virtual void SetCutCopyMode(long mode) HOST_UNSUPPORTED("Application.CutCopyMode");
    virtual long ReferenceStyle() HOST_UNSUPPORTED("Application.ReferenceStyle");
    virtual void SetReferenceStyle(long style) HOST_UNSUPPORTED("Application.ReferenceStyle");
    virtual long SheetsInNewWorkbook() HOST_UNSUPPORTED("Application.SheetsInNewWorkbook");
    virtual void SetSheetsInNewWorkbook(long count) HOST_UNSUPPORTED("Application.SheetsInNewWorkbook");
    virtual long EnableCancelKey() HOST_UNSUPPORTED("Application.EnableCancelKey");
    virtual void SetEnableCancelKey(long mode) HOST_UNSUPPORTED("Application.EnableCancelKey");
    virtual long WindowState() HOST_UNSUPPORTED("Application.WindowState");
    virtual void SetWindowState(long state) HOST_UNSUPPORTED("Application.WindowState");
    virtual double Left() HOST_UNSUPPORTED("Application.Left");
    virtual void SetLeft(double v) HOST_UNSUPPORTED("Application.Left");
    virtual double Top() HOST_UNSUPPORTED("Application.Top");
    virtual void SetTop(double v) HOST_UNSUPPORTED("Application.Top");
    virtual double Width() HOST_UNSUPPORTED("Application.Width");
    virtual void SetWidth(double v) HOST_UNSUPPORTED("Application.Width");
    virtual double Height() HOST_UNSUPPORTED("Application.Height");
    virtual void SetHeight(double v) HOST_UNSUPPORTED("Application.Height");
    virtual double UsableWidth() HOST_UNSUPPORTED("Application.UsableWidth");
    virtual double UsableHeight() HOST_UNSUPPORTED("Application.UsableHeight");
    virtual std::string UserName() HOST_UNSUPPORTED("Application.UserName");
    virtual std::string Path() HOST_UNSUPPORTED("Application.Path");
    virtual std::string LibraryPath() HOST_UNSUPPORTED("Application.LibraryPath");
    // Ends with the path separator.
    virtual std::string UserLibraryPath() HOST_UNSUPPORTED("Application.UserLibraryPath");
    virtual std::string PathSeparator() HOST_UNSUPPORTED("Application.PathSeparator");
    virtual std::string OperatingSystem() HOST_UNSUPPORTED("Application.OperatingSystem");

    // The active objects; nullptr when there is none (no window open).
    virtual Ref<host::Workbook> ActiveWorkbook() HOST_UNSUPPORTED("Application.ActiveWorkbook");
    virtual Ref<host::Worksheet> ActiveSheet() HOST_UNSUPPORTED("Application.ActiveSheet");
    virtual Ref<host::Range> ActiveCell() HOST_UNSUPPORTED("Application.ActiveCell");
    virtual Ref<host::Window> ActiveWindow() HOST_UNSUPPORTED("Application.ActiveWindow");
    virtual Ref<host::Range> Selection() HOST_UNSUPPORTED("Application.Selection");

    // Collections
    virtual Ref<host::Workbooks> Workbooks() HOST_UNSUPPORTED("Application.Workbooks");
    virtual Ref<host::Windows> Windows() HOST_UNSUPPORTED("Application.Windows");
    virtual Ref<host::CommandBars> CommandBars() HOST_UNSUPPORTED("Application.CommandBars");
    virtual Ref<host::Dialog> Dialogs(long id) HOST_UNSUPPORTED("Application.Dialogs");
    virtual Ref<host::AddIns> AddIns() HOST_UNSUPPORTED("Application.AddIns");
    virtual Ref<host::WorksheetFunction> WorksheetFunction() HOST_UNSUPPORTED("Application.WorksheetFunction");

    // Range algebra. Union of ranges on one sheet; Intersect returns nullptr when the ranges share no cell.
    virtual Ref<host::Range> Union(const std::vector<Ref<host::Range>>& ranges) HOST_UNSUPPORTED("Application.Union");
    virtual Ref<host::Range> Intersect(const std::vector<Ref<host::Range>>& ranges)
        HOST_UNSUPPORTED("Application.Intersect");
    // A range from an address text, "Sheet1!A1" or "[Book1]Sheet1!A1:B2" or a defined name.
    virtual Ref<host::Range> Range(const std::string& reference) HOST_UNSUPPORTED("Application.Range");
    virtual host::Value Evaluate(const std::string& expression) HOST_UNSUPPORTED("Application.Evaluate");
    virtual std::string
    ConvertFormula(const std::string& formula, long from_style, std::optional<long> to_style = std::nullopt,
                   std::optional<long> to_absolute = std::nullopt, Ref<host::Range> relative_to = nullptr)
        HOST_UNSUPPORTED("Application.ConvertFormula");
    virtual void Goto(Ref<host::Range> reference, bool scroll = false) HOST_UNSUPPORTED("Application.Goto");
    virtual void Calculate() HOST_UNSUPPORTED("Application.Calculate");

    // The host's own prompts. InputBox returns the logical False when cancelled; GetOpenFilename the text "False".
    virtual host::Value InputBox(const InputBoxOptions& options) HOST_UNSUPPORTED("Application.InputBox");
    virtual host::Value GetOpenFilename(const OpenFilenameOptions& options)
        HOST_UNSUPPORTED("Application.GetOpenFilename");

    virtual void Quit() HOST_UNSUPPORTED("Application.Quit");
};

}  // namespace host
