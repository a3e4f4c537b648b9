// Numbers as decimal digits, the way the host holds them for display and rounding: 15 significant digits, so
// 2.675 rounds to 2.68 and 999999999999999 stays what it is.
#pragma once

#include <string>

namespace sim::format {

struct Decimal {
    bool negative = false;
    std::string digits;  // significant digits, no leading or trailing zeros; empty for zero
    int point = 0;       // the decimal point stands after this many digits (may be negative or past the end)

    bool IsZero() const { return digits.empty(); }
    // The digits before the point ("0" for none) and the first `count` digits after it, padded with zeros.
    std::string Integer() const;
    std::string Fraction(int count) const;
};

// A finite number with at most `significant` significant digits (1 to 17).
Decimal ToDecimal(double x, int significant = 15);
enum class Rounding {
    HalfAwayFromZero,  // ROUND and the display
    AwayFromZero,      // ROUNDUP
    TowardZero,        // ROUNDDOWN
};
// Rounds to `decimals` places after the point; a negative count rounds to tens, hundreds...
void RoundTo(Decimal& d, int decimals, Rounding rounding = Rounding::HalfAwayFromZero);
double ToDouble(const Decimal& d);

}  // namespace sim::format
