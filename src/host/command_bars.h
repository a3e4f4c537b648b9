// Command bars, their controls and the button click event.
#pragma once

#include <optional>
#include <string>

#include "host/fwd.h"
#include "host/value.h"

namespace host {

// Receives the click event of a bound button. The host raises it for every control that shares the bound
// control's Id and Tag; cancel_default set to true suppresses the control's built-in action.
class ClickHandler {
public:
    virtual ~ClickHandler() = default;
    virtual void Click(Ref<host::CommandBarControl> control, bool& cancel_default) = 0;
};

// A subscription to a button's click event; releasing the last handle unsubscribes.
class EventBinding {
public:
    virtual ~EventBinding() = default;
};

class CommandBarControl {
public:
    virtual ~CommandBarControl() = default;
    virtual std::string Caption() HOST_UNSUPPORTED("CommandBarControl.Caption");
    virtual void SetCaption(const std::string& caption) HOST_UNSUPPORTED("CommandBarControl.Caption");
    virtual std::string TooltipText() HOST_UNSUPPORTED("CommandBarControl.TooltipText");
    virtual void SetTooltipText(const std::string& text) HOST_UNSUPPORTED("CommandBarControl.TooltipText");
    virtual long Style() HOST_UNSUPPORTED("CommandBarControl.Style");
    virtual void SetStyle(long style) HOST_UNSUPPORTED("CommandBarControl.Style");
    virtual long Type() HOST_UNSUPPORTED("CommandBarControl.Type");
    virtual long Id() HOST_UNSUPPORTED("CommandBarControl.Id");
    virtual long Index() HOST_UNSUPPORTED("CommandBarControl.Index");
    virtual std::string Tag() HOST_UNSUPPORTED("CommandBarControl.Tag");
    virtual void SetTag(const std::string& tag) HOST_UNSUPPORTED("CommandBarControl.Tag");
    virtual bool Visible() HOST_UNSUPPORTED("CommandBarControl.Visible");
    virtual void SetVisible(bool on) HOST_UNSUPPORTED("CommandBarControl.Visible");
    virtual void Delete() HOST_UNSUPPORTED("CommandBarControl.Delete");
    // The entries of a pop-up control.
    virtual Ref<host::CommandBarControls> Controls() HOST_UNSUPPORTED("CommandBarControl.Controls");
    // Binds a click handler to this button (WithEvents); the binding lives while its handle does.
    virtual Ref<host::EventBinding> BindClick(Ref<host::ClickHandler> handler)
        HOST_UNSUPPORTED("CommandBarButton.Click");
};

class CommandBarControls {
public:
    virtual ~CommandBarControls() = default;
    virtual long Count() HOST_UNSUPPORTED("CommandBarControls.Count");
    virtual Ref<host::CommandBarControl> Item(long index) HOST_UNSUPPORTED("CommandBarControls.Item");
    // Looked up by caption.
    virtual Ref<host::CommandBarControl> Item(const std::string& caption) HOST_UNSUPPORTED("CommandBarControls.Item");
    virtual Ref<host::CommandBarControl>
    Add(std::optional<long> type = std::nullopt, std::optional<long> id = std::nullopt,
        std::optional<long> before = std::nullopt, std::optional<bool> temporary = std::nullopt)
        HOST_UNSUPPORTED("CommandBarControls.Add");
};

class CommandBar {
public:
    virtual ~CommandBar() = default;
    virtual std::string Name() HOST_UNSUPPORTED("CommandBar.Name");
    virtual double Left() HOST_UNSUPPORTED("CommandBar.Left");
    virtual void SetLeft(double v) HOST_UNSUPPORTED("CommandBar.Left");
    virtual double Top() HOST_UNSUPPORTED("CommandBar.Top");
    virtual void SetTop(double v) HOST_UNSUPPORTED("CommandBar.Top");
    virtual bool Visible() HOST_UNSUPPORTED("CommandBar.Visible");
    virtual void SetVisible(bool on) HOST_UNSUPPORTED("CommandBar.Visible");
    virtual long Position() HOST_UNSUPPORTED("CommandBar.Position");
    virtual Ref<host::CommandBarControls> Controls() HOST_UNSUPPORTED("CommandBar.Controls");
    virtual void Delete() HOST_UNSUPPORTED("CommandBar.Delete");
    // Shows a pop-up bar at the mouse position (the "Workbook Tabs" bar lets the user pick a sheet).
    virtual void ShowPopup() HOST_UNSUPPORTED("CommandBar.ShowPopup");
};

class CommandBars {
public:
    virtual ~CommandBars() = default;
    virtual long Count() HOST_UNSUPPORTED("CommandBars.Count");
    virtual Ref<host::CommandBar> Item(long index) HOST_UNSUPPORTED("CommandBars.Item");
    // Looked up without regard to letter case; a missing bar raises an error.
    virtual Ref<host::CommandBar> Item(const std::string& name) HOST_UNSUPPORTED("CommandBars.Item");
    virtual Ref<host::CommandBar> Add(std::optional<std::string> name = std::nullopt,
                                      std::optional<long> position = std::nullopt,
                                      std::optional<bool> menu_bar = std::nullopt,
                                      std::optional<bool> temporary = std::nullopt) HOST_UNSUPPORTED("CommandBars.Add");
};

}  // namespace host
