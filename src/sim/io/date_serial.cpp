#include "sim/io/date_serial.h"

#include <cctype>
#include <charconv>

namespace sim::io {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date.
long DaysFromCivil(long y, long m, long d) {
    y -= m <= 2;
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool Number(std::string_view s, std::size_t& pos, std::size_t digits, long& out) {
    if (pos + digits > s.size()) return false;
    auto [p, ec] = std::from_chars(s.data() + pos, s.data() + pos + digits, out);
    if (ec != std::errc() || p != s.data() + pos + digits) return false;
    pos += digits;
    return true;
}

}  // namespace

std::optional<double> IsoDateToSerial(std::string_view s, bool date1904) {
    std::size_t pos = 0;
    double days = 0;
    bool has_date = s.size() >= 10 && s[4] == '-';
    if (has_date) {
        long y, m, d;
        if (!Number(s, pos, 4, y) || s[pos++] != '-' || !Number(s, pos, 2, m) || s[pos++] != '-' ||
            !Number(s, pos, 2, d))
            return std::nullopt;
        if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
        long from_1970 = DaysFromCivil(y, m, d);
        if (date1904) {
            days = static_cast<double>(from_1970 - DaysFromCivil(1904, 1, 1));
        } else {
            days = static_cast<double>(from_1970 - DaysFromCivil(1899, 12, 31));
            if (days >= 60) days += 1;  // the host counts a 29 February 1900 that never was
        }
        if (pos < s.size() && s[pos] == 'T') ++pos;
    }
    if (pos < s.size()) {
        long h, mi;
        double sec = 0;
        if (!Number(s, pos, 2, h) || pos >= s.size() || s[pos++] != ':' || !Number(s, pos, 2, mi)) return std::nullopt;
        if (pos < s.size() && s[pos] == ':') {
            ++pos;
            std::size_t end = pos;
            while (end < s.size() && (std::isdigit(static_cast<unsigned char>(s[end])) || s[end] == '.')) ++end;
            auto [p, ec] = std::from_chars(s.data() + pos, s.data() + end, sec);
            if (ec != std::errc()) return std::nullopt;
            pos = end;
        }
        days += (static_cast<double>(h) * 3600 + static_cast<double>(mi) * 60 + sec) / 86400.0;
    } else if (!has_date) {
        return std::nullopt;
    }
    return days;
}

}  // namespace sim::io
