// Failures of the host: every member of the object model may throw host::Error. This is the one catalogue of
// the host's error numbers and texts; code that raises one of them uses its factory below.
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

// The numbers, as the host and its runtime report them.
inline constexpr long kErrInvalidCall = 5;
inline constexpr long kErrOverflow = 6;
inline constexpr long kErrOutOfMemory = 7;
inline constexpr long kErrSubscript = 9;
inline constexpr long kErrTypeMismatch = 13;
inline constexpr long kErrFileNotFound = 53;
inline constexpr long kErrFileExists = 58;
inline constexpr long kErrPermissionDenied = 70;
inline constexpr long kErrPathFileAccess = 75;
inline constexpr long kErrPathNotFound = 76;
inline constexpr long kErrObjectNotSet = 91;
inline constexpr long kErrFormShown = 400;
inline constexpr long kErrObjectRequired = 424;
inline constexpr long kErrUnsupported = 438;
inline constexpr long kErrArgumentNotOptional = 449;
inline constexpr long kErrWrongArguments = 450;
inline constexpr long kErrNoEventSet = 459;
inline constexpr long kErrMethodFailed = 1004;
inline constexpr long kErrDisconnected = -2147417848;      // RPC_E_DISCONNECTED
inline constexpr long kErrAutomationFailed = -2147467259;  // E_FAIL
inline constexpr long kErrInvalidArgument = -2147024809;   // E_INVALIDARG

inline constexpr const char* kNoCellsFoundText = "No cells were found.";
inline constexpr const char* kObjectDefinedText = "Application-defined or object-defined error";

// A detail after the host's text: "Subscript out of range: Sheets(\"x\")".
inline std::string WithDetail(const char* text, const std::string& detail) {
    return detail.empty() ? std::string(text) : std::string(text) + ": " + detail;
}

inline Error InvalidCall(const std::string& detail = {}) {
    return Error(kErrInvalidCall, WithDetail("Invalid procedure call or argument", detail));
}
inline Error Overflow(const std::string& detail = {}) { return Error(kErrOverflow, WithDetail("Overflow", detail)); }
inline Error OutOfMemory() { return Error(kErrOutOfMemory, "Out of memory"); }
inline Error SubscriptOutOfRange(const std::string& detail = {}) {
    return Error(kErrSubscript, WithDetail("Subscript out of range", detail));
}
inline Error TypeMismatch(const std::string& detail = {}) {
    return Error(kErrTypeMismatch, WithDetail("Type mismatch", detail));
}
inline Error FileNotFound(const std::string& path) {
    return Error(kErrFileNotFound, WithDetail("File not found", path));
}
inline Error FileExistsAlready(const std::string& path) {
    return Error(kErrFileExists, WithDetail("File already exists", path));
}
inline Error PermissionDenied(const std::string& path) {
    return Error(kErrPermissionDenied, WithDetail("Permission denied", path));
}
inline Error PathFileAccess(const std::string& path) {
    return Error(kErrPathFileAccess, WithDetail("Path/File access error", path));
}
inline Error PathNotFound(const std::string& path) {
    return Error(kErrPathNotFound, WithDetail("Path not found", path));
}
// A member called on Nothing: the host's language raises 91.
inline Error ObjectNotSet() { return Error(kErrObjectNotSet, "Object variable or With block variable not set"); }
inline Error FormAlreadyShown() { return Error(kErrFormShown, "Form already displayed; can't show modally"); }
// A handle to an object the host has since removed (a deleted sheet, a closed book).
inline Error ObjectRequired(const std::string& detail = {}) {
    return Error(kErrObjectRequired, WithDetail("Object required", detail));
}
// The host's answer when a member is called that this object (or this host version) does not offer.
inline Error Unsupported(const std::string& member) {
    return Error(kErrUnsupported, "Object doesn't support this property or method: " + member);
}
inline Error ArgumentNotOptional(const std::string& detail = {}) {
    return Error(kErrArgumentNotOptional, WithDetail("Argument not optional", detail));
}
inline Error WrongArguments(const std::string& detail = {}) {
    return Error(kErrWrongArguments, WithDetail("Wrong number of arguments or invalid property assignment", detail));
}
// An object that raises no events of the kind asked for.
inline Error NoEventSet() { return Error(kErrNoEventSet, "Object or class does not support the set of events"); }
inline Error MethodFailed(const std::string& what) { return Error(kErrMethodFailed, what); }
inline Error ObjectDefined() { return Error(kErrMethodFailed, kObjectDefinedText); }
inline Error NoCellsFound() { return Error(kErrMethodFailed, kNoCellsFoundText); }

// SpecialCells found nothing: an answer, not a failure.
inline bool IsNoCellsFound(long number, const std::string& description) {
    return number == kErrMethodFailed && description == kNoCellsFoundText;
}
inline bool IsNoCellsFound(const Error& e) { return IsNoCellsFound(e.Number(), e.Description()); }

}  // namespace host
