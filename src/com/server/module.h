// The DLL as a COM server: its instance handle and the count of live objects and locks that decides
// whether it may be unloaded.
#pragma once

#include "com/automation/windows_api.h"

#include <string>

namespace com::module {

HINSTANCE Instance();
void SetInstance(HINSTANCE instance);
void AddObject();
void RemoveObject();
void Lock(bool on);
bool InUse();
// The full path of this DLL.
std::wstring Path();

}  // namespace com::module
