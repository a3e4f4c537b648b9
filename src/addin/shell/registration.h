// The values under which the add-in is registered with the host (written by the Windows build's registration).
#pragma once

namespace addin::registration {

inline constexpr const char* kServerFile = "quorlex.dll";
inline constexpr const char* kFileVersion = "1.00.3101";
inline constexpr const char* kTypeLibraryName = "quorlex";
inline constexpr const char* kTypeLibraryDescription = "EXCEL コルマナ";
inline constexpr const char* kClassName = "AddInDesigner1";
inline constexpr const char* kProgId = "quorlex.AddInDesigner1";
inline constexpr const char* kAddInKeyRoot = "HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\Excel";
inline constexpr const char* kAddInsSubKey = "Addins";
inline constexpr const char* kFriendlyName = "ZVK比較";
inline constexpr const char* kDescription = nullptr;  // no Description value is written
inline constexpr int kLoadBehavior = 3;               // connected, loaded at host start-up

}  // namespace addin::registration
