// An automation double of the spreadsheet host: the embedded host's objects exposed through IDispatch under the
// host's member names, as the host interface headers write them (Range.Value, Window.ScrollRow ...), so that the
// DLL's adapter can be run against a host that behaves like the embedded host does in its own tests.
//
// Each object is a host interface object of the embedded host plus the class name it answers for. A member is
// looked up as "Class.Member"; an object reached through a member that the headers name with a path
// (Range.Rows.Count, Comment.Shape.TextFrame.AutoSize) looks its members up under that path first.
// Command-bar controls are connection-point containers for the button click events.
#pragma once

#include "com/automation/windows_api.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/automation/variant.h"
#include "host/host.h"

namespace automation_double {

// One call of a member: the object, the arguments in positional order (named ones put in place), and for a
// property assignment the value.
class Call {
public:
    Call(std::shared_ptr<void> target, std::vector<com::Variant> args, bool put, com::Variant value)
        : target_(std::move(target)), args_(std::move(args)), put_(put), value_(std::move(value)) {}

    template <class T> T& Self() const { return *static_cast<T*>(target_.get()); }
    const std::shared_ptr<void>& Target() const { return target_; }
    bool IsPut() const { return put_; }
    const com::Variant& PutValue() const { return value_; }
    size_t Count() const { return args_.size(); }
    bool Has(size_t i) const { return i < args_.size() && !com::IsMissing(args_[i].Raw()); }
    const VARIANT& Raw(size_t i) const { return args_[i].Raw(); }

    long Long(size_t i, long fallback = 0) const { return Has(i) ? com::ToLong(args_[i].Raw()) : fallback; }
    double Double(size_t i) const { return Has(i) ? com::ToDouble(args_[i].Raw()) : 0; }
    bool Bool(size_t i, bool fallback = false) const { return Has(i) ? com::ToBool(args_[i].Raw()) : fallback; }
    std::string Text(size_t i) const { return Has(i) ? com::ToText(args_[i].Raw()) : std::string(); }
    host::Value Value(size_t i) const { return Has(i) ? com::ToValue(args_[i].Raw()) : host::Value(); }
    std::optional<long> OptLong(size_t i) const { return Has(i) ? std::optional<long>(Long(i)) : std::nullopt; }
    std::optional<bool> OptBool(size_t i) const { return Has(i) ? std::optional<bool>(Bool(i)) : std::nullopt; }
    std::optional<std::string> OptText(size_t i) const {
        return Has(i) ? std::optional<std::string>(Text(i)) : std::nullopt;
    }
    // An object argument: the embedded host's object behind a double (nullptr when left out).
    template <class T> host::Ref<T> Object(size_t i) const {
        return Has(i) ? std::static_pointer_cast<T>(Unwrap(args_[i].Raw())) : nullptr;
    }

private:
    static std::shared_ptr<void> Unwrap(const VARIANT& v);

    std::shared_ptr<void> target_;
    std::vector<com::Variant> args_;
    bool put_;
    com::Variant value_;
};

using Body = std::function<com::Variant(Call&)>;

// Registers a member under its host name ("Range.Value") with the names of its parameters in order.
void Define(const std::string& name, std::vector<std::string> params, Body body);
// Defines the whole table (double_members.cpp).
void DefineMembers();
// Names in the table that the host interface headers do not name (must be none).
std::vector<std::string> NamesUnknownToTheHeaders();
// Member names the adapter asked for that the double does not have, in order of first asking.
std::vector<std::string> UnknownNamesAsked();

// Wraps an embedded-host object as a double of the given host class ("Range").
com::Variant Wrap(std::shared_ptr<void> target, const std::string& class_name, const std::string& path = "");
IDispatch* NewDouble(std::shared_ptr<void> target, const std::string& class_name, const std::string& path = "");

template <class T> struct ClassName;
#define AUTOMATION_DOUBLE_CLASS(T)                                                                                     \
    template <> struct ClassName<host::T> { static constexpr const char* value = #T; };
AUTOMATION_DOUBLE_CLASS(Application)
AUTOMATION_DOUBLE_CLASS(Workbooks)
AUTOMATION_DOUBLE_CLASS(Workbook)
AUTOMATION_DOUBLE_CLASS(Sheets)
AUTOMATION_DOUBLE_CLASS(Worksheet)
AUTOMATION_DOUBLE_CLASS(Range)
AUTOMATION_DOUBLE_CLASS(Interior)
AUTOMATION_DOUBLE_CLASS(Font)
AUTOMATION_DOUBLE_CLASS(Characters)
AUTOMATION_DOUBLE_CLASS(Borders)
AUTOMATION_DOUBLE_CLASS(Border)
AUTOMATION_DOUBLE_CLASS(Names)
AUTOMATION_DOUBLE_CLASS(Name)
AUTOMATION_DOUBLE_CLASS(Comment)
AUTOMATION_DOUBLE_CLASS(Shapes)
AUTOMATION_DOUBLE_CLASS(Shape)
AUTOMATION_DOUBLE_CLASS(FormatConditions)
AUTOMATION_DOUBLE_CLASS(FormatCondition)
AUTOMATION_DOUBLE_CLASS(DisplayFormat)
AUTOMATION_DOUBLE_CLASS(Windows)
AUTOMATION_DOUBLE_CLASS(Window)
AUTOMATION_DOUBLE_CLASS(CommandBars)
AUTOMATION_DOUBLE_CLASS(CommandBar)
AUTOMATION_DOUBLE_CLASS(CommandBarControls)
AUTOMATION_DOUBLE_CLASS(CommandBarControl)
AUTOMATION_DOUBLE_CLASS(Dialog)
AUTOMATION_DOUBLE_CLASS(WorksheetFunction)
AUTOMATION_DOUBLE_CLASS(AddIns)
AUTOMATION_DOUBLE_CLASS(AddIn)
#undef AUTOMATION_DOUBLE_CLASS

// Results of members.
inline com::Variant Out(const std::string& s) { return com::FromText(s); }
inline com::Variant Out(const char* s) { return com::FromText(s); }
inline com::Variant Out(long n) { return com::FromLong(n); }
inline com::Variant Out(int n) { return com::FromLong(n); }
inline com::Variant Out(long long n) { return com::FromDouble(static_cast<double>(n)); }
inline com::Variant Out(double n) { return com::FromDouble(n); }
inline com::Variant Out(bool b) { return com::FromBool(b); }
inline com::Variant Out(const host::Value& v) { return com::FromValue(v); }
inline com::Variant Out(const host::Matrix& m) { return com::FromMatrix(m); }
template <class T> com::Variant Out(const host::Ref<T>& object) {
    if (!object) return com::FromObject(nullptr);
    return Wrap(object, ClassName<T>::value);
}

// The application object the adapter is handed at connection.
com::ComRef<IDispatch> ApplicationDouble(host::Ref<host::Application> application);

}  // namespace automation_double
