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

    host::Ref<host::Range> Union(const std::vector<host::Ref<host::Range>>& ranges) override;
    host::Ref<host::Range> Intersect(const std::vector<host::Ref<host::Range>>& ranges) override;
    host::Ref<host::Range> Range(const std::string& reference) override;

protected:
    ServicesRef services_;
};

}  // namespace sim
