// Text read as a number the way the Japanese-locale host reads it (VALUE, arithmetic, criteria, TEXT).
#include <cmath>
#include <cstdlib>
#include <string>

#include "sim/formula/coercion.h"
#include "sim/formula/date_serial.h"

namespace sim::formula {

namespace {

const std::string kYen = "\xC2\xA5";  // ¥

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Full-width forms (０-９, ＋, －, ．, ，, ％, （, ）, ／, ：, letters) become their ASCII twins, the ideographic
// blank a blank and the full-width yen sign "¥".
std::string Normalize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0xEF && i + 2 < text.size()) {
            unsigned cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                          (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            if (cp >= 0xFF01 && cp <= 0xFF5E) {
                out += static_cast<char>(cp - 0xFF01 + 0x21);
                i += 3;
                continue;
            }
            if (cp == 0xFFE5) {
                out += kYen;
                i += 3;
                continue;
            }
        }
        if (c == 0xE3 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            static_cast<unsigned char>(text[i + 2]) == 0x80) {
            out += ' ';
            i += 3;
            continue;
        }
        out += text[i++];
    }
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool Eat(std::string_view& s, std::string_view prefix) {
    if (s.substr(0, prefix.size()) != prefix) return false;
    s.remove_prefix(prefix.size());
    return true;
}

// Digits at the front of s (at most `max` of them); nullopt when there are none.
std::optional<long> Number(std::string_view& s, size_t max = 9) {
    size_t n = 0;
    while (n < s.size() && IsDigit(s[n])) ++n;
    if (n == 0 || n > max) return std::nullopt;
    long v = std::atol(std::string(s.substr(0, n)).c_str());
    s.remove_prefix(n);
    return v;
}

// "1,234.5", "-1.5E3", "(5)", "$1,000", "¥-3", "50%": a number with its sign, currency, grouping and percent.
std::optional<double> PlainNumber(std::string_view s) {
    bool negative = false;
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        negative = true;
        s = Trim(s.substr(1, s.size() - 2));
    }
    bool percent = false;
    if (!s.empty() && s.back() == '%') {
        percent = true;
        s = Trim(s.substr(0, s.size() - 1));
    }
    bool signed_ = false, currency = false;
    for (int k = 0; k < 2; ++k) {  // sign and currency, in either order
        if (!signed_ && !s.empty() && (s[0] == '+' || s[0] == '-')) {
            if (s[0] == '-') {
                if (negative) return std::nullopt;
                negative = true;
            }
            signed_ = true;
            s.remove_prefix(1);
        } else if (!currency && (Eat(s, "$") || Eat(s, kYen))) {
            currency = true;
        }
    }
    std::string clean;
    size_t i = 0;
    bool grouped = false;
    while (i < s.size() && (IsDigit(s[i]) || s[i] == ',')) {
        if (s[i] == ',') {
            // A thousands separator has digits before it and exactly three after it.
            if (clean.empty()) return std::nullopt;
            for (size_t k = 1; k <= 3; ++k)
                if (i + k >= s.size() || !IsDigit(s[i + k])) return std::nullopt;
            if (i + 4 < s.size() && IsDigit(s[i + 4])) return std::nullopt;
            grouped = true;
            ++i;
            continue;
        }
        clean += s[i++];
    }
    if (i < s.size() && s[i] == '.') {
        clean += s[i++];
        while (i < s.size() && IsDigit(s[i])) clean += s[i++];
    }
    if (clean.find_first_of("0123456789") == std::string::npos) return std::nullopt;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e') && !grouped) {
        std::string exp = "e";
        size_t k = i + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) exp += s[k++];
        size_t ds = k;
        while (k < s.size() && IsDigit(s[k])) exp += s[k++];
        if (k == ds) return std::nullopt;
        clean += exp;
        i = k;
    }
    if (i != s.size()) return std::nullopt;
    double v = std::strtod(clean.c_str(), nullptr);
    if (!std::isfinite(v)) return std::nullopt;
    if (percent) v /= 100;
    return negative ? -v : v;
}

// "1 1/2", "-2 3/4": a whole number, a blank and a fraction. ("1/2" alone is a date.)
std::optional<double> MixedFraction(std::string_view s) {
    bool negative = Eat(s, "-");
    if (!negative) Eat(s, "+");
    auto whole = Number(s);
    if (!whole || !Eat(s, " ")) return std::nullopt;
    s = Trim(s);
    auto num = Number(s);
    if (!num || !Eat(s, "/")) return std::nullopt;
    auto den = Number(s);
    if (!den || *den == 0 || !s.empty()) return std::nullopt;
    double v = static_cast<double>(*whole) + static_cast<double>(*num) / static_cast<double>(*den);
    return negative ? -v : v;
}

long CurrentYear() { return SerialToDate(NowSerial()).year; }

// Two-digit years: 00-29 are 2000-2029, 30-99 are 1930-1999.
long FullYear(long year, size_t digits) {
    if (digits <= 2) return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

bool ValidDay(long year, long month, long day) {
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
    if (month == 2 && day == 29) return year == 1900 || (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0));
    return true;
}

std::optional<double> Serial(long year, long month, long day) {
    if (year < 1900 || year > 9999 || !ValidDay(year, month, day)) return std::nullopt;
    return DateSerial(static_cast<double>(year), static_cast<double>(month), static_cast<double>(day));
}

struct Era {
    const char* name;
    const char* letter;
    long first_year;
};
const Era kEras[] = {
    {"令和", "R", 2019}, {"平成", "H", 1989}, {"昭和", "S", 1926}, {"大正", "T", 1912}, {"明治", "M", 1868}};

// A year written with a Japanese era ("令和6", "R6", "平成元"): the Gregorian year, or nullopt.
std::optional<long> EraYear(std::string_view& s) {
    for (const Era& e : kEras) {
        std::string_view rest = s;
        bool named = Eat(rest, e.name);
        if (!named && !rest.empty() && (rest[0] == e.letter[0] || rest[0] == e.letter[0] + 32))
            rest.remove_prefix(1);
        else if (!named)
            continue;
        std::optional<long> year;
        if (Eat(rest, "元"))
            year = 1;
        else
            year = Number(rest, 2);
        if (!year || *year < 1) return std::nullopt;
        s = rest;
        return e.first_year + *year - 1;
    }
    return std::nullopt;
}

// The date part: "2024/3/5", "2024-3-5", "24/3/5", "2024/3", "3/5" (this year), "2024年3月5日", "3月5日",
// "2024年3月", "令和6年3月5日", "R6.3.5", "H31/4/30".
std::optional<double> DatePart(std::string_view s) {
    std::string_view rest = s;
    if (auto era = EraYear(rest)) {
        if (Eat(rest, "年")) {
            auto m = Number(rest, 2);
            if (!m || !Eat(rest, "月")) return std::nullopt;
            long d = 1;
            if (!rest.empty()) {
                auto day = Number(rest, 2);
                if (!day || !Eat(rest, "日") || !rest.empty()) return std::nullopt;
                d = *day;
            }
            return Serial(*era, *m, d);
        }
        char sep = rest.empty() ? 0 : rest[0];
        if (sep != '/' && sep != '-' && sep != '.') return std::nullopt;
        rest.remove_prefix(1);
        auto m = Number(rest, 2);
        if (!m || rest.empty() || rest[0] != sep) return std::nullopt;
        rest.remove_prefix(1);
        auto d = Number(rest, 2);
        if (!d || !rest.empty()) return std::nullopt;
        return Serial(*era, *m, *d);
    }
    rest = s;
    size_t first_digits = 0;
    while (first_digits < rest.size() && IsDigit(rest[first_digits])) ++first_digits;
    auto a = Number(rest, 4);
    if (!a) return std::nullopt;
    if (Eat(rest, "年")) {
        auto m = Number(rest, 2);
        if (!m || !Eat(rest, "月")) return std::nullopt;
        long d = 1;
        if (!rest.empty()) {
            auto day = Number(rest, 2);
            if (!day || !Eat(rest, "日") || !rest.empty()) return std::nullopt;
            d = *day;
        }
        return Serial(FullYear(*a, first_digits), *m, d);
    }
    if (Eat(rest, "月")) {
        auto d = Number(rest, 2);
        if (!d || !Eat(rest, "日") || !rest.empty()) return std::nullopt;
        return Serial(CurrentYear(), *a, *d);
    }
    char sep = rest.empty() ? 0 : rest[0];
    if (sep != '/' && sep != '-') return std::nullopt;
    rest.remove_prefix(1);
    size_t second_digits = 0;
    while (second_digits < rest.size() && IsDigit(rest[second_digits])) ++second_digits;
    auto b = Number(rest, 4);
    if (!b) return std::nullopt;
    if (rest.empty()) {
        // Two numbers: month and day of this year, else year and month.
        if (first_digits <= 2 && ValidDay(CurrentYear(), *a, *b)) return Serial(CurrentYear(), *a, *b);
        if (second_digits <= 2) return Serial(FullYear(*a, first_digits), *b, 1);
        return std::nullopt;
    }
    if (rest[0] != sep || first_digits == 3 || second_digits > 2) return std::nullopt;
    rest.remove_prefix(1);
    auto c = Number(rest, 2);
    if (!c || !rest.empty()) return std::nullopt;
    return Serial(FullYear(*a, first_digits), *b, *c);
}

// The time part as a fraction of a day: "12:30", "12:30:15.5", "1:30 PM", "午後1:30", "13時30分", "90:00".
std::optional<double> TimePart(std::string_view s) {
    int half = 0;  // 0 none, 1 morning, 2 afternoon
    if (Eat(s, "午前"))
        half = 1;
    else if (Eat(s, "午後"))
        half = 2;
    s = Trim(s);
    auto suffix = [&](std::string_view word, int value) {
        std::string_view t = s;
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        if (t.size() < word.size()) return false;
        std::string tail(t.substr(t.size() - word.size()));
        for (char& c : tail) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        if (tail != word) return false;
        s = Trim(t.substr(0, t.size() - word.size()));
        half = value;
        return true;
    };
    if (!half && !suffix("AM", 1) && !suffix("PM", 2) && !suffix("A", 1)) suffix("P", 2);
    double hours, minutes = 0, seconds = 0;
    auto h = Number(s, 4);
    if (!h) return std::nullopt;
    if (Eat(s, "時")) {
        if (!s.empty()) {
            auto m = Number(s, 2);
            if (!m || !Eat(s, "分") || *m > 59) return std::nullopt;
            minutes = static_cast<double>(*m);
            if (!s.empty()) {
                auto sec = Number(s, 2);
                if (!sec || !Eat(s, "秒") || *sec > 59) return std::nullopt;
                seconds = static_cast<double>(*sec);
            }
        }
    } else {
        if (!Eat(s, ":")) return std::nullopt;
        auto m = Number(s, 2);
        if (!m || *m > 59) return std::nullopt;
        minutes = static_cast<double>(*m);
        if (Eat(s, ":")) {
            size_t n = 0;
            while (n < s.size() && (IsDigit(s[n]) || s[n] == '.')) ++n;
            std::string sec(s.substr(0, n));
            if (sec.empty() || !IsDigit(sec[0]) || sec.find('.') > 2) return std::nullopt;
            seconds = std::strtod(sec.c_str(), nullptr);
            if (seconds >= 60) return std::nullopt;
            s.remove_prefix(n);
        }
    }
    if (!s.empty()) return std::nullopt;
    hours = static_cast<double>(*h);
    if (half) {
        if (hours > 12) return std::nullopt;
        if (hours == 12) hours = 0;
        if (half == 2) hours += 12;
    }
    return (hours * 3600 + minutes * 60 + seconds) / 86400;
}

std::optional<double> DateTime(std::string_view s) {
    if (auto d = DatePart(s)) return d;
    if (auto t = TimePart(s)) return t;
    size_t blank = s.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    auto d = DatePart(s.substr(0, blank));
    if (!d) return std::nullopt;
    auto t = TimePart(Trim(s.substr(blank + 1)));
    if (!t || *t >= 1) return std::nullopt;
    return *d + *t;
}

}  // namespace

std::optional<double> ParseNumberText(std::string_view text) {
    std::string normal = Normalize(text);
    std::string_view s = Trim(normal);
    if (s.empty()) return std::nullopt;
    if (auto v = PlainNumber(s)) return v;
    if (auto v = MixedFraction(s)) return v;
    return DateTime(s);
}

}  // namespace sim::formula
