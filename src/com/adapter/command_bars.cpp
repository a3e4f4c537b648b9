// Command bars, their controls and the button click event.
#include <ocidl.h>
#include <olectl.h>

#include <atomic>

#include "com/adapter/automation_object.h"
#include "com/adapter/button_events.h"
#include "host/command_bars.h"

namespace com {
namespace {

class ComCommandBarControls;

class ComCommandBarControl : public host::CommandBarControl, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    std::string Caption() override { return Get<std::string>(L"Caption"); }
    void SetCaption(const std::string& caption) override { Put(L"Caption", caption); }
    std::string TooltipText() override { return Get<std::string>(L"TooltipText"); }
    void SetTooltipText(const std::string& text) override { Put(L"TooltipText", text); }
    long Style() override { return Get<long>(L"Style"); }
    void SetStyle(long style) override { Put(L"Style", style); }
    long Type() override { return Get<long>(L"Type"); }
    long Id() override { return Get<long>(L"Id"); }
    long Index() override { return Get<long>(L"Index"); }
    std::string Tag() override { return Get<std::string>(L"Tag"); }
    void SetTag(const std::string& tag) override { Put(L"Tag", tag); }
    bool Visible() override { return Get<bool>(L"Visible"); }
    void SetVisible(bool on) override { Put(L"Visible", on); }
    void Delete() override { Call(L"Delete"); }
    host::Ref<host::CommandBarControls> Controls() override { return Object<host::CommandBarControls>(L"Controls"); }
    host::Ref<host::EventBinding> BindClick(host::Ref<host::ClickHandler> handler) override {
        return AdviseClick(Dispatch(), std::move(handler));
    }
};

class ComCommandBarControls : public host::CommandBarControls, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    long Count() override { return Get<long>(L"Count"); }
    host::Ref<host::CommandBarControl> Item(long index) override {
        return Object<host::CommandBarControl>(L"Item", index);
    }
    host::Ref<host::CommandBarControl> Item(const std::string& caption) override {
        return Object<host::CommandBarControl>(L"Item", caption);
    }
    // The host's Add takes Type, Id, Parameter, Before, Temporary; Parameter is never given.
    host::Ref<host::CommandBarControl> Add(std::optional<long> type, std::optional<long> id, std::optional<long> before,
                                           std::optional<bool> temporary) override {
        return Object<host::CommandBarControl>(L"Add", type, id, std::nullopt, before, temporary);
    }
};

class ComCommandBar : public host::CommandBar, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    std::string Name() override { return Get<std::string>(L"Name"); }
    double Left() override { return Get<double>(L"Left"); }
    void SetLeft(double v) override { Put(L"Left", v); }
    double Top() override { return Get<double>(L"Top"); }
    void SetTop(double v) override { Put(L"Top", v); }
    bool Visible() override { return Get<bool>(L"Visible"); }
    void SetVisible(bool on) override { Put(L"Visible", on); }
    long Position() override { return Get<long>(L"Position"); }
    host::Ref<host::CommandBarControls> Controls() override { return Object<host::CommandBarControls>(L"Controls"); }
    void Delete() override { Call(L"Delete"); }
    void ShowPopup() override { Call(L"ShowPopup"); }
};

class ComCommandBars : public host::CommandBars, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    long Count() override { return Get<long>(L"Count"); }
    host::Ref<host::CommandBar> Item(long index) override { return Object<host::CommandBar>(L"Item", index); }
    host::Ref<host::CommandBar> Item(const std::string& name) override {
        return Object<host::CommandBar>(L"Item", name);
    }
    host::Ref<host::CommandBar> Add(std::optional<std::string> name, std::optional<long> position,
                                    std::optional<bool> menu_bar, std::optional<bool> temporary) override {
        return Object<host::CommandBar>(L"Add", name, position, menu_bar, temporary);
    }
};

// The event sink the host calls: Click(Ctrl, CancelDefault) reaches the handler with the clicked control,
// and the handler's CancelDefault goes back through the by-reference argument.
class ClickSink : public IDispatch {
public:
    explicit ClickSink(host::Ref<host::ClickHandler> handler) : handler_(std::move(handler)) {}
    virtual ~ClickSink() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, kButtonEventsId)) {
            *out = static_cast<IDispatch*>(this);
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
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        HRESULT hr = S_OK;
        for (UINT i = 0; i < count; ++i) {
            ids[i] = (i == 0 && names[i] && lstrcmpiW(names[i], L"Click") == 0) ? kClickDispid : DISPID_UNKNOWN;
            if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        if (id != kClickDispid) return DISP_E_MEMBERNOTFOUND;
        if (!params || params->cArgs != 2) return DISP_E_BADPARAMCOUNT;
        // Arguments come last to first: CancelDefault, then Ctrl.
        VARIANT& cancel_arg = params->rgvarg[0];
        VARIANT_BOOL* cancel_ref = nullptr;
        if (cancel_arg.vt == (VT_BOOL | VT_BYREF))
            cancel_ref = cancel_arg.pboolVal;
        else if (cancel_arg.vt == (VT_VARIANT | VT_BYREF) && cancel_arg.pvarVal && cancel_arg.pvarVal->vt == VT_BOOL)
            cancel_ref = &cancel_arg.pvarVal->boolVal;
        bool cancel = cancel_ref && *cancel_ref != VARIANT_FALSE;
        // Nothing may escape to the host from its event.
        try {
            handler_->Click(Wrap<host::CommandBarControl>(ToObject(params->rgvarg[1])), cancel);
        } catch (...) {
        }
        if (cancel_ref) *cancel_ref = cancel ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }

private:
    std::atomic<ULONG> refs_{1};
    host::Ref<host::ClickHandler> handler_;
};

class ClickBinding : public host::EventBinding {
public:
    ClickBinding(ComRef<IConnectionPoint> point, DWORD cookie) : point_(std::move(point)), cookie_(cookie) {}
    ~ClickBinding() override {
        if (point_) point_->Unadvise(cookie_);
    }

private:
    ComRef<IConnectionPoint> point_;
    DWORD cookie_;
};

}  // namespace

host::Ref<host::EventBinding> AdviseClick(IDispatch* button, host::Ref<host::ClickHandler> handler) {
    if (!button) throw host::ObjectNotSet();
    ComRef<IConnectionPointContainer> container;
    ComRef<IConnectionPoint> point;
    HRESULT hr = button->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(container.Put()));
    if (SUCCEEDED(hr)) hr = container->FindConnectionPoint(kButtonEventsId, point.Put());
    if (FAILED(hr)) throw host::NoEventSet();
    auto* sink = new ClickSink(std::move(handler));
    DWORD cookie = 0;
    hr = point->Advise(sink, &cookie);
    sink->Release();
    if (FAILED(hr)) throw host::Error(static_cast<long>(hr), "The button's click event could not be subscribed");
    return std::make_shared<ClickBinding>(std::move(point), cookie);
}

QUORLEX_DEFINE_WRAP(CommandBarControl, ComCommandBarControl)
QUORLEX_DEFINE_WRAP(CommandBarControls, ComCommandBarControls)
QUORLEX_DEFINE_WRAP(CommandBar, ComCommandBar)
QUORLEX_DEFINE_WRAP(CommandBars, ComCommandBars)

}  // namespace com
