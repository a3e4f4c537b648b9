// The identifiers under which the add-in's class is registered.
#pragma once

#include "com/automation/windows_api.h"

#include <guiddef.h>

namespace com {

// The class AddInDesigner1: {B9CCBF3B-3B8F-482F-9CB1-B55B5B8D7143}
inline constexpr GUID kAddInDesignerClassId = {
    0xB9CCBF3B, 0x3B8F, 0x482F, {0x9C, 0xB1, 0xB5, 0x5B, 0x5B, 0x8D, 0x71, 0x43}};
inline constexpr const wchar_t* kAddInDesignerClassIdText = L"{B9CCBF3B-3B8F-482F-9CB1-B55B5B8D7143}";
// The type library "quorlex": {8DE35C9A-4412-4D31-A556-9BA7D070D41F}
inline constexpr GUID kTypeLibraryId = {0x8DE35C9A, 0x4412, 0x4D31, {0xA5, 0x56, 0x9B, 0xA7, 0xD0, 0x70, 0xD4, 0x1F}};

// DISPIDs of the class's public methods, beside IDTExtensibility2's 1 to 5.
inline constexpr long kDispidSsRst = 0x60030000;
inline constexpr long kDispidFormulasToText = 0x60030001;

}  // namespace com
