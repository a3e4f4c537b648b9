#include "automation_double.h"

#include <olectl.h>

#include <algorithm>
#include <atomic>
#include <cwctype>
#include <map>
#include <set>

#include "com/adapter/button_events.h"
#include "com/automation/wide_text.h"

namespace automation_double {

namespace {

struct Member {
    std::string name;  // "Range.Value" as registered
    std::vector<std::string> params;
    Body body;
};

std::vector<Member>& Table() {
    static std::vector<Member> table;
    return table;
}

std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::map<std::string, size_t>& Index() {
    static std::map<std::string, size_t> index;
    return index;
}

std::vector<std::string>& Unknown() {
    static std::vector<std::string> unknown;
    return unknown;
}

const std::vector<std::string> kHeaderNames = {
#include "host_member_names.inc"
};

const Member* Lookup(const std::string& name) {
    auto it = Index().find(Lower(name));
    return it == Index().end() ? nullptr : &Table()[it->second];
}

// A name the table holds only as the start of longer names: an object on the way (Comment.Shape).
bool IsPathPrefix(const std::string& name) {
    const std::string prefix = Lower(name) + ".";
    auto it = Index().lower_bound(prefix);
    return it != Index().end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

constexpr DISPID kPathBase = 0x40000000;  // DISPIDs of path objects: kPathBase + index into g_paths
std::vector<std::string>& Paths() {
    static std::vector<std::string> paths;
    return paths;
}

class ButtonConnectionPoint;

// One object of the double.
class DoubleObject : public IDispatch, public IConnectionPointContainer {
public:
    DoubleObject(std::shared_ptr<void> target, std::string class_name, std::string path)
        : target_(std::move(target)), class_(std::move(class_name)), path_(std::move(path)) {}
    virtual ~DoubleObject() = default;

    const std::shared_ptr<void>& Target() const { return target_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch))
            *out = static_cast<IDispatch*>(this);
        else if (IsEqualIID(iid, IID_IConnectionPointContainer) && class_ == "CommandBarControl")
            *out = static_cast<IConnectionPointContainer*>(this);
        else if (IsEqualIID(iid, kDoubleId))
            *out = this;
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG n = --refs_;
        if (n == 0) delete this;
        return n;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
        const std::string member = com::Utf8(names[0]);
        const Member* found = nullptr;
        std::string qualified;
        for (const std::string& owner : {path_, class_}) {
            if (owner.empty()) continue;
            qualified = owner + "." + member;
            if ((found = Lookup(qualified))) break;
            if (IsPathPrefix(qualified)) {
                auto& paths = Paths();
                auto it = std::find(paths.begin(), paths.end(), qualified);
                if (it == paths.end()) it = paths.insert(paths.end(), qualified);
                ids[0] = kPathBase + static_cast<DISPID>(it - paths.begin());
                return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
            }
        }
        if (!found) {
            const std::string asked = class_ + "." + member;
            if (std::find(Unknown().begin(), Unknown().end(), asked) == Unknown().end()) Unknown().push_back(asked);
            return DISP_E_UNKNOWNNAME;
        }
        ids[0] = static_cast<DISPID>(found - Table().data()) + 1;
        HRESULT hr = S_OK;
        for (UINT i = 1; i < count; ++i) {
            const std::string param = Lower(com::Utf8(names[i]));
            for (size_t p = 0; p < found->params.size(); ++p)
                if (Lower(found->params[p]) == param) ids[i] = static_cast<DISPID>(p);
            if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* info, UINT*) override {
        if (id >= kPathBase) {
            const size_t p = static_cast<size_t>(id - kPathBase);
            if (p >= Paths().size()) return DISP_E_MEMBERNOTFOUND;
            if (result) Wrap(target_, class_, Paths()[p]).MoveTo(result);
            return S_OK;
        }
        if (id < 1 || static_cast<size_t>(id) > Table().size()) return DISP_E_MEMBERNOTFOUND;
        const Member& member = Table()[static_cast<size_t>(id) - 1];
        const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
        // Positional arguments come last to first after the named ones; put the named ones in their places.
        std::vector<com::Variant> args;
        com::Variant value;
        const UINT named = params ? params->cNamedArgs : 0;
        const UINT total = params ? params->cArgs : 0;
        std::vector<com::Variant> positional;
        for (UINT i = total; i > named; --i) {
            const VARIANT& raw = params->rgvarg[i - 1];
            com::Variant copy;
            VariantCopyInd(&copy.Raw(), const_cast<VARIANT*>(&raw));
            positional.push_back(std::move(copy));
        }
        args = std::move(positional);
        for (UINT k = 0; k < named; ++k) {
            const DISPID slot = params->rgdispidNamedArgs[k];
            com::Variant copy;
            VariantCopyInd(&copy.Raw(), &params->rgvarg[k]);
            if (slot == DISPID_PROPERTYPUT) {
                value = std::move(copy);
                continue;
            }
            if (slot < 0) return DISP_E_PARAMNOTFOUND;
            if (args.size() <= static_cast<size_t>(slot)) args.resize(static_cast<size_t>(slot) + 1, com::Missing());
            args[static_cast<size_t>(slot)] = std::move(copy);
        }
        if (put && value.Type() == VT_EMPTY && !args.empty() && named == 0) {
            value = args.back();
            args.pop_back();
        }
        try {
            Call call(target_, std::move(args), put, std::move(value));
            com::Variant out = member.body(call);
            if (result) out.MoveTo(result);
            return S_OK;
        } catch (const host::Error& e) {
            if (info) {
                *info = EXCEPINFO{};
                const long n = e.Number();
                info->scode = (n > 0 && n < 0x10000) ? static_cast<SCODE>(0x800A0000UL | static_cast<unsigned long>(n))
                                                     : static_cast<SCODE>(n);
                info->bstrDescription = com::NewBstr(e.Description());
                info->bstrSource = com::NewBstr("embedded host");
            }
            return DISP_E_EXCEPTION;
        }
    }

    // IConnectionPointContainer (command-bar controls): the click events of buttons.
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    static constexpr GUID kDoubleId = {0x5e1f7a20, 0x1c2b, 0x4d3e, {0x9f, 0x40, 0x51, 0x62, 0x73, 0x84, 0x95, 0xa6}};

private:
    std::atomic<ULONG> refs_{1};
    std::shared_ptr<void> target_;
    std::string class_;
    std::string path_;
};

// Raises the click event on the subscribed sink, as the host does: Click(Ctrl, CancelDefault by reference).
class SinkHandler : public host::ClickHandler {
public:
    explicit SinkHandler(com::ComRef<IDispatch> sink) : sink_(std::move(sink)) {}
    void Click(host::Ref<host::CommandBarControl> control, bool& cancel_default) override {
        VARIANT_BOOL cancel = cancel_default ? VARIANT_TRUE : VARIANT_FALSE;
        VARIANT args[2];
        VariantInit(&args[0]);
        args[0].vt = VT_BOOL | VT_BYREF;
        args[0].pboolVal = &cancel;
        com::Variant ctrl = Out(control);
        args[1] = ctrl.Raw();
        DISPPARAMS params{args, nullptr, 2, 0};
        sink_->Invoke(com::kClickDispid, IID_NULL, 1033, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
        cancel_default = cancel != VARIANT_FALSE;
    }

private:
    com::ComRef<IDispatch> sink_;
};

class ButtonConnectionPoint : public IConnectionPoint {
public:
    explicit ButtonConnectionPoint(host::Ref<host::CommandBarControl> control) : control_(std::move(control)) {}
    virtual ~ButtonConnectionPoint() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IConnectionPoint)) {
            *out = this;
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG n = --refs_;
        if (n == 0) delete this;
        return n;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override {
        *iid = com::kButtonEventsId;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override {
        com::ComRef<IDispatch> events;
        if (!sink || FAILED(sink->QueryInterface(com::kButtonEventsId, reinterpret_cast<void**>(events.Put()))))
            return CONNECT_E_CANNOTCONNECT;
        try {
            Bindings().push_back(control_->BindClick(std::make_shared<SinkHandler>(events)));
        } catch (const host::Error&) {
            return CONNECT_E_CANNOTCONNECT;
        }
        *cookie = static_cast<DWORD>(Bindings().size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
        if (cookie == 0 || cookie > Bindings().size() || !Bindings()[cookie - 1]) return CONNECT_E_NOCONNECTION;
        Bindings()[cookie - 1].reset();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    // The subscriptions by cookie (1-based); a released one is empty.
    static std::vector<host::Ref<host::EventBinding>>& Bindings() {
        static std::vector<host::Ref<host::EventBinding>> bindings;
        return bindings;
    }

private:
    std::atomic<ULONG> refs_{1};
    host::Ref<host::CommandBarControl> control_;
};

HRESULT DoubleObject::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    *point = nullptr;
    if (!IsEqualIID(iid, com::kButtonEventsId) || class_ != "CommandBarControl") return CONNECT_E_NOCONNECTION;
    *point = new ButtonConnectionPoint(std::static_pointer_cast<host::CommandBarControl>(target_));
    return S_OK;
}

}  // namespace

std::shared_ptr<void> Call::Unwrap(const VARIANT& v) {
    com::ComRef<IDispatch> object = com::ToObject(v);
    if (!object) return nullptr;
    DoubleObject* d = nullptr;
    if (FAILED(object->QueryInterface(DoubleObject::kDoubleId, reinterpret_cast<void**>(&d))) || !d)
        throw host::Error(host::kErrTypeMismatch, "Type mismatch: not an object of this host");
    std::shared_ptr<void> target = d->Target();
    d->Release();
    return target;
}

void Define(const std::string& name, std::vector<std::string> params, Body body) {
    Index()[Lower(name)] = Table().size();
    Table().push_back({name, std::move(params), std::move(body)});
}

std::vector<std::string> NamesUnknownToTheHeaders() {
    std::vector<std::string> unknown;
    for (const auto& m : Table()) {
        // A list the headers hand out (Range.Areas) is a collection of the host: it answers Count and Item.
        const bool named = std::any_of(kHeaderNames.begin(), kHeaderNames.end(), [&](const std::string& h) {
            return h == m.name || m.name == h + ".Count" || m.name == h + ".Item";
        });
        if (!named) unknown.push_back(m.name);
    }
    return unknown;
}

std::vector<std::string> UnknownNamesAsked() { return Unknown(); }

IDispatch* NewDouble(std::shared_ptr<void> target, const std::string& class_name, const std::string& path) {
    return new DoubleObject(std::move(target), class_name, path);
}

com::Variant Wrap(std::shared_ptr<void> target, const std::string& class_name, const std::string& path) {
    com::Variant v;
    v.Raw().vt = VT_DISPATCH;
    v.Raw().pdispVal = NewDouble(std::move(target), class_name, path);
    return v;
}

com::ComRef<IDispatch> ApplicationDouble(host::Ref<host::Application> application) {
    if (Table().empty()) DefineMembers();
    return com::ComRef<IDispatch>::Adopt(NewDouble(std::move(application), "Application"));
}

}  // namespace automation_double
