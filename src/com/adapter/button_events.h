// The command-bar button's event interface, as the host's command-bar library documents it: a dispatch
// interface whose member 1 is Click(Ctrl As CommandBarButton, CancelDefault As Boolean by reference). The
// host raises it through the button's connection point for every control with the same Id and Tag.
#pragma once

#include "com/automation/windows_api.h"

#include <guiddef.h>
#include <oaidl.h>

#include "com/automation/com_ref.h"
#include "host/command_bars.h"

namespace com {

// {000C0351-0000-0000-C000-000000000046}
inline constexpr GUID kButtonEventsId = {0x000C0351, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr DISPID kClickDispid = 1;

// Subscribes the handler to the button's click events (Advise on its connection point); the subscription
// ends (Unadvise) when the returned binding goes.
host::Ref<host::EventBinding> AdviseClick(IDispatch* button, host::Ref<host::ClickHandler> handler);

}  // namespace com
