// Registration of the add-in for the current user (no administrator needed): the COM class and its
// programmatic identifier under HKEY_CURRENT_USER\Software\Classes, and the host's add-in entry with its
// friendly name and load behaviour. Unregistering removes exactly these keys.
#pragma once

#include "com/automation/windows_api.h"

#include <string>

namespace com {

HRESULT RegisterAddIn(const std::wstring& server_path);
HRESULT UnregisterAddIn();

// The keys written, below HKEY_CURRENT_USER.
std::wstring ClassKey();
std::wstring ProgIdKey();
std::wstring AddInKey();

}  // namespace com
