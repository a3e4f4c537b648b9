// The maker's notice that closes the summary and version messages.
#pragma once

namespace addin {

inline constexpr const char* kMakerNotice = "　quorlex ― フリーソフトウェア　（無保証でご利用ください）　";

}  // namespace addin
