#include "check.h"

#include <objbase.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace check {

namespace {

struct Case {
    std::string name;
    std::function<void()> body;
    int order;
};

std::vector<Case>& Cases() {
    static std::vector<Case> cases;
    return cases;
}

int g_passed = 0;
int g_failed = 0;
std::string g_current;
std::string g_dll;

}  // namespace

Registrar::Registrar(const char* name, std::function<void()> body, int order) {
    Cases().push_back({name, std::move(body), order});
}

void Pass() { ++g_passed; }

void Fail(const std::string& what, const char* file, int line) {
    ++g_failed;
    std::printf("FAILED in %s (%s:%d): %s\n", g_current.c_str(), file, line, what.c_str());
    std::fflush(stdout);
}

const std::string& DllPath() { return g_dll; }

}  // namespace check

int main(int argc, char** argv) {
    using namespace check;
    if (argc < 2) {
        std::printf("usage: quorlex_com_test PATH_TO_quorlex.dll [CASE...]\n");
        return 2;
    }
    // The full path: the registration must name the file wherever the test is started.
    char full[MAX_PATH];
    GetFullPathNameA(argv[1], MAX_PATH, full, nullptr);
    g_dll = full;
    // The host calls add-ins on its single-threaded apartment; so does this program.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::vector<std::string> only(argv + 2, argv + argc);
    auto& cases = Cases();
    std::stable_sort(cases.begin(), cases.end(), [](const Case& a, const Case& b) { return a.order < b.order; });
    for (auto& c : cases) {
        if (!only.empty() && std::find(only.begin(), only.end(), c.name) == only.end()) continue;
        g_current = c.name;
        std::printf("[ RUN  ] %s\n", c.name.c_str());
        std::fflush(stdout);
        const int before = g_failed;
        try {
            c.body();
        } catch (const std::exception& e) {
            Fail(std::string("exception: ") + e.what(), __FILE__, __LINE__);
        } catch (...) {
            Fail("unknown exception", __FILE__, __LINE__);
        }
        std::printf("[ %s ] %s\n", g_failed == before ? " OK " : "FAIL", c.name.c_str());
        std::fflush(stdout);
    }
    std::printf("%d passed, %d failed\n", g_passed, g_failed);
    return g_failed == 0 ? 0 : 1;
}
