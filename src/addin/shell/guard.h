// The failure idiom of every command: each host call that may fail runs inside Try, which records a host
// error instead of letting it escape, so the command skips the failed step and goes on.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "host/error.h"

namespace addin {

// The last host error of a command, as the command's own error state ("a host error is pending").
struct ErrorState {
    long number = 0;
    std::string description;

    bool Pending() const { return number != 0; }
    void Clear() {
        number = 0;
        description.clear();
    }
};

// Runs a step; on a host error records it and returns false. Anything else is a programming error and propagates.
template <class F> bool Try(ErrorState& err, F&& step) {
    try {
        std::forward<F>(step)();
        return true;
    } catch (const host::Error& e) {
        err.number = e.Number() == 0 ? host::kErrMethodFailed : e.Number();
        err.description = e.Description();
        return false;
    }
}

// A missing object (the host handed back nullptr: no active sheet, no comment) fails like a member call on
// Nothing does in the host's language, with error 91, so guarded steps skip it instead of crashing.
template <class T> const std::shared_ptr<T>& Obj(const std::shared_ptr<T>& object) {
    if (!object) throw host::ObjectNotSet();
    return object;
}

// Runs a step that yields a value; on a host error records it and returns nothing.
template <class F> auto TryGet(ErrorState& err, F&& step) -> std::optional<decltype(step())> {
    try {
        return std::forward<F>(step)();
    } catch (const host::Error& e) {
        err.number = e.Number() == 0 ? host::kErrMethodFailed : e.Number();
        err.description = e.Description();
        return std::nullopt;
    }
}

// Runs a step whose failure is of no interest at all.
template <class F> bool Quietly(F&& step) {
    ErrorState ignored;
    return Try(ignored, std::forward<F>(step));
}

// Runs a step that puts a host setting back. It never throws, whatever fails (it runs in destructors and on
// the way out of a failed command), and a step the host refuses is tried once more.
template <class F> void Restoring(F&& step) noexcept {
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            step();
            return;
        } catch (...) {
        }
    }
}

// Reads a host setting that is to be put back later: a refused read is asked once more, since without the
// value the setting could not be restored. Nothing when the host refuses both times.
template <class F> auto ReadToRestore(F&& read) -> std::optional<decltype(read())> {
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            return read();
        } catch (const host::Error&) {
        }
    }
    return std::nullopt;
}

// Runs a clean-up step when the scope ends, however it ends.
template <class F> class OnScopeExit {
public:
    explicit OnScopeExit(F step) : step_(std::move(step)) {}
    ~OnScopeExit() { Restoring(step_); }
    OnScopeExit(const OnScopeExit&) = delete;
    OnScopeExit& operator=(const OnScopeExit&) = delete;

private:
    F step_;
};

}  // namespace addin
