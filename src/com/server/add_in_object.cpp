#include "com/server/add_in_object.h"

#include <cwchar>
#include <string>
#include <vector>

#include "com/adapter/wrap.h"
#include "com/automation/late_binding.h"
#include "com/automation/variant.h"
#include "com/automation/wide_text.h"
#include "com/platform/win32_platform.h"
#include "com/server/class_ids.h"
#include "com/server/module.h"
#include "com/server/type_info.h"

namespace com {

namespace {

struct NamedMember {
    const wchar_t* name;
    DISPID id;
};
const NamedMember kMembers[] = {
    {L"OnConnection", kDispidOnConnection},       {L"OnDisconnection", kDispidOnDisconnection},
    {L"OnAddInsUpdate", kDispidOnAddInsUpdate},   {L"OnStartupComplete", kDispidOnStartupComplete},
    {L"OnBeginShutdown", kDispidOnBeginShutdown}, {L"ssRst", kDispidSsRst},
    {L"数式文字列化", kDispidFormulasToText},
};

// The argument at position i (0 = first) of an Invoke, counting from the end as DISPPARAMS stores them.
VARIANT* Argument(DISPPARAMS* params, UINT i) {
    if (!params || i >= params->cArgs) return nullptr;
    return &params->rgvarg[params->cArgs - 1 - i];
}

ExtConnectMode ConnectModeOf(const VARIANT* v) {
    try {
        return v ? static_cast<ExtConnectMode>(ToLong(*v)) : ext_cm_AfterStartup;
    } catch (...) {
        return ext_cm_AfterStartup;
    }
}

}  // namespace

bool IsSpreadsheetHost(IDispatch* application) {
    return application && HasMember(application, L"Workbooks") && HasMember(application, L"ActiveWorkbook") &&
           HasMember(application, L"CommandBars");
}

AddInObject::AddInObject() { module::AddObject(); }

AddInObject::~AddInObject() { module::RemoveObject(); }

HRESULT AddInObject::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, kIdtExtensibility2Id)) {
        *out = static_cast<IDTExtensibility2*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG AddInObject::AddRef() { return ++refs_; }

ULONG AddInObject::Release() {
    ULONG n = --refs_;
    if (n == 0) delete this;
    return n;
}

HRESULT AddInObject::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
}

HRESULT AddInObject::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    if (!info) return E_POINTER;
    *info = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    return AddInTypeInfo(info);
}

HRESULT AddInObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!names || !ids) return E_POINTER;
    HRESULT hr = S_OK;
    for (UINT i = 0; i < count; ++i) {
        ids[i] = DISPID_UNKNOWN;
        // Only the member has a DISPID here; named arguments are not offered.
        if (i == 0)
            for (const auto& m : kMembers)
                if (names[0] && _wcsicmp(names[0], m.name) == 0) ids[0] = m.id;
        if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HRESULT AddInObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                            UINT*) {
    if (!(flags & DISPATCH_METHOD) && !(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
    if (params && params->cNamedArgs > 0) return DISP_E_NONAMEDARGS;
    switch (id) {
    case kDispidOnConnection: {
        VARIANT* app = Argument(params, 0);
        ComRef<IDispatch> application = app ? ToObject(*app) : ComRef<IDispatch>();
        VARIANT* inst = Argument(params, 2);
        ComRef<IDispatch> add_in = inst ? ToObject(*inst) : ComRef<IDispatch>();
        return OnConnection(application.Get(), ConnectModeOf(Argument(params, 1)), add_in.Get(), nullptr);
    }
    case kDispidOnDisconnection:
        return OnDisconnection(ext_dm_HostShutdown, nullptr);
    case kDispidOnAddInsUpdate:
        return OnAddInsUpdate(nullptr);
    case kDispidOnStartupComplete:
        return OnStartupComplete(nullptr);
    case kDispidOnBeginShutdown:
        return OnBeginShutdown(nullptr);
    case kDispidSsRst:
        return SsRst(result);
    case kDispidFormulasToText:
        return FormulasToText(params);
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
}

HRESULT AddInObject::OnConnection(IDispatch* application, ExtConnectMode, IDispatch*, SAFEARRAY**) {
    try {
        if (!IsSpreadsheetHost(application)) return S_OK;
        application_ = Wrap<host::Application>(ComRef<IDispatch>(application));
        platform_ = std::make_shared<Win32Platform>(ComRef<IDispatch>(application));
        designer_.OnConnection(application_, platform_);
    } catch (...) {
    }
    return S_OK;
}

HRESULT AddInObject::OnDisconnection(ExtDisconnectMode, SAFEARRAY**) {
    try {
        designer_.OnDisconnection();
    } catch (...) {
    }
    application_.reset();
    platform_.reset();
    return S_OK;
}

HRESULT AddInObject::OnAddInsUpdate(SAFEARRAY**) { return S_OK; }
HRESULT AddInObject::OnStartupComplete(SAFEARRAY**) { return S_OK; }
HRESULT AddInObject::OnBeginShutdown(SAFEARRAY**) { return S_OK; }

// An array of texts indexed from 1 (empty: no elements), as other programs read the result.
HRESULT AddInObject::SsRst(VARIANT* result) {
    std::vector<std::string> areas;
    try {
        if (application_) areas = designer_.ssRst();
    } catch (...) {
    }
    SAFEARRAYBOUND bound{static_cast<ULONG>(areas.size()), areas.empty() ? 0L : 1L};
    SAFEARRAY* array = SafeArrayCreate(VT_BSTR, 1, &bound);
    if (!array) return E_OUTOFMEMORY;
    for (size_t i = 0; i < areas.size(); ++i) {
        LONG index = static_cast<LONG>(i) + 1;
        BSTR text = NewBstr(areas[i]);
        SafeArrayPutElement(array, &index, text);
        SysFreeString(text);
    }
    if (!result) {
        SafeArrayDestroy(array);
        return S_OK;
    }
    VariantInit(result);
    result->vt = VT_ARRAY | VT_BSTR;
    result->parray = array;
    return S_OK;
}

HRESULT AddInObject::FormulasToText(DISPPARAMS* params) {
    VARIANT* range = Argument(params, 0);
    if (!range) return DISP_E_PARAMNOTOPTIONAL;
    try {
        ComRef<IDispatch> object = ToObject(*range);
        if (application_ && object) designer_.数式文字列化(Wrap<host::Range>(object));
    } catch (...) {
    }
    return S_OK;
}

}  // namespace com
