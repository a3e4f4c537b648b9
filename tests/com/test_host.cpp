#include "test_host.h"

#include "com/automation/windows_api.h"

#include "check.h"
#include "com/automation/wide_text.h"

namespace test {

unsigned long RunRegsvr32(bool unregister) {
    std::wstring command =
        L"regsvr32.exe /s " + std::wstring(unregister ? L"/u " : L"") + L"\"" + com::Wide(check::DllPath()) + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 9999;
    WaitForSingleObject(pi.hProcess, 60000);
    DWORD code = 9998;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

std::string RegistryText(const std::wstring& key, const wchar_t* name) {
    wchar_t buffer[1024] = {};
    DWORD size = sizeof buffer;
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return "(missing)";
    return com::Utf8(buffer);
}

long RegistryNumber(const std::wstring& key, const wchar_t* name) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return -1;
    return static_cast<long>(value);
}

void MirrorUserClasses(const std::wstring& class_key, bool on) {
    if (!on) {
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, class_key.c_str());
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, class_key.c_str());
        return;
    }
    HKEY from = nullptr, to = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, class_key.c_str(), 0, KEY_READ, &from) == ERROR_SUCCESS &&
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, class_key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &to, nullptr) ==
            ERROR_SUCCESS)
        RegCopyTreeW(from, nullptr, to);
    if (from) RegCloseKey(from);
    if (to) RegCloseKey(to);
}

}  // namespace test
