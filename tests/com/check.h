// A small test harness for the Windows test program (no test framework is built for Windows here): cases
// register themselves, run in order, and the program prints "N passed, N failed" and exits non-zero on a failure.
#pragma once

#include <functional>
#include <sstream>
#include <string>

namespace check {

struct Registrar {
    Registrar(const char* name, std::function<void()> body, int order);
};

void Fail(const std::string& what, const char* file, int line);
void Pass();

template <class A, class B>
void Equal(const A& a, const B& b, const char* a_text, const char* b_text, const char* file, int line) {
    if (a == b) return Pass();
    std::ostringstream out;
    out << a_text << " == " << b_text << "\n      got: " << a << "\n expected: " << b;
    Fail(out.str(), file, line);
}

// The command line of the test program: the DLL under test.
const std::string& DllPath();

}  // namespace check

#define CHECK_CONCAT2(a, b) a##b
#define CHECK_CONCAT(a, b) CHECK_CONCAT2(a, b)
// A test case; cases run in the order of their number, then of their name.
#define TEST_CASE(order, name)                                                                                         \
    static void name();                                                                                                \
    static ::check::Registrar CHECK_CONCAT(registrar_, name)(#name, &name, order);                                     \
    static void name()
#define CHECK(cond) ((cond) ? ::check::Pass() : ::check::Fail(#cond, __FILE__, __LINE__))
#define CHECK_EQ(a, b) ::check::Equal((a), (b), #a, #b, __FILE__, __LINE__)
// Stops the case when the condition fails (later steps would only repeat the failure).
#define REQUIRE(cond)                                                                                                  \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            ::check::Fail(#cond, __FILE__, __LINE__);                                                                  \
            return;                                                                                                    \
        }                                                                                                              \
        ::check::Pass();                                                                                               \
    } while (0)
