// Dates and times: serial numbers of the 1900 date system (date_serial.h), the time of day as their fraction.
#include <cmath>
#include <optional>

#include "sim/formula/call.h"
#include "sim/formula/date_serial.h"
#include "sim/formula/functions.h"
#include "sim/formula/whole_number.h"

namespace sim::formula {

namespace {

using host::ErrorValue;
using host::Value;

constexpr double kSecondsPerDay = 86400;

// The serial of a date argument; nullopt (#NUM!) below 0 or past the last day of the calendar.
std::optional<double> SerialArgument(Call& c, size_t i) {
    double serial = c.Number(i);
    if (serial < 0 || serial >= kLastSerial + 1) return std::nullopt;
    return serial;
}

Operand DatePart(Call& c, long CivilDate::*part) {
    auto serial = SerialArgument(c, 0);
    if (!serial) return Value(ErrorValue::Num);
    return Value(static_cast<double>(SerialToDate(*serial).*part));
}

Operand Year(Call& c) { return DatePart(c, &CivilDate::year); }
Operand Month(Call& c) { return DatePart(c, &CivilDate::month); }
Operand Day(Call& c) { return DatePart(c, &CivilDate::day); }

// The time of day of a serial in whole seconds, rounded to the nearest second as the host shows it: a time a
// hair before midnight is the next midnight, 0:00:00.
Operand TimePart(Call& c, long divisor, long modulus) {
    auto serial = SerialArgument(c, 0);
    if (!serial) return Value(ErrorValue::Num);
    double fraction = *serial - std::floor(*serial);
    long seconds = static_cast<long>(std::llround(fraction * kSecondsPerDay)) % static_cast<long>(kSecondsPerDay);
    return Value(static_cast<double>(seconds / divisor % modulus));
}

Operand Hour(Call& c) { return TimePart(c, 3600, 24); }
Operand Minute(Call& c) { return TimePart(c, 60, 60); }
Operand Second(Call& c) { return TimePart(c, 1, 60); }

// WEEKDAY(serial, [type]): 1 counts Sunday 1 to Saturday 7, 2 Monday 1 to Sunday 7, 3 Monday 0 to Sunday 6, and
// 11 to 17 count from Monday to Sunday as day 1. Other types are #NUM!.
Operand WeekdayOf(Call& c) {
    auto serial = SerialArgument(c, 0);
    if (!serial) return Value(ErrorValue::Num);
    long type = c.Count() > 1 && !c.Missing(1) ? Whole(c.Number(1)) : 1;
    int sunday_based = Weekday(*serial);  // 0 Sunday .. 6 Saturday
    long first;                           // the day of the week counted as the first, 0 for Sunday
    long base = 1;                        // the number the first day gets
    if (type == 1) {
        first = 0;
    } else if (type == 2) {
        first = 1;
    } else if (type == 3) {
        first = 1;
        base = 0;
    } else if (type >= 11 && type <= 17) {
        first = (type - 10) % 7;
    } else {
        return Value(ErrorValue::Num);
    }
    return Value(static_cast<double>((sunday_based - first + 7) % 7 + base));
}

// TIME(hour, minute, second) with the arguments truncated; each may run over (25 hours is 1:00) or be negative
// as long as the whole stays at or after 0:00. An argument past 32767, or a negative whole, is #NUM!. Only the
// time of day is kept.
Operand Time(Call& c) {
    double parts[3];
    for (size_t i = 0; i < 3; ++i) {
        parts[i] = std::trunc(c.Number(i));
        if (parts[i] > 32767) return Value(ErrorValue::Num);
    }
    double seconds = parts[0] * 3600 + parts[1] * 60 + parts[2];
    if (seconds < 0) return Value(ErrorValue::Num);
    return Value(std::fmod(seconds, kSecondsPerDay) / kSecondsPerDay);
}

Operand Date(Call& c) {
    auto serial = DateSerial(c.Number(0), c.Number(1), c.Number(2));
    if (!serial) return Value(ErrorValue::Num);
    return Value(*serial);
}

Operand Today(Call&) { return Value(std::floor(NowSerial())); }
Operand Now(Call&) { return Value(NowSerial()); }

}  // namespace

const std::vector<FunctionSpec>& DateFunctions() {
    static const std::vector<FunctionSpec> specs = {
        {"DATE", 3, 3, "N", false, Date},
        {"TODAY", 0, 0, "", true, Today},
        {"NOW", 0, 0, "", true, Now},
        {"TIME", 3, 3, "N", false, Time},
        {"YEAR", 1, 1, "N", false, Year},
        {"MONTH", 1, 1, "N", false, Month},
        {"DAY", 1, 1, "N", false, Day},
        {"HOUR", 1, 1, "N", false, Hour},
        {"MINUTE", 1, 1, "N", false, Minute},
        {"SECOND", 1, 1, "N", false, Second},
        {"WEEKDAY", 1, 2, "N", false, WeekdayOf},
    };
    return specs;
}

}  // namespace sim::formula
