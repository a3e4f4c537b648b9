#include "sim/format/date_format.h"

#include <cmath>

#include "sim/formula/date_serial.h"

namespace sim::format {

namespace {

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kDaysJapanese[] = {"日", "月", "火", "水", "木", "金", "土"};

// The Japanese eras the calendar covers, latest first: first day, letter, first character, name.
struct EraInfo {
    long year, month, day;
    const char* letter;
    const char* initial;
    const char* name;
};
const EraInfo kEras[] = {
    {2019, 5, 1, "R", "令", "令和"},  {1989, 1, 8, "H", "平", "平成"}, {1926, 12, 25, "S", "昭", "昭和"},
    {1912, 7, 30, "T", "大", "大正"}, {1868, 1, 1, "M", "明", "明治"},
};

const EraInfo& EraOf(const formula::CivilDate& d) {
    for (const EraInfo& e : kEras) {
        if (d.year > e.year || (d.year == e.year && (d.month > e.month || (d.month == e.month && d.day >= e.day))))
            return e;
    }
    return kEras[4];
}

std::string Pad(long long v, int width) {
    std::string s = std::to_string(v);
    while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
    return s;
}

}  // namespace

std::optional<std::string> DateText(double serial, const FormatSection& section) {
    if (!(serial >= 0) || serial >= formula::kLastSerial + 1) return std::nullopt;
    // Rounded to the finest unit shown: thousandths, hundredths or tenths of a second, or whole seconds.
    int places = 0;
    bool twelve_hours = false;
    for (const FormatToken& t : section.tokens) {
        if (t.kind == CodeToken::SecondFraction) places = std::max(places, t.count);
        if (t.kind == CodeToken::AmPm) twelve_hours = true;
    }
    long long unit = 1;
    for (int k = 0; k < places; ++k) unit *= 10;
    long long ticks = std::llround(serial * 86400.0 * static_cast<double>(unit));
    long long seconds = ticks / unit;
    long long fraction = ticks % unit;
    long long day = seconds / 86400;
    if (static_cast<double>(day) > formula::kLastSerial) return std::nullopt;
    long long of_day = seconds % 86400;
    long long hour = of_day / 3600, minute = of_day / 60 % 60, second = of_day % 60;
    formula::CivilDate date = formula::SerialToDate(static_cast<double>(day));
    int weekday = formula::Weekday(static_cast<double>(day));

    std::string out;
    for (const FormatToken& t : section.tokens) {
        switch (t.kind) {
        case CodeToken::Literal:
            out += t.text;
            break;
        case CodeToken::Year:
            out += t.count <= 2 ? Pad(date.year % 100, 2) : Pad(date.year, 4);
            break;
        case CodeToken::Month:
            if (t.count <= 2)
                out += Pad(date.month, t.count);
            else if (t.count == 3)
                out += std::string(kMonths[date.month - 1]).substr(0, 3);
            else if (t.count == 4)
                out += kMonths[date.month - 1];
            else
                out += kMonths[date.month - 1][0];
            break;
        case CodeToken::Day:
            if (t.count <= 2)
                out += Pad(date.day, t.count);
            else if (t.count == 3)
                out += std::string(kDays[weekday]).substr(0, 3);
            else
                out += kDays[weekday];
            break;
        case CodeToken::WeekdayJapanese:
            out += kDaysJapanese[weekday];
            if (t.count >= 4) out += "曜日";
            break;
        case CodeToken::Hour: {
            long long h = twelve_hours ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            out += Pad(h, std::min(t.count, 2));
            break;
        }
        case CodeToken::Minute:
            out += Pad(minute, std::min(t.count, 2));
            break;
        case CodeToken::Second:
            out += Pad(second, std::min(t.count, 2));
            break;
        case CodeToken::SecondFraction:
            out += "." + Pad(fraction, places).substr(0, static_cast<size_t>(t.count));
            break;
        case CodeToken::ElapsedHours:
            out += Pad(seconds / 3600, t.count);
            break;
        case CodeToken::ElapsedMinutes:
            out += Pad(seconds / 60, t.count);
            break;
        case CodeToken::ElapsedSeconds:
            out += Pad(seconds, t.count);
            break;
        case CodeToken::AmPm: {
            bool pm = hour >= 12;
            const std::string& m = t.text;
            if (m == "午前/午後")
                out += pm ? "午後" : "午前";
            else if (m.size() == 5)
                out += pm ? m.substr(3, 2) : m.substr(0, 2);  // AM/PM as written
            else
                out += pm ? m.substr(2, 1) : m.substr(0, 1);  // A/P
            break;
        }
        case CodeToken::Era: {
            const EraInfo& e = EraOf(date);
            out += t.count == 1 ? e.letter : t.count == 2 ? e.initial : e.name;
            break;
        }
        case CodeToken::EraYear:
            out += Pad(date.year - EraOf(date).year + 1, std::min(t.count, 2));
            break;
        default:
            break;
        }
    }
    return out;
}

}  // namespace sim::format
