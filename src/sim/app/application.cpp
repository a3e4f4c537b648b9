#include "sim/app/application.h"

#include "host/error.h"
#include "sim/app/window_objects.h"
#include "sim/book/book_objects.h"
#include "sim/book/book_operations.h"
#include "sim/book/range_algebra.h"
#include "sim/book/range_object.h"
#include "sim/book/reference_resolver.h"

namespace sim {

std::string SimApplication::Version() { return services_->settings.version; }
std::string SimApplication::Name() { return "Microsoft Excel"; }

bool SimApplication::ScreenUpdating() { return services_->settings.screen_updating; }
void SimApplication::SetScreenUpdating(bool on) { services_->settings.screen_updating = on; }
bool SimApplication::EnableEvents() { return services_->settings.enable_events; }
void SimApplication::SetEnableEvents(bool on) { services_->settings.enable_events = on; }
bool SimApplication::DisplayAlerts() { return services_->settings.display_alerts; }
void SimApplication::SetDisplayAlerts(bool on) { services_->settings.display_alerts = on; }
bool SimApplication::Interactive() { return services_->settings.interactive; }
void SimApplication::SetInteractive(bool on) { services_->settings.interactive = on; }
host::Value SimApplication::StatusBar() { return services_->settings.status_bar; }

// False hands the bar back to the host; True is kept as given (what the host shows for it is its affair).
void SimApplication::SetStatusBar(const host::Value& text_or_flag) {
    services_->settings.status_bar = text_or_flag;
    if (services_->settings.status_bar_observer) services_->settings.status_bar_observer(text_or_flag);
}

bool SimApplication::DisplayStatusBar() { return services_->settings.display_status_bar; }
void SimApplication::SetDisplayStatusBar(bool on) { services_->settings.display_status_bar = on; }
long SimApplication::CutCopyMode() { return services_->settings.cut_copy_mode; }
void SimApplication::SetCutCopyMode(long mode) { services_->settings.cut_copy_mode = mode; }
long SimApplication::ReferenceStyle() { return services_->settings.reference_style; }

void SimApplication::SetReferenceStyle(long style) {
    if (style != host::xlA1 && style != host::xlR1C1)
        throw host::MethodFailed("Unable to set the ReferenceStyle property of the Application class");
    services_->settings.reference_style = style;
}

long SimApplication::SheetsInNewWorkbook() { return services_->settings.SheetsInNewWorkbook(); }

void SimApplication::SetSheetsInNewWorkbook(long count) {
    if (count < 1 || count > 255)
        throw host::MethodFailed("Unable to set the SheetsInNewWorkbook property of the Application class");
    services_->settings.sheets_in_new_workbook = count;
}

long SimApplication::EnableCancelKey() { return services_->settings.enable_cancel_key; }
void SimApplication::SetEnableCancelKey(long mode) { services_->settings.enable_cancel_key = mode; }
std::string SimApplication::UserName() { return services_->settings.user_name; }
std::string SimApplication::PathSeparator() { return services_->settings.path_separator; }

host::Ref<host::Workbook> SimApplication::ActiveWorkbook() {
    auto w = services_->windows.Active();
    return w ? MakeWorkbook(services_, w->book) : nullptr;
}

host::Ref<host::Worksheet> SimApplication::ActiveSheet() {
    auto w = services_->windows.Active();
    return w && w->active_sheet ? MakeWorksheet(services_, w->active_sheet) : nullptr;
}

host::Ref<host::Range> SimApplication::ActiveCell() {
    auto w = services_->windows.Active();
    return w ? WindowActiveCell(services_, *w) : nullptr;
}

host::Ref<host::Window> SimApplication::ActiveWindow() {
    auto w = services_->windows.Active();
    return w ? MakeWindow(services_, w) : nullptr;
}

host::Ref<host::Range> SimApplication::Selection() {
    auto w = services_->windows.Active();
    return w ? WindowSelection(services_, *w) : nullptr;
}

host::Ref<host::Workbooks> SimApplication::Workbooks() { return MakeWorkbooks(services_); }
host::Ref<host::Windows> SimApplication::Windows() { return MakeWindows(services_); }
host::Ref<host::WorksheetFunction> SimApplication::WorksheetFunction() { return MakeWorksheetFunction(services_); }

namespace {

// The ranges as the embedded host's own, all on one live sheet.
std::vector<std::shared_ptr<SimRange>> SameSheet(const std::vector<host::Ref<host::Range>>& ranges,
                                                 const char* method) {
    std::vector<std::shared_ptr<SimRange>> out;
    for (const auto& r : ranges) {
        auto range = std::dynamic_pointer_cast<SimRange>(r);
        if (!range || (!out.empty() && range->SheetPtr() != out.front()->SheetPtr()))
            throw host::MethodFailed(std::string("Method '") + method + "' of object '_Application' failed");
        CheckAlive(*range->SheetPtr());
        out.push_back(range);
    }
    if (out.size() < 2) throw host::WrongArguments();
    return out;
}

}  // namespace

host::Ref<host::Range> SimApplication::Union(const std::vector<host::Ref<host::Range>>& ranges) {
    auto list = SameSheet(ranges, "Union");
    std::vector<Area> areas;
    for (const auto& r : list) UnionInto(areas, r->AreaList());
    return MakeRange(services_, list.front()->SheetPtr(), std::move(areas));
}

host::Ref<host::Range> SimApplication::Intersect(const std::vector<host::Ref<host::Range>>& ranges) {
    auto list = SameSheet(ranges, "Intersect");
    std::vector<Area> areas = list.front()->AreaList();
    for (size_t i = 1; i < list.size() && !areas.empty(); ++i) areas = IntersectAreas(areas, list[i]->AreaList());
    if (areas.empty()) return nullptr;
    return MakeRange(services_, list.front()->SheetPtr(), std::move(areas));
}

host::Ref<host::Range> SimApplication::Range(const std::string& reference) {
    auto found = ResolveReference(*services_, reference);
    if (!found) throw host::MethodFailed("Method 'Range' of object '_Global' failed");
    return MakeRange(services_, found->sheet, std::move(found->areas));
}

}  // namespace sim
