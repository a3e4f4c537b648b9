// IDTExtensibility2, the interface through which the host connects and disconnects a COM add-in, declared
// from its documentation: a dual interface whose members, after IDispatch's, are OnConnection (1),
// OnDisconnection (2), OnAddInsUpdate (3), OnStartupComplete (4) and OnBeginShutdown (5).
#pragma once

#include "com/automation/windows_api.h"

#include <oaidl.h>

namespace com {

// {B65AD801-ABAF-11D0-BB8B-00A0C90F2744}
inline constexpr GUID kIdtExtensibility2Id = {
    0xB65AD801, 0xABAF, 0x11D0, {0xBB, 0x8B, 0x00, 0xA0, 0xC9, 0x0F, 0x27, 0x44}};

// How the add-in was connected and why it is disconnected (not used by the add-in).
enum ExtConnectMode : int { ext_cm_AfterStartup = 0, ext_cm_Startup = 1, ext_cm_External = 2, ext_cm_CommandLine = 3 };
enum ExtDisconnectMode : int { ext_dm_HostShutdown = 0, ext_dm_UserClosed = 1 };

inline constexpr DISPID kDispidOnConnection = 1;
inline constexpr DISPID kDispidOnDisconnection = 2;
inline constexpr DISPID kDispidOnAddInsUpdate = 3;
inline constexpr DISPID kDispidOnStartupComplete = 4;
inline constexpr DISPID kDispidOnBeginShutdown = 5;

struct IDTExtensibility2 : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* application, ExtConnectMode connect_mode,
                                                   IDispatch* add_in_inst, SAFEARRAY** custom) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnDisconnection(ExtDisconnectMode remove_mode, SAFEARRAY** custom) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnAddInsUpdate(SAFEARRAY** custom) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnStartupComplete(SAFEARRAY** custom) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnBeginShutdown(SAFEARRAY** custom) = 0;
};

}  // namespace com
