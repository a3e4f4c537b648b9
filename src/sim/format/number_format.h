// Number formats as the Japanese-locale host applies them: what a cell displays (Range.Text) and what TEXT gives,
// from one formatter, so the two never disagree.
//
// A format has up to four sections separated by ";": positive;negative;zero;text. A section may start with a
// colour ("[Red]", "[赤]", "[Color12]") and a condition ("[>=100]"); with conditions the first two sections
// take the values that meet them and the next section the rest. Sections hold:
//   numbers    0 # ? . , % E+ E- (scientific), ? / ? and ? / 8 (fractions), "General" / "G/標準"
//   dates      y yy yyyy, m mm mmm mmmm mmmmm, d dd ddd dddd, aaa aaaa (曜日), g gg ggg e ee (Japanese eras)
//   times      h hh, m mm (minutes after h or before s), s ss, .0 .00 .000, AM/PM A/P 午前/午後,
//              [h] [mm] [ss] (elapsed time)
//   text       @ (the text itself)
//   literals   "quoted", \x, _x (a blank the width of x), *x (a fill, shown as nothing), [$¥-411] (a currency
//              symbol), and characters that mean nothing else ("円", "-", " ")
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/value.h"

namespace sim::format {

// TEXT(value, format): the value formatted, or nullopt (#VALUE!) when the format cannot show the number (a date
// or time outside the calendar, a negative time). A text that reads as a number is formatted as that number.
std::optional<std::string> FormatForText(const host::Value& value, std::string_view format);

// What a cell with this format displays: the text of FormatForText, hashes ("########") where the format cannot
// show the number. Texts and logicals that the format has no text section for show as they are; errors always.
std::string DisplayText(const host::Value& value, std::string_view format);

// A number in the General format as a cell shows it: at most 11 characters besides the sign, in scientific
// notation when that shows more of the number ("0.333333333", "1.23457E+11", "1.234E-09").
std::string GeneralText(double number);

}  // namespace sim::format
