// The host's texts are UTF-16 (BSTR, wchar_t); ours are UTF-8. Conversions both ways, by the one text utility.
#pragma once

#include "com/automation/windows_api.h"

#include <oleauto.h>

#include <string>
#include <string_view>

namespace com {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);
// A new BSTR holding the text (the caller frees it, or hands it to a VARIANT that does).
BSTR NewBstr(std::string_view utf8);
// A BSTR's text; a null BSTR is the empty text.
std::string FromBstr(BSTR b);

}  // namespace com
