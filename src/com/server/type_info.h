// Type information of AddInDesigner1's dispatch interface, made at run time: the five IDTExtensibility2 members
// and the public methods ssRst and 数式文字列化, so that tools reading the object's type see its members.
#pragma once

#include "com/automation/windows_api.h"

#include <oaidl.h>

namespace com {

HRESULT AddInTypeInfo(ITypeInfo** info);

}  // namespace com
