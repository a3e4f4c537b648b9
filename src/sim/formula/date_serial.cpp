#include "sim/formula/date_serial.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace sim::formula {

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's algorithm).
long long DaysFromCivil(long long y, long long m, long long d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = yoe + era * 400;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp + (mp < 10 ? 3 : -9);
    return {static_cast<long>(y + (m <= 2)), static_cast<long>(m), static_cast<long>(d)};
}

const long long kEpoch = DaysFromCivil(1899, 12, 31);

}  // namespace

std::optional<double> DateSerial(double year_in, double month_in, double day_in) {
    if (!std::isfinite(year_in) || !std::isfinite(month_in) || !std::isfinite(day_in)) return std::nullopt;
    double year = std::trunc(year_in), month = std::trunc(month_in), day = std::trunc(day_in);
    if (year < 0 || year >= 10000) return std::nullopt;
    if (year < 1900) year += 1900;
    // Beyond these no day count can bring the date back into the calendar (and the sums below stay exact).
    if (std::fabs(month) > 1e12 || std::fabs(day) > 1e15) return std::nullopt;
    // Months roll over into years first, then days roll over through the day count.
    long long months = static_cast<long long>(year) * 12 + static_cast<long long>(month) - 1;
    long long y = months >= 0 ? months / 12 : (months - 11) / 12;
    long long m = months - y * 12 + 1;
    long long first = DaysFromCivil(y, m, 1) - kEpoch;  // 1 March 1900 is 60 here
    if (first >= 60) ++first;                           // the phantom 29 February 1900
    long long serial = first + static_cast<long long>(day) - 1;
    if (serial < 0 || serial > static_cast<long long>(kLastSerial)) return std::nullopt;
    return static_cast<double>(serial);
}

CivilDate SerialToDate(double serial) {
    double whole = std::floor(std::isfinite(serial) ? std::clamp(serial, 0.0, kLastSerial) : 0.0);
    long long n = static_cast<long long>(whole);
    if (n == 60) return {1900, 2, 29};
    if (n > 60) --n;
    if (n == 0) return {1900, 1, 0};
    return CivilFromDays(kEpoch + n);
}

int Weekday(double serial) {
    double whole = std::floor(std::isfinite(serial) ? std::clamp(serial, 0.0, kLastSerial) : 0.0);
    return static_cast<int>((static_cast<long long>(whole) + 6) % 7);
}

double NowSerial() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    double date = DateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).value_or(0);
    return date + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
}

}  // namespace sim::formula
