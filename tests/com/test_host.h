// What the test program does as the machine and the host would: run regsvr32, read the registry.
#pragma once

#include <string>

namespace test {

// Runs regsvr32 /s (and /u) on the DLL under test; its exit code.
unsigned long RunRegsvr32(bool unregister);
// A value under HKEY_CURRENT_USER; "(missing)" when absent. A null name reads the key's default value.
std::string RegistryText(const std::wstring& key, const wchar_t* name);
long RegistryNumber(const std::wstring& key, const wchar_t* name);
// Windows reads HKEY_CLASSES_ROOT as the user's classes (HKEY_CURRENT_USER\Software\Classes) over the machine's;
// wine reads only the machine's. This copies (or, when off, removes) the class keys under the machine's, so that
// COM finds the per-user registration here as it does on Windows.
void MirrorUserClasses(const std::wstring& class_key, bool on);

}  // namespace test
