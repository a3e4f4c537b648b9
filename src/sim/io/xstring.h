// Strings in workbook parts may carry characters XML cannot hold (control characters). They are written as
// _xHHHH_ escapes, and a literal "_x" that would read as an escape is itself escaped as _x005F_.
#pragma once

#include <string>
#include <string_view>

namespace sim::io {

std::string EncodeXstring(std::string_view text);
std::string DecodeXstring(std::string_view text);
// True when the text needs EncodeXstring (fast test for the common case).
bool NeedsXstringEncoding(std::string_view text);

}  // namespace sim::io
