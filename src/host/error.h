// Failures of the host: every member of the object model may throw host::Error.
#pragma once

#include <stdexcept>
#include <string>

namespace host {

// A failed call, carrying the host's error number and description as the host reports them.
// 1004 is the host's number for a method that failed; 438 for a member the object lacks.
class Error : public std::runtime_error {
public:
    Error(long number, std::string description)
        : std::runtime_error(description), number_(number), description_(std::move(description)) {}

    long Number() const { return number_; }
    const std::string& Description() const { return description_; }

private:
    long number_;
    std::string description_;
};

inline constexpr long kErrMethodFailed = 1004;
inline constexpr long kErrUnsupported = 438;
inline constexpr long kErrSubscript = 9;
inline constexpr long kErrTypeMismatch = 13;
inline constexpr long kErrObjectRequired = 424;

inline Error MethodFailed(const std::string& what) { return Error(kErrMethodFailed, what); }

// The host's answer when a member is called that this object (or this host version) does not offer.
inline Error Unsupported(const std::string& member) {
    return Error(kErrUnsupported, "Object doesn't support this property or method: " + member);
}

inline Error NoCellsFound() { return Error(kErrMethodFailed, "No cells were found."); }

}  // namespace host
