#include "sim/formula/date_serial.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace sim::formula {

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's algorithm).
long DaysFromCivil(long y, long m, long d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long y = yoe + era * 400;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    const long m = mp + (mp < 10 ? 3 : -9);
    return {y + (m <= 2), m, d};
}

const long kEpoch = DaysFromCivil(1899, 12, 31);

}  // namespace

double DateSerial(long year, long month, long day) {
    if (year < 1900) year += 1900;
    // Roll months over into years first, then let days roll over through the day count.
    long m0 = month - 1;
    year += m0 >= 0 ? m0 / 12 : (m0 - 11) / 12;
    m0 = ((m0 % 12) + 12) % 12;
    long days = DaysFromCivil(year, m0 + 1, 1) + (day - 1) - kEpoch;
    if (days >= 60) ++days;  // the phantom 29 February 1900
    return static_cast<double>(days);
}

CivilDate SerialToDate(double serial) {
    long n = static_cast<long>(std::floor(serial));
    if (n == 60) return {1900, 2, 29};
    if (n > 60) --n;
    if (n == 0) return {1900, 1, 0};
    return CivilFromDays(kEpoch + n);
}

double NowSerial() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    double date = DateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return date + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
}

}  // namespace sim::formula
