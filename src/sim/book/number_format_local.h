// Number formats in the host's own (English) spelling and in the spelling of a Japanese-locale host, which
// NumberFormatLocal reads and writes. The two differ in the General keyword ("General" / "G/標準") and in
// the colour names in brackets ("[Red]" / "[赤]"); codes, separators and quoted texts are the same.
#pragma once

#include <string>
#include <string_view>

namespace sim {

std::string NumberFormatToLocal(std::string_view format);
std::string NumberFormatFromLocal(std::string_view local);

}  // namespace sim
