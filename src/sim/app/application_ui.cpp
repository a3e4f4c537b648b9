// The members of the embedded host's Application that reach the user-facing services: command bars, the
// host's prompts, the add-ins list, the application window and Quit.
#include "host/constants.h"
#include "host/error.h"
#include "host/range.h"
#include "host/windows.h"
#include "host/worksheet.h"
#include "sim/app/application.h"
#include "sim/app/window_panes.h"
#include "sim/book/book_objects.h"

namespace sim {

host::Ref<host::CommandBars> SimApplication::CommandBars() { return services_->app->CommandBars(); }
host::Ref<host::Dialog> SimApplication::Dialogs(long id) { return services_->app->Dialogs().Dialog(id); }
host::Ref<host::AddIns> SimApplication::AddIns() { return services_->app->AddIns(); }

host::Value SimApplication::InputBox(const host::InputBoxOptions& options) {
    return services_->app->Dialogs().InputBox(options);
}

host::Value SimApplication::GetOpenFilename(const host::OpenFilenameOptions& options) {
    return services_->app->Dialogs().GetOpenFilename(options);
}

// Closes every book as the user closes them (a changed book asks when alerts are on); a Cancel ends the quit
// and leaves the rest open.
void SimApplication::Quit() {
    for (const auto& book : std::vector(services_->books.Books())) {
        MakeWorkbook(services_, book)->Close();
        if (book->open) return;
    }
    services_->app->SetQuitRequested(true);
}

std::string SimApplication::Path() { return services_->app->Paths().path; }
std::string SimApplication::LibraryPath() { return services_->app->Paths().library_path; }
std::string SimApplication::UserLibraryPath() { return services_->app->Paths().user_library_path; }
std::string SimApplication::OperatingSystem() { return services_->app->Paths().operating_system; }

long SimApplication::WindowState() { return services_->app->Frame().state; }

void SimApplication::SetWindowState(long state) {
    if (state != host::xlNormal && state != host::xlMaximized && state != host::xlMinimized)
        throw host::MethodFailed("Unable to set the WindowState property of the Application class");
    services_->app->Frame().state = state;
}

namespace {

// The host refuses to move or size its window while it is maximised or minimised.
double& Movable(HostFrame& frame, double& field, const char* property) {
    if (frame.state != host::xlNormal)
        throw host::MethodFailed(std::string("Unable to set the ") + property + " property of the Application class");
    return field;
}

}  // namespace

double SimApplication::Left() { return services_->app->Frame().Left(); }
void SimApplication::SetLeft(double v) { Movable(services_->app->Frame(), services_->app->Frame().left, "Left") = v; }
double SimApplication::Top() { return services_->app->Frame().Top(); }
void SimApplication::SetTop(double v) { Movable(services_->app->Frame(), services_->app->Frame().top, "Top") = v; }
double SimApplication::Width() { return services_->app->Frame().Width(); }
void SimApplication::SetWidth(double v) {
    Movable(services_->app->Frame(), services_->app->Frame().width, "Width") = v;
}
double SimApplication::Height() { return services_->app->Frame().Height(); }
void SimApplication::SetHeight(double v) {
    Movable(services_->app->Frame(), services_->app->Frame().height, "Height") = v;
}
double SimApplication::UsableWidth() { return services_->app->Frame().UsableWidth(); }
double SimApplication::UsableHeight() {
    return services_->app->Frame().UsableHeight(services_->settings.MajorVersion());
}

// Selects the reference on its sheet, activating book and sheet. With scroll, its first cell becomes the
// window's top left cell; without, the window scrolls only when that cell is out of sight.
void SimApplication::Goto(host::Ref<host::Range> reference, bool scroll) {
    if (!reference) throw host::MethodFailed("Goto method of Application class failed");
    reference->Worksheet()->Activate();
    reference->Select();
    auto w = services_->windows.Active();
    if (!w || !w->active_sheet) return;
    SheetView& v = w->View(*w->active_sheet);
    int32_t row = static_cast<int32_t>(reference->Row()), column = static_cast<int32_t>(reference->Column());
    if (!scroll) {
        ViewExtent extent = VisibleExtent(ActiveWindow()->UsableWidth(), ActiveWindow()->UsableHeight(), v.zoom);
        int32_t top = ScrollRow(v), left = ScrollColumn(v);
        if (row >= top && row < top + extent.rows && column >= left && column < left + extent.columns) return;
    }
    SetScrollRow(v, row);
    SetScrollColumn(v, column);
}

}  // namespace sim
