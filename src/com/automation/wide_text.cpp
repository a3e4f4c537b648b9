#include "com/automation/wide_text.h"

#include "host/text.h"

namespace com {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");

std::wstring Wide(std::string_view utf8) {
    std::u16string units = host::text::ToUtf16(utf8);
    return std::wstring(units.begin(), units.end());
}

std::string Utf8(std::wstring_view wide) {
    std::u16string units(wide.begin(), wide.end());
    return host::text::FromUtf16(units);
}

BSTR NewBstr(std::string_view utf8) {
    std::wstring w = Wide(utf8);
    return SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
}

std::string FromBstr(BSTR b) { return b ? Utf8(std::wstring_view(b, SysStringLen(b))) : std::string(); }

}  // namespace com
