// The base of every object of the host adapter: a host object reached through its IDispatch, with typed
// late-bound calls so that one member of the host interface is one line in its adapter class:
//
//     long Row() override { return Get<long>(L"Row"); }
//     void SetZoom(const host::Value& z) override { Put(L"Zoom", z); }
//     host::Ref<host::Range> Offset(long r, long c) override { return Object<host::Range>(L"Offset", r, c); }
//     void Sort(const host::SortOptions& o) override { Call(L"Sort", Named(L"Key1", o.key1), ...); }
//
// Arguments may be numbers, logicals, texts, host values and matrices, other adapter objects, std::optional
// (left out when empty: the host's "missing" argument) and Named(...) arguments.
#pragma once

#include "com/automation/windows_api.h"

#include <oaidl.h>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "com/adapter/wrap.h"
#include "com/automation/late_binding.h"
#include "host/error.h"
#include "host/host.h"
#include "host/value.h"

namespace com {

class AutomationObject {
public:
    explicit AutomationObject(ComRef<IDispatch> object) : object_(std::move(object)) {}
    virtual ~AutomationObject() = default;
    IDispatch* Dispatch() const { return object_.Get(); }

    template <class R = Variant, class... A> R Get(const wchar_t* member, A&&... args) {
        return As<R>(Invoke(Dispatch(), Access::Get, member, Args(std::forward<A>(args)...)));
    }
    template <class R = void, class... A> R Call(const wchar_t* member, A&&... args) {
        return As<R>(Invoke(Dispatch(), Access::Call, member, Args(std::forward<A>(args)...)));
    }
    // The last argument is the value; the ones before it are the property's index arguments.
    template <class... A> void Put(const wchar_t* member, A&&... args) {
        Invoke(Dispatch(), Access::Put, member, Args(std::forward<A>(args)...));
    }
    // A member that returns a host object; Nothing gives nullptr.
    template <class T, class... A> host::Ref<T> Object(const wchar_t* member, A&&... args) {
        return Wrap<T>(ToObject(Get(member, std::forward<A>(args)...).Raw()));
    }
    // The items of a collection member (Areas, SelectedSheets), through its Count and Item.
    template <class T> std::vector<host::Ref<T>> Items(const wchar_t* member) {
        ComRef<IDispatch> collection = ToObject(Get(member).Raw());
        std::vector<host::Ref<T>> items;
        const long n = ToLong(Invoke(collection.Get(), Access::Get, L"Count", {}).Raw());
        for (long i = 1; i <= n; ++i) {
            std::vector<Arg> index;
            index.push_back(MakeArg(i));
            items.push_back(Wrap<T>(ToObject(Invoke(collection.Get(), Access::Get, L"Item", std::move(index)).Raw())));
        }
        return items;
    }

    // A sub-object reached on the way to a member (Fill.ForeColor, Comment.Shape.TextFrame).
    template <class... A> AutomationObject Sub(const wchar_t* member, A&&... args) {
        ComRef<IDispatch> object = ToObject(Get(member, std::forward<A>(args)...).Raw());
        if (!object) throw host::ObjectNotSet();
        return AutomationObject(std::move(object));
    }
    // A member taking a list of objects (Union, Intersect, CountA).
    template <class R, class T> R CallWithObjects(const wchar_t* member, const std::vector<host::Ref<T>>& objects) {
        std::vector<Arg> list;
        for (const auto& o : objects) list.push_back(MakeArg(o));
        return As<R>(Invoke(Dispatch(), Access::Call, member, std::move(list)));
    }

    template <class... A> static std::vector<Arg> Args(A&&... args) {
        std::vector<Arg> list;
        list.reserve(sizeof...(A));
        (list.push_back(MakeArg(std::forward<A>(args))), ...);
        return list;
    }

public:
    // A text argument that the host should take as left out when it is empty (a title, a default).
    static std::optional<std::string> Optional(const std::string& text) {
        return text.empty() ? std::nullopt : std::optional<std::string>(text);
    }

    // Argument conversions.
    static Arg MakeArg(Arg a) { return a; }
    static Arg MakeArg(int n) { return {FromLong(n), {}}; }
    static Arg MakeArg(long n) { return {FromLong(n), {}}; }
    static Arg MakeArg(long long n) { return {FromDouble(static_cast<double>(n)), {}}; }
    static Arg MakeArg(double n) { return {FromDouble(n), {}}; }
    static Arg MakeArg(bool b) { return {FromBool(b), {}}; }
    static Arg MakeArg(const char* s) { return {FromText(s), {}}; }
    static Arg MakeArg(const std::string& s) { return {FromText(s), {}}; }
    static Arg MakeArg(const host::Value& v) { return {FromValue(v), {}}; }
    static Arg MakeArg(const host::Matrix& m) { return {FromMatrix(m), {}}; }
    static Arg MakeArg(const Variant& v) { return {v, {}}; }
    static Arg MakeArg(std::nullopt_t) { return {Missing(), {}}; }
    template <class T> static Arg MakeArg(const std::optional<T>& v) { return v ? MakeArg(*v) : Arg{Missing(), {}}; }
    // Another object of the adapter; a null handle is a left-out argument.
    template <class T> static Arg MakeArg(const std::shared_ptr<T>& object) {
        if (!object) return {Missing(), {}};
        return {FromObject(DispatchOf(object.get())), {}};
    }
    template <class T> static IDispatch* DispatchOf(T* object) {
        auto* automation = dynamic_cast<const AutomationObject*>(object);
        if (!automation) throw host::TypeMismatch("an object of another host");
        return automation->Dispatch();
    }

    // Result conversions.
    template <class R> static R As(Variant v) {
        if constexpr (std::is_void_v<R>) {
            return;
        } else if constexpr (std::is_same_v<R, Variant>) {
            return v;
        } else if constexpr (std::is_same_v<R, long>) {
            return ToLong(v.Raw());
        } else if constexpr (std::is_same_v<R, long long>) {
            return ToLongLong(v.Raw());
        } else if constexpr (std::is_same_v<R, double>) {
            return ToDouble(v.Raw());
        } else if constexpr (std::is_same_v<R, bool>) {
            return ToBool(v.Raw());
        } else if constexpr (std::is_same_v<R, std::string>) {
            return ToText(v.Raw());
        } else if constexpr (std::is_same_v<R, host::Value>) {
            return ToValue(v.Raw());
        } else {
            static_assert(std::is_same_v<R, host::Matrix>, "no conversion to this result type");
            return ToMatrix(v.Raw());
        }
    }

private:
    ComRef<IDispatch> object_;
};

// A named argument: Named(L"Key1", range).
template <class T> Arg Named(const wchar_t* name, T&& value) {
    Arg a = AutomationObject::MakeArg(std::forward<T>(value));
    a.name = name;
    return a;
}

}  // namespace com
