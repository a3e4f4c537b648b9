#include "sim/app/command_bars.h"

#include <cmath>

#include "host/constants.h"
#include "host/error.h"

namespace sim {

host::Error InvalidArgument(const std::string& what) { return host::InvalidCall(what); }

host::Error ObjectDisconnected(const std::string& what) {
    return host::Error(host::kErrDisconnected,
                       "Automation error: the object invoked has disconnected from its clients (" + what + ")");
}

host::Error CommandBarMethodFailed(const std::string& method, const std::string& object) {
    return host::Error(host::kErrAutomationFailed, "Method '" + method + "' of object '" + object + "' failed");
}

namespace {

// The entries of a bar or of a pop-up.
class SimControls : public host::CommandBarControls {
public:
    SimControls(CommandBarStoreRef store, std::shared_ptr<CommandBarNode> bar, std::shared_ptr<ControlNode> popup)
        : store_(std::move(store)), bar_(std::move(bar)), popup_(std::move(popup)) {}

    long Count() override { return static_cast<long>(Level().size()); }
    host::Ref<host::CommandBarControl> Item(long index) override {
        auto& level = Level();
        if (index < 1 || index > static_cast<long>(level.size()))
            throw InvalidArgument("Controls(" + std::to_string(index) + ")");
        return MakeControlHandle(store_, level[index - 1]);
    }
    host::Ref<host::CommandBarControl> Item(const std::string& caption) override {
        for (const auto& c : Level())
            if (c->caption == caption) return MakeControlHandle(store_, c);
        throw InvalidArgument("Controls(\"" + caption + "\")");
    }
    host::Ref<host::CommandBarControl> Add(std::optional<long> type, std::optional<long> id, std::optional<long> before,
                                           std::optional<bool> temporary) override {
        Level();
        return MakeControlHandle(store_, store_->AddControl(bar_, popup_, type, id, before, temporary));
    }

private:
    std::vector<std::shared_ptr<ControlNode>>& Level() {
        if (popup_ ? popup_->deleted : bar_->deleted) throw ObjectDisconnected("CommandBarControls");
        return popup_ ? popup_->children : bar_->controls;
    }

    CommandBarStoreRef store_;
    std::shared_ptr<CommandBarNode> bar_;
    std::shared_ptr<ControlNode> popup_;
};

class SimControl : public host::CommandBarControl {
public:
    SimControl(CommandBarStoreRef store, std::shared_ptr<ControlNode> node)
        : store_(std::move(store)), node_(std::move(node)) {}

    std::string Caption() override { return Live().caption; }
    void SetCaption(const std::string& caption) override { Live().caption = caption; }
    std::string TooltipText() override { return Live().tooltip; }
    void SetTooltipText(const std::string& text) override { Live().tooltip = text; }
    long Style() override { return Live().style; }
    void SetStyle(long style) override { Button().style = style; }
    long Type() override { return Live().type; }
    long Id() override { return Live().id; }
    long Index() override {
        auto& n = Live();
        auto parent = n.parent.lock();
        auto& level = parent ? parent->children : n.bar.lock()->controls;
        for (size_t i = 0; i < level.size(); ++i)
            if (level[i] == node_) return static_cast<long>(i) + 1;
        return 0;
    }
    std::string Tag() override { return Live().tag; }
    void SetTag(const std::string& tag) override { Live().tag = tag; }
    bool Visible() override { return Live().visible; }
    void SetVisible(bool on) override { Live().visible = on; }
    void Delete() override { store_->DeleteControl(Live()); }
    host::Ref<host::CommandBarControls> Controls() override {
        if (Live().type != host::msoControlPopup) throw host::Unsupported("CommandBarButton.Controls");
        return std::make_shared<SimControls>(store_, node_->bar.lock(), node_);
    }
    host::Ref<host::EventBinding> BindClick(host::Ref<host::ClickHandler> handler) override {
        Button();
        return store_->Bind(node_, std::move(handler));
    }

private:
    ControlNode& Live() {
        if (node_->deleted) throw ObjectDisconnected("CommandBarControl");
        return *node_;
    }
    ControlNode& Button() {
        if (Live().type == host::msoControlPopup) throw host::Unsupported("CommandBarPopup: a button member");
        return *node_;
    }

    CommandBarStoreRef store_;
    std::shared_ptr<ControlNode> node_;
};

class SimCommandBar : public host::CommandBar {
public:
    SimCommandBar(CommandBarStoreRef store, std::shared_ptr<CommandBarNode> node)
        : store_(std::move(store)), node_(std::move(node)) {}

    std::string Name() override { return Live().name; }
    // Bars sit at whole screen pixels.
    double Left() override { return Live().left; }
    void SetLeft(double v) override { Live().left = std::nearbyint(v); }
    double Top() override { return Live().top; }
    void SetTop(double v) override { Live().top = std::nearbyint(v); }
    bool Visible() override { return Live().visible; }
    void SetVisible(bool on) override { Live().visible = on; }
    long Position() override { return Live().position; }
    host::Ref<host::CommandBarControls> Controls() override {
        Live();
        return std::make_shared<SimControls>(store_, node_, nullptr);
    }
    void Delete() override { store_->DeleteBar(Live()); }
    void ShowPopup() override { store_->ShowPopup(Live()); }

private:
    CommandBarNode& Live() {
        if (node_->deleted) throw ObjectDisconnected("CommandBar");
        return *node_;
    }

    CommandBarStoreRef store_;
    std::shared_ptr<CommandBarNode> node_;
};

class SimCommandBars : public host::CommandBars {
public:
    explicit SimCommandBars(CommandBarStoreRef store) : store_(std::move(store)) {}

    long Count() override { return static_cast<long>(store_->Bars().size()); }
    host::Ref<host::CommandBar> Item(long index) override {
        auto bars = store_->Bars();
        if (index < 1 || index > static_cast<long>(bars.size()))
            throw InvalidArgument("CommandBars(" + std::to_string(index) + ")");
        return MakeCommandBarHandle(store_, bars[index - 1]);
    }
    host::Ref<host::CommandBar> Item(const std::string& name) override {
        auto bar = store_->FindBar(name);
        if (!bar) throw InvalidArgument("CommandBars(\"" + name + "\")");
        return MakeCommandBarHandle(store_, bar);
    }
    host::Ref<host::CommandBar> Add(std::optional<std::string> name, std::optional<long> position,
                                    std::optional<bool> menu_bar, std::optional<bool> temporary) override {
        return MakeCommandBarHandle(store_, store_->AddBar(std::move(name), position, menu_bar, temporary));
    }

private:
    CommandBarStoreRef store_;
};

}  // namespace

host::Ref<host::CommandBars> MakeCommandBars(CommandBarStoreRef store) {
    return std::make_shared<SimCommandBars>(std::move(store));
}

host::Ref<host::CommandBar> MakeCommandBarHandle(CommandBarStoreRef store, std::shared_ptr<CommandBarNode> bar) {
    return std::make_shared<SimCommandBar>(std::move(store), std::move(bar));
}

host::Ref<host::CommandBarControl> MakeControlHandle(CommandBarStoreRef store, std::shared_ptr<ControlNode> control) {
    return std::make_shared<SimControl>(std::move(store), std::move(control));
}

}  // namespace sim
