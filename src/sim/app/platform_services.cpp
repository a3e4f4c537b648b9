#include "sim/app/platform_services.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "host/error.h"
#include "host/text.h"

namespace sim {

namespace fs = std::filesystem;

namespace {

// The runtime's file errors, by the numbers its file statements raise.
host::Error FileNotFound(const std::string& path) { return host::FileNotFound(path); }
host::Error FileExistsAlready(const std::string& path) { return host::FileExistsAlready(path); }
host::Error PermissionDenied(const std::string& path) { return host::PermissionDenied(path); }
host::Error PathFileAccess(const std::string& path) { return host::PathFileAccess(path); }
host::Error PathNotFound(const std::string& path) { return host::PathNotFound(path); }

bool SamePath(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

}  // namespace

SimPlatform::SimPlatform(User& user, SimFormsRuntime& forms, VirtualClock& clock)
    : user_(user), forms_(forms), clock_(clock), documents_folder_(DefaultDocumentsFolder()) {}

std::string SimPlatform::DefaultDocumentsFolder() {
    const char* home = std::getenv("HOME");
    return (fs::path(home ? home : ".") / "Documents").string();
}

long SimPlatform::MsgBox(const host::MessageBoxRequest& request) { return user_.AskMessageBox(request); }

void SimPlatform::Sleep(long milliseconds) { clock_.Advance(milliseconds); }

void SimPlatform::DoEvents() { forms_.DoEvents(); }

bool SimPlatform::OpenInHost(const std::string& path) const { return open_in_host_ && open_in_host_(path); }

bool SimPlatform::FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool SimPlatform::FolderExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

void SimPlatform::CreateFolder(const std::string& path) {
    std::error_code ec;
    if (path.empty() || fs::exists(path, ec)) throw PathFileAccess(path);
    if (!fs::create_directory(path, ec)) throw PathNotFound(path);
}

void SimPlatform::CopyFile(const std::string& from, const std::string& to, bool overwrite) {
    if (!FileExists(from)) throw FileNotFound(from);
    std::error_code ec;
    fs::path target(to);
    if (fs::is_directory(target, ec)) target /= fs::path(from).filename();
    if (!target.parent_path().empty() && !fs::is_directory(target.parent_path(), ec)) throw PathNotFound(to);
    if (fs::exists(target, ec)) {
        if (!overwrite) throw FileExistsAlready(target.string());
        if (OpenInHost(target.string()) || SamePath(from, target.string())) throw PermissionDenied(target.string());
    }
    if (!fs::copy_file(from, target, fs::copy_options::overwrite_existing, ec)) throw PermissionDenied(target.string());
}

void SimPlatform::DeleteFile(const std::string& path) {
    if (!FileExists(path)) throw FileNotFound(path);
    if (OpenInHost(path)) throw PermissionDenied(path);
    std::error_code ec;
    if (!fs::remove(path, ec)) throw PermissionDenied(path);
}

host::FileTime SimPlatform::FileDateTime(const std::string& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) throw FileNotFound(path);
    auto written = fs::last_write_time(path, ec);
    if (ec) throw PathFileAccess(path);
    std::time_t t = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(written)));
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string SimPlatform::FileNameOf(const std::string& path) {
    if (!FileExists(path)) return "";
    return fs::path(path).filename().string();
}

std::string SimPlatform::Environ(const std::string& name) {
    for (const auto& [key, value] : facts_.environment)
        if (host::text::EqualsIgnoreCase(key, name)) return value;
    return "";
}

}  // namespace sim
