#include "sim/format/decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sim::format {

namespace {

void Trim(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    if (d.digits.empty()) d = Decimal{};
}

}  // namespace

Decimal ToDecimal(double x, int significant) {
    Decimal d;
    if (!std::isfinite(x) || x == 0) return d;
    significant = std::clamp(significant, 1, 17);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(x));
    // d.dddde+XX
    std::string s = buf;
    size_t e = s.find('e');
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.') d.digits += s[i];
    d.point = std::atoi(s.c_str() + e + 1) + 1;
    d.negative = x < 0;
    Trim(d);
    return d;
}

void RoundTo(Decimal& d, int decimals, Rounding rounding) {
    if (d.IsZero()) return;
    long keep = static_cast<long>(d.point) + decimals;
    if (keep >= static_cast<long>(d.digits.size())) return;
    if (keep < 0) {
        // Every digit lies beyond the last place kept: only rounding away from zero leaves one unit of that place.
        bool negative = d.negative;
        d = Decimal{};
        if (rounding == Rounding::AwayFromZero) {
            d.negative = negative;
            d.digits = "1";
            d.point = 1 - decimals;
        }
        return;
    }
    bool up = rounding == Rounding::AwayFromZero ||
              (rounding == Rounding::HalfAwayFromZero && d.digits[static_cast<size_t>(keep)] >= '5');
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[i - 1];
        }
    }
    Trim(d);
}

double ToDouble(const Decimal& d) {
    if (d.IsZero()) return 0.0;
    std::string s = d.negative ? "-0." : "0.";
    s += d.digits;
    s += "e" + std::to_string(d.point);
    return std::strtod(s.c_str(), nullptr);
}

std::string Decimal::Integer() const {
    if (point <= 0 || digits.empty()) return "0";
    std::string s = digits.substr(0, std::min<size_t>(digits.size(), static_cast<size_t>(point)));
    if (static_cast<int>(s.size()) < point) s.append(static_cast<size_t>(point) - s.size(), '0');
    return s;
}

std::string Decimal::Fraction(int count) const {
    std::string s;
    s.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        long at = static_cast<long>(point) + i;  // index into digits of the i-th digit after the point
        s += at >= 0 && at < static_cast<long>(digits.size()) ? digits[static_cast<size_t>(at)] : '0';
    }
    return s;
}

}  // namespace sim::format
