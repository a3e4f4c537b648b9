#include "addin/shell/add_in_designer.h"

#include <cmath>
#include <exception>

#include "addin/shell/command_bar_layout.h"
#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "addin/shell/operation_frame.h"
#include "addin/shell/sheet_helpers.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/text.h"
#include "host/value.h"

namespace addin {

namespace {
constexpr const char* kToolsMenuBar = "WorkSheet Menu Bar";
constexpr const char* kWorksheetMenuBar = "Worksheet Menu Bar";
constexpr const char* kToolsMenu = "ツール(&T)";
constexpr const char* kToolsEntry = "ZVK-COMｱﾄﾞｲﾝ";
constexpr const char* kOlderMenuEntry = "ｺﾙﾏﾅ";
constexpr const char* kOlderAddIn = "コルマナ";
constexpr const char* kOlderAddInFile = "ｺﾙﾏﾅ.xla";
constexpr const char* kBuildFailedTitle = "[ZVK]　コマンドバー設定時にエラーが発生しました　";

std::string PaddedTen(double value) {
    std::string text = "0000000000" + host::FormatGeneralNumber(value);
    return host::text::Right(text, 10);
}
}  // namespace

std::string DialogPositionFromBar(double left_pixels, double top_pixels) {
    return PaddedTen(left_pixels * 20 * 72 / 96) + PaddedTen(top_pixels * 20 * 72 / 96);
}

// Forwards the host's click event of the bound button to Menu_Click.
class AddInDesigner1::MenuSink : public host::ClickHandler {
public:
    explicit MenuSink(AddInDesigner1& owner) : owner_(owner) {}
    void Click(host::Ref<host::CommandBarControl> control, bool& cancel_default) override {
        owner_.Menu_Click(std::move(control), cancel_default);
    }

private:
    AddInDesigner1& owner_;
};

AddInDesigner1::AddInDesigner1() : sink_(std::make_shared<MenuSink>(*this)) { BindAllCommands(commands_); }

AddInDesigner1::~AddInDesigner1() = default;

void AddInDesigner1::OnConnection(host::Ref<host::Application> application, host::Ref<host::Platform> platform) {
    if (!application) return;
    ctx_.xlApp = std::move(application);
    ctx_.platform = std::move(platform);
    RemoveOlderRelease();
    RemoveCommandBars();
    BuildCommandBar();
    AddToolsMenuEntry();
    StoreDialogPosition();
}

void AddInDesigner1::RemoveOlderRelease() {
    auto& app = ctx_.xlApp;
    Quietly([&] { app->SetDisplayAlerts(false); });
    Quietly([&] { app->CommandBars()->Item(kWorksheetMenuBar)->Controls()->Item(kOlderMenuEntry)->Delete(); });
    Quietly([&] {
        auto older = app->AddIns()->Item(kOlderAddIn);
        if (older->Installed()) older->SetInstalled(false);
    });
    Quietly([&] {
        std::string file = app->UserLibraryPath() + kOlderAddInFile;
        if (ctx_.platform && ctx_.platform->FileExists(file)) ctx_.platform->DeleteFile(file);
    });
    Quietly([&] { app->SetDisplayAlerts(true); });
}

void AddInDesigner1::AddToolsMenuEntry() {
    ErrorState err;
    auto tools =
        TryGet(err, [&] { return ctx_.xlApp->CommandBars()->Item(kToolsMenuBar)->Controls()->Item(kToolsMenu); });
    if (!tools || !*tools) return;
    auto controls = TryGet(err, [&] { return (*tools)->Controls(); });
    if (!controls) return;
    long n = TryGet(err, [&] { return (*controls)->Count(); }).value_or(0);
    bool deletion_failed = false;
    for (long i = n; i >= 1; --i) {
        ErrorState step;
        auto control = TryGet(step, [&] { return (*controls)->Item(i); });
        if (!control) continue;
        auto caption = TryGet(step, [&] { return (*control)->Caption(); });
        if (caption && *caption == kToolsEntry) {
            if (!Try(step, [&] { (*control)->Delete(); })) deletion_failed = true;
        }
    }
    if (deletion_failed) return;
    Quietly([&] {
        auto entry = (*controls)->Add(std::nullopt, kComAddInsId, std::nullopt, false);
        entry->SetCaption(kToolsEntry);
        entry->SetVisible(true);
    });
}

void AddInDesigner1::RemoveToolsMenuEntries() {
    ErrorState err;
    auto tools_controls = [&]() -> host::Ref<host::CommandBarControls> {
        auto c = TryGet(err, [&] {
            return ctx_.xlApp->CommandBars()->Item(kToolsMenuBar)->Controls()->Item(kToolsMenu)->Controls();
        });
        return c ? *c : nullptr;
    };
    auto controls = tools_controls();
    if (!controls) return;
    long n = TryGet(err, [&] { return controls->Count(); }).value_or(0);
    long failed_at = 0;
    for (long i = n; i >= 1; --i) {
        ErrorState step;
        auto control = TryGet(step, [&] { return controls->Item(i); });
        if (!control) continue;
        auto caption = TryGet(step, [&] { return (*control)->Caption(); });
        if (caption && *caption == kToolsEntry && !Try(step, [&] { (*control)->Delete(); })) {
            failed_at = i;
            break;
        }
    }
    if (failed_at != 0) {
        auto again = tools_controls();
        if (again) Quietly([&] { again->Item(failed_at)->Delete(); });
    }
}

void AddInDesigner1::StoreDialogPosition() {
    if (!cmdBar_) return;
    Quietly([&] { ctx_.state.DialogPositionText = DialogPositionFromBar(cmdBar_->Left(), cmdBar_->Top()); });
}

void AddInDesigner1::OnDisconnection() {
    ClearButtonBindings();
    RemoveCommandBars();
    if (!ctx_.xlApp) return;
    RemoveToolsMenuEntries();
    Quietly([&] { ctx_.xlApp->Quit(); });
    ctx_.xlApp.reset();
}

void AddInDesigner1::ClearButtonBindings() {
    ButtonBindings_.clear();
    Menu_.reset();
}

void AddInDesigner1::RemoveCommandBars() {
    if (ctx_.xlApp) {
        Quietly([&] { ctx_.xlApp->CommandBars()->Item(kOldBarName)->Delete(); });
        Quietly([&] { ctx_.xlApp->CommandBars()->Item(kBarName)->Delete(); });
    }
    cmdBar_.reset();
}

void AddInDesigner1::BuildCommandBar() {
    RemoveCommandBars();
    ClearButtonBindings();
    if (!ctx_.xlApp) return;

    // From here the first failure ends the build and is reported.
    ErrorState err;
    host::Ref<host::CommandBar> bar;
    bool built = Try(err, [&] {
        auto& app = ctx_.xlApp;
        bar = app->CommandBars()->Add(std::string(kBarName), std::nullopt, std::nullopt, std::nullopt);
        cmdBar_ = bar;
        bar->SetLeft(std::nearbyint(app->Left() + app->Width() * 0.75));
        bar->SetTop(std::nearbyint(app->Top() + app->Height() * 0.3));
        bar->SetVisible(true);
        auto controls = bar->Controls();
        for (const auto& layout_entry : CommandBarLayout()) {
            if (layout_entry.popup) {
                auto popup = controls->Add(host::msoControlPopup);
                popup->SetCaption(layout_entry.caption);
                std::function<void(host::Ref<host::CommandBarControls>, const std::vector<ControlSpec>&)> add_entries =
                    [&](host::Ref<host::CommandBarControls> into, const std::vector<ControlSpec>& entries) {
                        for (const auto& entry : entries) {
                            if (entry.popup) {
                                auto nested = into->Add(host::msoControlPopup);
                                nested->SetCaption(entry.caption);
                                add_entries(nested->Controls(), entry.entries);
                            } else {
                                into->Add(std::nullopt, kButtonId)->SetCaption(entry.caption);
                            }
                        }
                    };
                add_entries(popup->Controls(), layout_entry.entries);
            } else {
                auto button = controls->Add(std::nullopt, kButtonId);
                button->SetStyle(host::msoButtonCaption);
                button->SetCaption(layout_entry.caption);
                button->SetTooltipText(layout_entry.tooltip);
            }
        }
        BindButtonEvents(bar->Controls());
    });
    if (!built) {
        // No operation frame runs at connection: the screen is left updating as the host had it.
        bool updating = true;
        Quietly([&] { updating = ctx_.xlApp->ScreenUpdating(); });
        ShowMessage(ctx_, std::to_string(err.number) + "\r\n" + err.description, host::vbOKOnly, kBuildFailedTitle);
        Quietly([&] { ctx_.xlApp->SetScreenUpdating(updating); });
    }
}

void AddInDesigner1::BindButtonEvents(host::Ref<host::CommandBarControls> controls) {
    long n = controls->Count();
    for (long i = 1; i <= n; ++i) {
        auto control = controls->Item(i);
        if (control->Type() != host::msoControlPopup) {
            Menu_.reset();  // each binding replaces the previous one
            Menu_ = control->BindClick(sink_);
            ButtonBindings_.push_back(control);
        } else {
            BindButtonEvents(control->Controls());
        }
    }
}

void AddInDesigner1::Menu_Click(host::Ref<host::CommandBarControl> ctrl, bool& cancel_default) {
    cancel_default = true;
    // Events come back on however the command ends.
    OnScopeExit events_on([this] { Obj(ctx_.xlApp)->SetEnableEvents(true); });
    try {
        Quietly([&] { Obj(ctx_.xlApp)->SetEnableEvents(false); });
        ErrorState err;
        auto caption = TryGet(err, [&] { return Obj(ctrl)->Caption(); });
        if (caption) {
            if (const Command* command = commands_.Find(*caption)) (*command)(ctx_);
        }
    } catch (const std::exception&) {
        // Nothing a command does may reach the host, and a command that failed half-way (between its own
        // BeginOperation and EndOperation) must not leave the host frozen.
        EndOperation(ctx_);
    }
}

std::vector<std::string> AddInDesigner1::ssRst() { return SelectFormulaAreas(ctx_); }

void AddInDesigner1::数式文字列化(host::Ref<host::Range> myRng) { FormulasToText(ctx_, myRng); }

}  // namespace addin
