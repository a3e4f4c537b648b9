#include "sim/formula/number_format.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "host/text.h"
#include "sim/formula/date_serial.h"

namespace sim::formula {

namespace {

std::vector<std::string> Sections(std::string_view format) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '"') quoted = !quoted;
        if (c == '\\' && i + 1 < format.size()) {
            out.back() += format.substr(i, 2);
            ++i;
            continue;
        }
        if (c == ';' && !quoted) {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

// The literal text of a format piece: quotes removed, escapes resolved, colour and locale tags dropped.
std::string Literal(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') continue;
        if (c == '\\' && i + 1 < s.size()) {
            out += s[++i];
            continue;
        }
        if (c == '[') {
            size_t close = s.find(']', i);
            if (close != std::string_view::npos) {
                i = close;
                continue;
            }
        }
        if (c == '_' && i + 1 < s.size()) {
            out += ' ';
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

bool IsDateFormat(std::string_view s) {
    bool quoted = false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
        if (s[i] == '"') quoted = !quoted;
        if (quoted) continue;
        if (s[i] == '\\') {
            ++i;
            continue;
        }
        if (c == 'y' || c == 'd' || c == 'h' || c == 's' || c == 'm') return true;
    }
    return false;
}

const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                         "July",    "August",   "September", "October", "November", "December"};
const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string Pad(long v, size_t width) {
    std::string s = std::to_string(v);
    while (s.size() < width) s.insert(s.begin(), '0');
    return s;
}

std::string FormatDate(double serial, std::string_view s) {
    CivilDate d = SerialToDate(serial);
    double frac = serial - std::floor(serial);
    long secs = std::lround(frac * 86400);
    long hour = secs / 3600 % 24, minute = secs / 60 % 60, second = secs % 60;
    long weekday = Weekday(serial);
    std::string out;
    bool after_hour = false;
    for (size_t i = 0; i < s.size();) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
        size_t run = 1;
        while (i + run < s.size() && std::tolower(static_cast<unsigned char>(s[i + run])) == c) ++run;
        if (s[i] == '"') {
            size_t close = s.find('"', i + 1);
            if (close == std::string_view::npos) close = s.size();
            out += s.substr(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        if (s[i] == '\\' && i + 1 < s.size()) {
            out += s[i + 1];
            i += 2;
            continue;
        }
        switch (c) {
        case 'y': out += run <= 2 ? Pad(d.year % 100, 2) : Pad(d.year, 4); break;
        case 'm': {
            // m after an hour or before seconds means minutes.
            size_t k = i + run;
            while (k < s.size() && !std::isalpha(static_cast<unsigned char>(s[k]))) ++k;
            bool minutes = run <= 2 && (after_hour || (k < s.size() && std::tolower(static_cast<unsigned char>(s[k])) == 's'));
            if (minutes)
                out += Pad(minute, run);
            else if (run <= 2)
                out += Pad(d.month, run);
            else if (run == 3)
                out += std::string(kMonths[d.month - 1]).substr(0, 3);
            else
                out += kMonths[d.month - 1];
            break;
        }
        case 'd':
            if (run <= 2)
                out += Pad(d.day, run);
            else if (run == 3)
                out += std::string(kDays[weekday]).substr(0, 3);
            else
                out += kDays[weekday];
            break;
        case 'h':
            out += Pad(hour, std::min<size_t>(run, 2));
            after_hour = true;
            i += run;
            continue;
        case 's': out += Pad(second, std::min<size_t>(run, 2)); break;
        default: out += std::string(s.substr(i, run)); break;
        }
        if (c != 'h' && std::isalpha(static_cast<unsigned char>(c))) after_hour = false;
        i += run;
    }
    return out;
}

std::string FormatNumberSection(double v, std::string_view s) {
    // The placeholders run from the first 0 # ? to the last; what lies around them is literal.
    size_t first = s.find_first_of("0#?"), last = s.find_last_of("0#?");
    if (first == std::string_view::npos) return Literal(s);
    std::string_view body = s.substr(first, last - first + 1);
    size_t dot = body.find('.');
    std::string_view int_part = body.substr(0, dot);
    std::string_view frac_part = dot == std::string_view::npos ? std::string_view() : body.substr(dot + 1);
    bool grouping = int_part.find(',') != std::string_view::npos;
    int percent = 0;
    for (char c : s) percent += c == '%';
    for (int k = 0; k < percent; ++k) v *= 100;
    size_t min_int = 0, decimals = 0, min_decimals = 0;
    for (char c : int_part) min_int += c == '0';
    for (char c : frac_part) {
        if (c == '0' || c == '#' || c == '?') ++decimals;
        if (c == '0') min_decimals = decimals;
    }
    char buf[400];
    // Round half away from zero on the shown digits.
    double scale = std::pow(10.0, static_cast<double>(decimals));
    double rounded = std::round(std::fabs(v) * scale * (1 + 1e-15)) / scale;
    std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(decimals), rounded);
    std::string digits = buf;
    std::string ip = digits.substr(0, digits.find('.'));
    std::string fp = decimals ? digits.substr(digits.find('.') + 1) : "";
    while (fp.size() > min_decimals && fp.back() == '0') fp.pop_back();
    if (ip == "0" && min_int == 0) ip.clear();
    while (ip.size() < min_int) ip.insert(ip.begin(), '0');
    if (grouping && ip.size() > 3) {
        std::string g;
        for (size_t k = 0; k < ip.size(); ++k) {
            if (k > 0 && (ip.size() - k) % 3 == 0) g += ',';
            g += ip[k];
        }
        ip = g;
    }
    std::string number = ip;
    if (decimals) number += "." + fp;  // "0.##" shows 1 as "1." as the host does
    std::string sign = v < 0 && rounded != 0 ? "-" : "";
    return Literal(s.substr(0, first)) + sign + number + Literal(s.substr(last + 1));
}

}  // namespace

std::optional<std::string> FormatValue(const host::Value& value, std::string_view format) {
    std::vector<std::string> sections = Sections(format);
    if (value.IsText() || value.IsLogical() || value.IsError() || value.IsEmpty()) {
        if (value.IsText() && sections.size() >= 4) {
            std::string s = Literal(sections[3]);
            size_t at = s.find('@');
            return at == std::string::npos ? s : s.replace(at, 1, value.Text());
        }
        if (value.IsEmpty()) return FormatValue(0.0, format);
        return value.ToDisplayText();
    }
    double v = value.Number();
    std::string section = sections[0];
    bool negative_section = false;
    if (v < 0 && sections.size() >= 2) {
        section = sections[1];
        negative_section = true;
    } else if (v == 0 && sections.size() >= 3) {
        section = sections[2];
    }
    std::string upper = host::text::ToUpper(section);
    if (upper.empty() || upper == "GENERAL" || section == "G/標準") return host::FormatGeneralNumber(v);
    if (section == "@") return host::FormatGeneralNumber(v);
    if (IsDateFormat(section)) {
        if (v < 0 || v >= kLastSerial + 1) return std::nullopt;
        return FormatDate(v, section);
    }
    std::string out = FormatNumberSection(negative_section ? std::fabs(v) : v, section);
    return out;
}

}  // namespace sim::formula
