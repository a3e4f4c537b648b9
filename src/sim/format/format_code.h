// A number format code read into sections of tokens (see number_format.h for the language).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim::format {

enum class CodeToken : std::uint8_t {
    Literal,          // text shown as it is
    Digit,            // 0 # ? (text holds which)
    Point,            // the decimal point
    Comma,            // thousands separator, or a scaling by 1,000 after the last digit
    Percent,          // shows "%" and multiplies by 100
    Exponent,         // E+ E- e+ e-: plus_sign says "+", upper says "E"
    Slash,            // the bar of a fraction
    At,               // the text itself
    General,          // the General format
    Year,             // count: y yy (two digits) or yyy yyyy (four)
    Month,            // count: m mm mmm mmmm mmmmm
    Minute,           // count: m mm
    Day,              // count: d dd ddd dddd
    Hour,             // count: h hh
    Second,           // count: s ss
    SecondFraction,   // count: digits of a second shown after "."
    AmPm,             // text holds the marker as written: AM/PM am/pm A/P a/p 午前/午後
    ElapsedHours,     // [h] [hh]: count is the width
    ElapsedMinutes,   // [m] [mm]
    ElapsedSeconds,   // [s] [ss]
    WeekdayJapanese,  // aaa (月) aaaa (月曜日)
    Era,              // g (H) gg (平) ggg (平成)
    EraYear,          // e ee
};

struct FormatToken {
    CodeToken kind;
    std::string text;  // Literal: its text; Digit: "0", "#" or "?"; AmPm: the marker as written
    int count = 1;
    bool plus_sign = false;  // Exponent
    bool upper = true;       // Exponent
};

struct Condition {
    enum class Op : std::uint8_t { Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };
    Op op;
    double value;
    bool Holds(double x) const;
};

struct FormatSection {
    enum class Kind : std::uint8_t { Number, Date, Text, General, Literal };
    Kind kind = Kind::Literal;
    std::vector<FormatToken> tokens;
    std::optional<Condition> condition;
};

struct FormatCode {
    std::vector<FormatSection> sections;  // at least one
};

// The code read (and kept for the next call with the same text).
std::shared_ptr<const FormatCode> ReadFormatCode(std::string_view code);

}  // namespace sim::format
