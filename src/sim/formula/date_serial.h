// Dates as the host counts them: days since 1899-12-31 in the 1900 date system, which (as the host does for
// compatibility) counts a 29 February 1900 that never was, so serial 60 is that day and 61 is 1 March 1900.
#pragma once

namespace sim::formula {

struct CivilDate {
    long year;
    long month;
    long day;
};

// DATE(year, month, day): years below 1900 are added to 1900; months and days outside their range roll over.
// A negative result means the date lies before the host's calendar (#NUM!).
double DateSerial(long year, long month, long day);
CivilDate SerialToDate(double serial);
// The current local date and time as a serial (TODAY is its whole part).
double NowSerial();

}  // namespace sim::formula
