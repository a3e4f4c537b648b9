// The COM object the host creates for the add-in: AddInDesigner1 as the host sees it. It implements
// IDTExtensibility2 by handing the connection and disconnection to the add-in's own connection class, and
// offers the public methods ssRst and 数式文字列化 through IDispatch. Nothing ever returns an error to the host.
#pragma once

#include <atomic>
#include <memory>

#include "addin/shell/add_in_designer.h"
#include "com/server/extensibility.h"
#include "host/application.h"
#include "host/platform.h"

namespace com {

class AddInObject : public IDTExtensibility2 {
public:
    AddInObject();
    virtual ~AddInObject();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: IDTExtensibility2's members (DISPIDs 1 to 5) and the public methods.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* bad_arg) override;

    // IDTExtensibility2
    HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* application, ExtConnectMode connect_mode, IDispatch* add_in_inst,
                                           SAFEARRAY** custom) override;
    HRESULT STDMETHODCALLTYPE OnDisconnection(ExtDisconnectMode remove_mode, SAFEARRAY** custom) override;
    HRESULT STDMETHODCALLTYPE OnAddInsUpdate(SAFEARRAY** custom) override;
    HRESULT STDMETHODCALLTYPE OnStartupComplete(SAFEARRAY** custom) override;
    HRESULT STDMETHODCALLTYPE OnBeginShutdown(SAFEARRAY** custom) override;

private:
    HRESULT SsRst(VARIANT* result);
    HRESULT FormulasToText(DISPPARAMS* params);

    std::atomic<ULONG> refs_{1};
    addin::AddInDesigner1 designer_;
    host::Ref<host::Application> application_;
    host::Ref<host::Platform> platform_;
};

// Whether the object handed over at connection is the spreadsheet host: it answers to the members that every
// later call starts from.
bool IsSpreadsheetHost(IDispatch* application);

}  // namespace com
