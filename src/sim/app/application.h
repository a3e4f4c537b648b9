// The embedded host's Application: settings, the active objects, Workbooks, Union, Intersect and Range.
#pragma once

#include "host/application.h"
#include "sim/services.h"

namespace sim {

class SimApplication : public host::Application {
public:
    explicit SimApplication(ServicesRef services) : services_(std::move(services)) {}

    std::string Version() override;
    std::string Name() override;

    bool ScreenUpdating() override;
    void SetScreenUpdating(bool on) override;
    bool EnableEvents() override;
    void SetEnableEvents(bool on) override;
    bool DisplayAlerts() override;
    void SetDisplayAlerts(bool on) override;
    bool Interactive() override;
    void SetInteractive(bool on) override;
    host::Value StatusBar() override;
    void SetStatusBar(const host::Value& text_or_flag) override;
    bool DisplayStatusBar() override;
    void SetDisplayStatusBar(bool on) override;
    long CutCopyMode() override;
    void SetCutCopyMode(long mode) override;
    long ReferenceStyle() override;
    void SetReferenceStyle(long style) override;
    long SheetsInNewWorkbook() override;
    void SetSheetsInNewWorkbook(long count) override;
    long EnableCancelKey() override;
    void SetEnableCancelKey(long mode) override;
    std::string UserName() override;
    std::string PathSeparator() override;

    host::Ref<host::Workbook> ActiveWorkbook() override;
    host::Ref<host::Worksheet> ActiveSheet() override;
    host::Ref<host::Range> ActiveCell() override;
    host::Ref<host::Window> ActiveWindow() override;
    host::Ref<host::Range> Selection() override;

    host::Ref<host::Workbooks> Workbooks() override;
    host::Ref<host::Windows> Windows() override;
    host::Ref<host::WorksheetFunction> WorksheetFunction() override;

    // The user-facing services (sim/app/application_ui.cpp): command bars, prompts, add-ins, the host window.
    host::Ref<host::CommandBars> CommandBars() override;
    host::Ref<host::Dialog> Dialogs(long id) override;
    host::Ref<host::AddIns> AddIns() override;
    host::Value InputBox(const host::InputBoxOptions& options) override;
    host::Value GetOpenFilename(const host::OpenFilenameOptions& options) override;
    void Quit() override;
    std::string Path() override;
    std::string LibraryPath() override;
    std::string UserLibraryPath() override;
    std::string OperatingSystem() override;
    long WindowState() override;
    void SetWindowState(long state) override;
    double Left() override;
    void SetLeft(double v) override;
    double Top() override;
    void SetTop(double v) override;
    double Width() override;
    void SetWidth(double v) override;
    double Height() override;
    void SetHeight(double v) override;
    double UsableWidth() override;
    double UsableHeight() override;
    void Goto(host::Ref<host::Range> reference, bool scroll = false) override;

    host::Ref<host::Range> Union(const std::vector<host::Ref<host::Range>>& ranges) override;
    host::Ref<host::Range> Intersect(const std::vector<host::Ref<host::Range>>& ranges) override;
    host::Ref<host::Range> Range(const std::string& reference) override;
    // Answered by the formula engine (sim/formula/application_formulas.cpp).
    host::Value Evaluate(const std::string& expression) override;
    std::string ConvertFormula(const std::string& formula, long from_style, std::optional<long> to_style = std::nullopt,
                               std::optional<long> to_absolute = std::nullopt,
                               host::Ref<host::Range> relative_to = nullptr) override;

protected:
    ServicesRef services_;
};

}  // namespace sim
