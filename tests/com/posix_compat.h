// The embedded host is written for POSIX; the few calls the Windows runtime spells differently, for building it
// into the Windows test program (forced in with -include; the embedded host's sources are not changed).
#pragma once

#include <ctime>

inline struct tm* localtime_r(const time_t* t, struct tm* out) { return localtime_s(out, t) == 0 ? out : nullptr; }
