// The DLL's entry points: the class factory of AddInDesigner1, unloading, and the per-user registration that
// regsvr32 runs.
#include "com/automation/windows_api.h"

#include <atomic>
#include <new>

#include "com/server/add_in_object.h"
#include "com/server/class_ids.h"
#include "com/server/module.h"
#include "com/server/registration.h"

namespace com {
namespace {

class ClassFactory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *out = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The factory is a static object; the DLL stays loaded while it is locked.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* object = new (std::nothrow) AddInObject();
        if (!object) return E_OUTOFMEMORY;
        HRESULT hr = object->QueryInterface(iid, out);
        object->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        module::Lock(lock != FALSE);
        return S_OK;
    }
};

ClassFactory g_factory;

}  // namespace
}  // namespace com

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        com::module::SetInstance(instance);
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualCLSID(clsid, com::kAddInDesignerClassId)) return CLASS_E_CLASSNOTAVAILABLE;
    return com::g_factory.QueryInterface(iid, out);
}

STDAPI DllCanUnloadNow() { return com::module::InUse() ? S_FALSE : S_OK; }

STDAPI DllRegisterServer() { return com::RegisterAddIn(com::module::Path()); }

STDAPI DllUnregisterServer() { return com::UnregisterAddIn(); }

}  // extern "C"
