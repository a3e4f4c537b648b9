// Calls on a host object by name through IDispatch (late binding), as the host's own macro language makes
// them: the member's DISPID from GetIDsOfNames, positional arguments with left-out optional ones passed as
// "missing", named arguments where the member needs them, and failures turned into host::Error carrying the
// host's error number and description.
#pragma once

#include "com/automation/windows_api.h"

#include <oaidl.h>

#include <string>
#include <vector>

#include "com/automation/com_ref.h"
#include "com/automation/variant.h"
#include "host/error.h"

namespace com {

// One argument: a value, optionally named (Key1:=...). A missing value stands for a left-out optional argument.
struct Arg {
    Variant value;
    std::wstring name;
};

enum class Access { Get, Put, Call };

// Invokes a member. Get and Call read the result (DISPATCH_METHOD | DISPATCH_PROPERTYGET, as the host's
// language does for an expression); Put assigns the last argument to the property, the others being its
// index arguments. Trailing missing positional arguments are left off.
Variant Invoke(IDispatch* object, Access access, const wchar_t* member, std::vector<Arg> args);

// The host error for a failed Invoke: EXCEPINFO's number and description where the host raised one, else the
// number of the dispatch failure (438 unknown member, 13 type mismatch, 9 bad index, 449 argument missing).
host::Error ErrorFromInvoke(HRESULT hr, EXCEPINFO& info, const wchar_t* member);

// Whether the object answers to a member name.
bool HasMember(IDispatch* object, const wchar_t* member);

}  // namespace com
