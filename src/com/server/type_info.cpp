#include "com/server/type_info.h"

#include "com/server/class_ids.h"
#include "com/server/extensibility.h"

namespace com {

HRESULT AddInTypeInfo(ITypeInfo** info) {
    static PARAMDATA connection_params[] = {
        {const_cast<OLECHAR*>(L"Application"), VT_DISPATCH},
        {const_cast<OLECHAR*>(L"ConnectMode"), VT_I4},
        {const_cast<OLECHAR*>(L"AddInInst"), VT_DISPATCH},
        {const_cast<OLECHAR*>(L"custom"), VT_ARRAY | VT_VARIANT},
    };
    static PARAMDATA disconnection_params[] = {
        {const_cast<OLECHAR*>(L"RemoveMode"), VT_I4},
        {const_cast<OLECHAR*>(L"custom"), VT_ARRAY | VT_VARIANT},
    };
    static PARAMDATA custom_param[] = {{const_cast<OLECHAR*>(L"custom"), VT_ARRAY | VT_VARIANT}};
    static PARAMDATA range_param[] = {{const_cast<OLECHAR*>(L"myRng"), VT_DISPATCH}};
    static METHODDATA methods[] = {
        {const_cast<OLECHAR*>(L"OnConnection"), connection_params, kDispidOnConnection, 7, CC_STDCALL, 4,
         DISPATCH_METHOD, VT_EMPTY},
        {const_cast<OLECHAR*>(L"OnDisconnection"), disconnection_params, kDispidOnDisconnection, 8, CC_STDCALL, 2,
         DISPATCH_METHOD, VT_EMPTY},
        {const_cast<OLECHAR*>(L"OnAddInsUpdate"), custom_param, kDispidOnAddInsUpdate, 9, CC_STDCALL, 1,
         DISPATCH_METHOD, VT_EMPTY},
        {const_cast<OLECHAR*>(L"OnStartupComplete"), custom_param, kDispidOnStartupComplete, 10, CC_STDCALL, 1,
         DISPATCH_METHOD, VT_EMPTY},
        {const_cast<OLECHAR*>(L"OnBeginShutdown"), custom_param, kDispidOnBeginShutdown, 11, CC_STDCALL, 1,
         DISPATCH_METHOD, VT_EMPTY},
        {const_cast<OLECHAR*>(L"ssRst"), nullptr, kDispidSsRst, 12, CC_STDCALL, 0, DISPATCH_METHOD, VT_ARRAY | VT_BSTR},
        {const_cast<OLECHAR*>(L"数式文字列化"), range_param, kDispidFormulasToText, 13, CC_STDCALL, 1, DISPATCH_METHOD,
         VT_EMPTY},
    };
    static INTERFACEDATA data = {methods, sizeof methods / sizeof methods[0]};
    return CreateDispTypeInfo(&data, LOCALE_SYSTEM_DEFAULT, info);
}

}  // namespace com
