// The host's rules for turning values into numbers, texts and logicals, and for comparing them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/value.h"
#include "sim/formula/formula.h"

namespace sim::formula {

// A number as arithmetic takes it: logicals are 1 and 0, an empty cell 0, a text only when it reads as a
// number. nullopt means #VALUE!. Errors must be handled before.
std::optional<double> ToNumber(const host::Value& v);
// A text read as a number as the Japanese-locale host reads it (number_text.cpp): blanks around it, full-width
// digits and signs, a sign, "(5)" for -5, a currency sign ($, ¥), thousands separators, a decimal point, an
// exponent, a percent sign; a whole number and a fraction ("1 1/2"); dates ("2024/3/5", "24/3/5", "3/5" of this
// year, "2024/3", "2024年3月5日", "令和6年3月5日", "R6.3.5") and times ("12:30", "1:30 PM", "午後1時30分",
// "90:00"), also together ("2024/3/5 12:30"). nullopt for anything else.
std::optional<double> ParseNumberText(std::string_view text);
// A text as & and text functions take it: numbers in the General format, "TRUE"/"FALSE", "" for empty.
std::string ToText(const host::Value& v);
// A logical as IF and NOT take it: numbers are true unless 0, texts only "TRUE"/"FALSE" (any case). Inline
// for logicals and numbers: OR and AND ask for every value they read.
std::optional<bool> TextToLogical(const host::Value& v);  // an empty value or a text; nullopt for the rest
inline std::optional<bool> ToLogical(const host::Value& v) {
    if (v.IsLogical()) return v.Logical();
    if (v.IsNumber()) return v.Number() != 0;
    return TextToLogical(v);
}

// Ordering of two non-error values as the comparison operators see it: an empty side takes the other side's
// type (0, "" or FALSE), texts compare without regard to case, and different types order number < text <
// logical (so a number never equals a text, and a logical never equals a number).
int CompareValues(const host::Value& a, const host::Value& b);
// The result of a comparison operator: the first error of a and b, or the logical.
host::Value Compare(const host::Value& a, const host::Value& b, Op op);
// Arithmetic and & on two values, with the host's error passing and coercion.
host::Value Arithmetic(const host::Value& a, const host::Value& b, Op op);

// Numbers equal within the 15 significant digits the host works with (0.1+0.2 equals 0.3).
bool NumbersEqual(double a, double b);

}  // namespace sim::formula
