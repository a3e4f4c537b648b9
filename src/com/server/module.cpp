#include "com/server/module.h"

#include <atomic>

namespace com::module {

namespace {
HINSTANCE g_instance = nullptr;
std::atomic<long> g_objects{0};
std::atomic<long> g_locks{0};
}  // namespace

HINSTANCE Instance() { return g_instance; }
void SetInstance(HINSTANCE instance) { g_instance = instance; }
void AddObject() { ++g_objects; }
void RemoveObject() { --g_objects; }
void Lock(bool on) { on ? ++g_locks : --g_locks; }
bool InUse() { return g_objects > 0 || g_locks > 0; }

std::wstring Path() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(g_instance, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace com::module
