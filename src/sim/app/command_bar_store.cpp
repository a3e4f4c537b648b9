#include "sim/app/command_bar_store.h"

#include <algorithm>

#include "host/constants.h"
#include "host/text.h"
#include "host/workbook.h"
#include "host/worksheet.h"
#include "sim/app/command_bars.h"

namespace sim {

namespace {

std::string JoinPath(const std::vector<std::string>& captions) {
    std::string s;
    for (const auto& c : captions) s += (s.empty() ? "" : " > ") + c;
    return s;
}

// Captions a new control takes from its built-in id before the add-in sets its own.
std::string DefaultCaption(long id) {
    switch (id) {
    case 1:
        return "[ユーザー設定]";
    case 3754:
        return "COM アドイン(&C)...";
    default:
        return "コマンド " + host::text::IntegerText(id);
    }
}

}  // namespace

// A subscription to the click event of one button's Id and Tag.
class CommandBarStore::Binding : public host::EventBinding {
public:
    Binding(std::shared_ptr<ControlNode> control, host::Ref<host::ClickHandler> handler)
        : control_(std::move(control)), handler_(std::move(handler)) {}
    bool Matches(const ControlNode& clicked) const {
        return clicked.id == control_->id && clicked.tag == control_->tag;
    }
    host::ClickHandler& Handler() const { return *handler_; }

private:
    std::shared_ptr<ControlNode> control_;
    host::Ref<host::ClickHandler> handler_;
};

CommandBarStore::CommandBarStore(User& user) : user_(user) { AddBuiltInBars(); }

void CommandBarStore::AddBuiltInBars() {
    auto menu = std::make_shared<CommandBarNode>();
    menu->name = "Worksheet Menu Bar";
    menu->position = host::msoBarTop;
    menu->menu_bar = true;
    menu->built_in = true;
    menu->visible = true;
    bars_.push_back(menu);
    // The worksheet menus; the Tools menu holds a few built-in commands of its own.
    const std::vector<std::pair<std::string, std::vector<std::pair<long, std::string>>>> menus = {
        {"ファイル(&F)", {{18, "新規作成(&N)..."}, {23, "開く(&O)..."}, {106, "閉じる(&C)"}}},
        {"編集(&E)", {{128, "元に戻す(&U)"}, {19, "コピー(&C)"}, {22, "貼り付け(&P)"}}},
        {"表示(&V)", {{30010, "ツールバー(&T)"}}},
        {"挿入(&I)", {{945, "ワークシート(&W)"}}},
        {"書式(&O)", {{855, "セル(&E)..."}, {3058, "条件付き書式(&D)..."}}},
        {"ツール(&T)",
         {{2, "スペル チェック(&S)..."},
          {943, "アドイン(&I)..."},
          {797, "ユーザー設定(&C)..."},
          {522, "オプション(&O)..."}}},
        {"データ(&D)", {{928, "並べ替え(&S)..."}}},
        {"ウィンドウ(&W)", {{303, "新しいウィンドウを開く(&N)"}, {298, "整列(&A)..."}}},
        {"ヘルプ(&H)", {{984, "Microsoft Excel ヘルプ(&H)"}}},
    };
    for (const auto& [caption, entries] : menus) {
        auto popup = AddControl(menu, nullptr, host::msoControlPopup, 30002, std::nullopt, false);
        popup->caption = caption;
        for (const auto& [id, entry] : entries) {
            auto button = AddControl(menu, popup, host::msoControlButton, id, std::nullopt, false);
            button->caption = entry;
        }
    }

    auto tabs = std::make_shared<CommandBarNode>();
    tabs->name = kWorkbookTabsBar;
    tabs->position = host::msoBarPopup;
    tabs->built_in = true;
    bars_.push_back(tabs);
}

std::vector<std::shared_ptr<CommandBarNode>> CommandBarStore::Bars() const {
    std::vector<std::shared_ptr<CommandBarNode>> live;
    for (const auto& b : bars_)
        if (!b->deleted) live.push_back(b);
    return live;
}

std::shared_ptr<CommandBarNode> CommandBarStore::FindBar(const std::string& name) const {
    for (const auto& b : bars_)
        if (!b->deleted && host::text::EqualsIgnoreCase(b->name, name)) return b;
    return nullptr;
}

std::shared_ptr<CommandBarNode> CommandBarStore::AddBar(std::optional<std::string> name, std::optional<long> position,
                                                        std::optional<bool> menu_bar, std::optional<bool> temporary) {
    std::string bar_name = name ? *name : "Custom " + host::text::IntegerText(++custom_bar_count_);
    if (bar_name.empty() || FindBar(bar_name)) throw InvalidArgument("CommandBars.Add(\"" + bar_name + "\")");
    long pos = position.value_or(host::msoBarFloating);
    if (pos < host::msoBarLeft || pos > host::msoBarPopup) throw InvalidArgument("CommandBars.Add position");
    auto bar = std::make_shared<CommandBarNode>();
    bar->name = bar_name;
    bar->position = pos;
    bar->menu_bar = menu_bar.value_or(false);
    bar->temporary = temporary.value_or(false);
    // A new floating bar appears near the top left of the screen, hidden until made visible.
    bar->left = 120;
    bar->top = 150;
    bars_.push_back(bar);
    return bar;
}

void CommandBarStore::DeleteBar(CommandBarNode& bar) {
    if (bar.built_in) throw CommandBarMethodFailed("Delete", "CommandBar");
    bar.deleted = true;
    for (auto& c : bar.controls) c->deleted = true;
}

std::shared_ptr<ControlNode> CommandBarStore::AddControl(const std::shared_ptr<CommandBarNode>& bar,
                                                         const std::shared_ptr<ControlNode>& parent,
                                                         std::optional<long> type, std::optional<long> id,
                                                         std::optional<long> before, std::optional<bool> temporary) {
    auto& level = parent ? parent->children : bar->controls;
    long control_type = type.value_or(host::msoControlButton);
    if (control_type != host::msoControlButton && control_type != host::msoControlPopup)
        throw InvalidArgument("Controls.Add type " + host::text::IntegerText(control_type));
    long position = before.value_or(static_cast<long>(level.size()) + 1);
    if (position < 1 || position > static_cast<long>(level.size()) + 1) throw InvalidArgument("Controls.Add before");
    auto control = std::make_shared<ControlNode>();
    control->type = control_type;
    control->id = id.value_or(1);
    control->caption = control_type == host::msoControlPopup ? "" : DefaultCaption(control->id);
    control->temporary = temporary.value_or(false);
    control->parent = parent;
    control->bar = bar;
    level.insert(level.begin() + (position - 1), control);
    return control;
}

void CommandBarStore::DeleteControl(ControlNode& control) {
    auto parent = control.parent.lock();
    auto bar = control.bar.lock();
    auto& level = parent ? parent->children : bar->controls;
    std::erase_if(level, [&](const auto& c) { return c.get() == &control; });
    std::function<void(ControlNode&)> mark = [&](ControlNode& c) {
        c.deleted = true;
        for (auto& child : c.children) mark(*child);
    };
    mark(control);
}

host::Ref<host::EventBinding> CommandBarStore::Bind(std::shared_ptr<ControlNode> control,
                                                    host::Ref<host::ClickHandler> handler) {
    auto binding = std::make_shared<Binding>(std::move(control), std::move(handler));
    std::erase_if(bindings_, [](const auto& b) { return b.expired(); });
    bindings_.push_back(binding);
    return binding;
}

void CommandBarStore::Click(const std::shared_ptr<ControlNode>& control) {
    if (control->type == host::msoControlPopup) return;  // opens the pop-up, nothing more
    // Handlers may bind and unbind while they run: take the subscribers first.
    std::vector<std::shared_ptr<Binding>> receivers;
    for (const auto& weak : bindings_)
        if (auto b = weak.lock(); b && b->Matches(*control)) receivers.push_back(b);
    bool cancel_default = false;
    for (const auto& b : receivers) b->Handler().Click(MakeControlHandle(shared_from_this(), control), cancel_default);
    if (!cancel_default && control->id != 1) {
        defaults_run_.push_back({control->id, control->caption});
        Interaction ran;
        ran.kind = "Command";
        ran.title = control->caption;
        ran.text = "built-in command " + host::text::IntegerText(control->id);
        user_.Record(std::move(ran));
    }
}

std::shared_ptr<ControlNode> CommandBarStore::Resolve(const std::vector<std::shared_ptr<ControlNode>>& level,
                                                      const std::vector<std::string>& captions) {
    const std::vector<std::shared_ptr<ControlNode>>* current = &level;
    std::shared_ptr<ControlNode> found;
    for (size_t i = 0; i < captions.size(); ++i) {
        found = nullptr;
        for (const auto& c : *current)
            if (!c->deleted && c->visible && c->caption == captions[i]) {
                found = c;
                break;
            }
        if (!found) return nullptr;
        if (i + 1 < captions.size()) {
            if (found->type != host::msoControlPopup) return nullptr;
            current = &found->children;
        }
    }
    return found;
}

void CommandBarStore::ClickResolved(const std::shared_ptr<ControlNode>& control,
                                    const std::vector<std::string>& captions) {
    Interaction click;
    click.kind = "Click";
    click.text = JoinPath(captions);
    user_.Record(std::move(click));
    Click(control);
}

void CommandBarStore::ClickPath(const std::vector<std::string>& captions) {
    if (captions.empty()) user_.Fail("a click needs a caption path");
    for (const auto& bar : bars_) {
        if (bar->deleted || !bar->visible) continue;
        if (auto control = Resolve(bar->controls, captions)) return ClickResolved(control, captions);
    }
    user_.Fail("no visible control to click at " + JoinPath(captions));
}

void CommandBarStore::ClickPath(const std::string& bar_name, const std::vector<std::string>& captions) {
    auto bar = FindBar(bar_name);
    if (!bar || !bar->visible) user_.Fail("no visible command bar \"" + bar_name + "\" to click on");
    auto control = captions.empty() ? nullptr : Resolve(bar->controls, captions);
    if (!control) user_.Fail("no visible control to click at " + bar_name + ": " + JoinPath(captions));
    ClickResolved(control, captions);
}

void CommandBarStore::ShowPopup(CommandBarNode& bar) {
    if (bar.position != host::msoBarPopup) throw CommandBarMethodFailed("ShowPopup", "CommandBar");
    if (host::text::EqualsIgnoreCase(bar.name, kWorkbookTabsBar)) {
        host::Ref<host::Workbook> book = active_workbook_ ? active_workbook_() : nullptr;
        if (!book) return;  // no workbook, no tabs to list
        auto sheets = book->Sheets();
        std::vector<std::string> names;
        for (long i = 1, n = sheets->Count(); i <= n; ++i) {
            auto sheet = sheets->Item(i);
            if (sheet->Visible() == host::xlSheetVisible) names.push_back(sheet->Name());
        }
        if (auto choice = user_.AskPick(bar.name, names)) sheets->Item(*choice)->Activate();
        return;
    }
    std::vector<std::string> captions;
    for (const auto& c : bar.controls)
        if (!c->deleted && c->visible) captions.push_back(c->caption);
    if (auto choice = user_.AskPick(bar.name, captions)) {
        for (const auto& c : bar.controls)
            if (!c->deleted && c->visible && c->caption == *choice) return Click(c);
    }
}

}  // namespace sim
