// Dates as the host counts them: days since 1899-12-31 in the 1900 date system, which (as the host does for
// compatibility) counts a 29 February 1900 that never was, so serial 60 is that day and 61 is 1 March 1900.
// Serial 0 is "1900-01-00"; the last day is 9999-12-31, serial 2958465.
#pragma once

#include <optional>

namespace sim::formula {

struct CivilDate {
    long year;
    long month;
    long day;
};

constexpr double kLastSerial = 2958465;  // 9999-12-31

// DATE(year, month, day) with the arguments truncated: years 0 to 1899 are added to 1900; months and days
// outside their range roll over (February 1900 has 29 days). nullopt (#NUM!) for a year below 0 or from 10000,
// or a date outside serials 0 to kLastSerial.
std::optional<double> DateSerial(double year, double month, double day);
// The calendar date of a serial's whole part; the serial must lie in 0 to kLastSerial (others are clamped).
CivilDate SerialToDate(double serial);
// Day of the week of a serial's whole part, 0 for Sunday, as the host counts it (serial 1 is a Sunday).
int Weekday(double serial);
// The current local date and time as a serial (TODAY is its whole part).
double NowSerial();

}  // namespace sim::formula
