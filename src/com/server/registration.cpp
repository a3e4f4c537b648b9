#include "com/server/registration.h"

#include <string_view>

#include "addin/shell/registration.h"
#include "com/automation/wide_text.h"
#include "com/server/class_ids.h"

namespace com {

namespace reg = addin::registration;

namespace {

constexpr std::string_view kCurrentUserPrefix = "HKEY_CURRENT_USER\\";

// The add-in key root below HKEY_CURRENT_USER ("Software\Microsoft\Office\Excel").
std::wstring AddInRoot() {
    std::string_view root = reg::kAddInKeyRoot;
    if (root.substr(0, kCurrentUserPrefix.size()) == kCurrentUserPrefix) root.remove_prefix(kCurrentUserPrefix.size());
    return Wide(root);
}

LSTATUS SetText(HKEY key, const wchar_t* name, const std::wstring& value) {
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

LSTATUS SetNumber(HKEY key, const wchar_t* name, DWORD value) {
    return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

// Creates the key below HKEY_CURRENT_USER and writes its default value (when given) and named values.
class Key {
public:
    explicit Key(const std::wstring& path) {
        status_ = RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key_, nullptr);
    }
    ~Key() {
        if (key_) RegCloseKey(key_);
    }
    Key& Text(const wchar_t* name, const std::wstring& value) {
        if (status_ == ERROR_SUCCESS) status_ = SetText(key_, name, value);
        return *this;
    }
    Key& Number(const wchar_t* name, DWORD value) {
        if (status_ == ERROR_SUCCESS) status_ = SetNumber(key_, name, value);
        return *this;
    }
    LSTATUS Status() const { return status_; }

private:
    HKEY key_ = nullptr;
    LSTATUS status_;
};

LSTATUS DeleteTree(const std::wstring& path) {
    LSTATUS s = RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    if (s == ERROR_SUCCESS) s = RegDeleteKeyW(HKEY_CURRENT_USER, path.c_str());
    return s == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : s;
}

}  // namespace

std::wstring ClassKey() { return std::wstring(L"Software\\Classes\\CLSID\\") + kAddInDesignerClassIdText; }
std::wstring ProgIdKey() { return L"Software\\Classes\\" + Wide(reg::kProgId); }
std::wstring AddInKey() { return AddInRoot() + L"\\" + Wide(reg::kAddInsSubKey) + L"\\" + Wide(reg::kProgId); }

HRESULT RegisterAddIn(const std::wstring& server_path) {
    const std::wstring prog_id = Wide(reg::kProgId);
    LSTATUS s = Key(ProgIdKey()).Text(nullptr, prog_id).Status();
    if (s == ERROR_SUCCESS) s = Key(ProgIdKey() + L"\\Clsid").Text(nullptr, kAddInDesignerClassIdText).Status();
    if (s == ERROR_SUCCESS) s = Key(ClassKey()).Text(nullptr, prog_id).Status();
    if (s == ERROR_SUCCESS)
        s = Key(ClassKey() + L"\\InprocServer32")
                .Text(nullptr, server_path)
                .Text(L"ThreadingModel", L"Apartment")
                .Status();
    if (s == ERROR_SUCCESS) s = Key(ClassKey() + L"\\ProgID").Text(nullptr, prog_id).Status();
    if (s == ERROR_SUCCESS) s = Key(ClassKey() + L"\\VersionIndependentProgID").Text(nullptr, prog_id).Status();
    if (s == ERROR_SUCCESS) s = Key(ClassKey() + L"\\Programmable").Status();
    // The host's add-in entry: the name its COM add-ins dialog lists, loaded and connected at start-up.
    // No Description value is written.
    if (s == ERROR_SUCCESS)
        s = Key(AddInKey())
                .Text(L"FriendlyName", Wide(reg::kFriendlyName))
                .Number(L"LoadBehavior", static_cast<DWORD>(reg::kLoadBehavior))
                .Status();
    if (s != ERROR_SUCCESS) {
        UnregisterAddIn();
        return HRESULT_FROM_WIN32(s);
    }
    return S_OK;
}

HRESULT UnregisterAddIn() {
    LSTATUS s = DeleteTree(AddInKey());
    LSTATUS s2 = DeleteTree(ProgIdKey());
    LSTATUS s3 = DeleteTree(ClassKey());
    for (LSTATUS each : {s, s2, s3})
        if (each != ERROR_SUCCESS) return HRESULT_FROM_WIN32(each);
    return S_OK;
}

}  // namespace com
