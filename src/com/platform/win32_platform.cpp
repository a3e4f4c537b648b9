// winsock2 before windows.h's own networking parts.
#include <winsock2.h>

#include "com/platform/win32_platform.h"

#include <iphlpapi.h>
#include <lm.h>
#include <shlobj.h>
#include <ws2tcpip.h>

#include "addin/shell/registration.h"
#include "com/automation/late_binding.h"
#include "com/automation/wide_text.h"
#include "host/error.h"

namespace com {

namespace {

// The file errors of the host's language, by what Windows reported.
[[noreturn]] void FileError(DWORD code, const std::string& path) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
        throw host::FileNotFound(path);
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        throw host::PathNotFound(path);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        throw host::PermissionDenied(path);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        throw host::FileExistsAlready(path);
    default:
        throw host::PathFileAccess(path);
    }
}

DWORD Attributes(const std::string& path) { return GetFileAttributesW(Wide(path).c_str()); }

}  // namespace

void PumpPendingMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The host is ending: leave the message for its own loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

Win32Platform::Win32Platform(ComRef<IDispatch> application)
    : application_(std::move(application)), forms_([this] { return OwnerWindow(); }) {}

HWND Win32Platform::OwnerWindow() {
    try {
        if (application_ && HasMember(application_.Get(), L"Hwnd")) {
            Variant hwnd = Invoke(application_.Get(), Access::Get, L"Hwnd", {});
            HWND owner = reinterpret_cast<HWND>(static_cast<INT_PTR>(ToLongLong(hwnd.Raw())));
            if (owner && IsWindow(owner)) return owner;
        }
    } catch (const host::Error&) {
    }
    return GetActiveWindow();
}

long Win32Platform::MsgBox(const host::MessageBoxRequest& request) {
    // Without a title the box shows the add-in's name, as the host's language shows its project's.
    std::wstring title = Wide(request.title.empty() ? addin::registration::kTypeLibraryName : request.title);
    UINT style = static_cast<UINT>(request.buttons) | MB_SETFOREGROUND;
    if (!(style & (MB_SYSTEMMODAL | MB_TASKMODAL))) style |= MB_APPLMODAL;
    int answer = MessageBoxW(OwnerWindow(), Wide(request.prompt).c_str(), title.c_str(), style);
    return answer == 0 ? IDCANCEL : answer;  // the answer codes are the host's vbOK ... vbNo
}

void Win32Platform::Sleep(long milliseconds) { ::Sleep(milliseconds < 0 ? 0 : static_cast<DWORD>(milliseconds)); }

void Win32Platform::DoEvents() { PumpPendingMessages(); }

std::string Win32Platform::DocumentsFolder() {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path)))
        throw host::InvalidCall("the documents folder is unknown");
    return Utf8(path);
}

bool Win32Platform::FileExists(const std::string& path) {
    DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32Platform::FolderExists(const std::string& path) {
    DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

void Win32Platform::CreateFolder(const std::string& path) {
    if (!CreateDirectoryW(Wide(path).c_str(), nullptr)) FileError(GetLastError(), path);
}

void Win32Platform::CopyFile(const std::string& from, const std::string& to, bool overwrite) {
    if (!CopyFileW(Wide(from).c_str(), Wide(to).c_str(), overwrite ? FALSE : TRUE)) {
        DWORD code = GetLastError();
        FileError(code, code == ERROR_FILE_NOT_FOUND ? from : to);
    }
}

void Win32Platform::DeleteFile(const std::string& path) {
    if (!DeleteFileW(Wide(path).c_str())) FileError(GetLastError(), path);
}

host::FileTime Win32Platform::FileDateTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) FileError(GetLastError(), path);
    FILETIME local{};
    SYSTEMTIME t{};
    FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
    FileTimeToSystemTime(&local, &t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

std::string Win32Platform::FileNameOf(const std::string& path) {
    WIN32_FIND_DATAW found{};
    HANDLE h = FindFirstFileW(Wide(path).c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return {};
    FindClose(h);
    return Utf8(found.cFileName);
}

std::string Win32Platform::ComputerName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    return GetComputerNameW(name, &size) ? Utf8(name) : std::string();
}

std::string Win32Platform::LoginUserName() {
    wchar_t name[257] = {};
    DWORD size = 257;
    return GetUserNameW(name, &size) ? Utf8(name) : std::string();
}

// The domain the machine belongs to, or its workgroup when it is in none (as the management service says).
std::string Win32Platform::DomainName() {
    LPWSTR name = nullptr;
    NETSETUP_JOIN_STATUS status{};
    std::string result;
    if (NetGetJoinInformation(nullptr, &name, &status) == NERR_Success && name) {
        result = Utf8(name);
        NetApiBufferFree(name);
    }
    return result;
}

// The addresses of the adapters that are up, IPv4 before IPv6 within an adapter, as the management service
// lists IPAddress.
std::vector<std::string> Win32Platform::NetworkAddresses() {
    std::vector<std::string> addresses;
    ULONG size = 16 * 1024;
    std::vector<unsigned char> buffer;
    ULONG rc = ERROR_BUFFER_OVERFLOW;
    for (int attempt = 0; attempt < 3 && rc == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size);
        rc = GetAdaptersAddresses(AF_UNSPEC, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
                                  nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    if (rc != NO_ERROR) return addresses;
    for (auto* a = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); a; a = a->Next) {
        if (a->OperStatus != IfOperStatusUp || a->IfType == IF_TYPE_SOFTWARE_LOOPBACK) continue;
        for (int family : {AF_INET, AF_INET6})
            for (auto* u = a->FirstUnicastAddress; u; u = u->Next) {
                if (u->Address.lpSockaddr->sa_family != family) continue;
                wchar_t text[64] = {};
                const void* address =
                    family == AF_INET
                        ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(u->Address.lpSockaddr)->sin_addr)
                        : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(u->Address.lpSockaddr)->sin6_addr);
                if (InetNtopW(family, address, text, 64)) addresses.push_back(Utf8(text));
            }
    }
    return addresses;
}

// Windows matches the names of environment variables without regard to case.
std::string Win32Platform::Environ(const std::string& name) {
    std::wstring wide_name = Wide(name);
    DWORD size = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
    if (size == 0) return {};
    std::wstring value(size, L'\0');
    DWORD written = GetEnvironmentVariableW(wide_name.c_str(), value.data(), size);
    value.resize(written < size ? written : 0);
    return Utf8(value);
}

}  // namespace com
