// Text as the host counts it: UTF-8 strings measured and cut in UTF-16 units, compared without regard to case.
#pragma once

#include <string>
#include <string_view>

namespace host::text {

// Number of UTF-16 units of a UTF-8 text ("⇔V(内_" is 5; a character outside the BMP counts 2).
long Length(std::string_view s);
// The first n units (n <= 0 gives ""); a cut never splits a character: a surrogate pair that does not fit is dropped.
std::string Left(std::string_view s, long n);
std::string Right(std::string_view s, long n);
// Mid(s, start, length) with 1-based start; length < 0 means to the end.
std::string Mid(std::string_view s, long start, long length = -1);
// 1-based position of what in s at or after start, 0 when absent (InStr); case-sensitive unless told.
long InStr(std::string_view s, std::string_view what, long start = 1, bool ignore_case = false);
// Last position (InStrRev); 0 when absent.
long InStrRev(std::string_view s, std::string_view what);

// Upper-casing as the host compares names: ASCII, Latin-1, Greek, Cyrillic and full-width Latin letters.
std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Equal when only the case of ASCII letters differs: how keywords written into formulas are matched.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);
// <0, 0, >0 as the host orders texts without regard to case.
int CompareIgnoreCase(std::string_view a, std::string_view b);

// Texts are UTF-8. Decoding is strict: a malformed sequence (a stray continuation byte, a missing one, an
// overlong form, a surrogate, a code point above U+10FFFF) stands for one U+FFFD and swallows no valid byte.
std::u16string ToUtf16(std::string_view s);
std::string FromUtf16(std::u16string_view s);
bool IsValidUtf8(std::string_view s);
// The byte offset of the first malformed sequence; -1 when the text is valid.
long FirstInvalidUtf8(std::string_view s);
// The text with every malformed sequence replaced by U+FFFD.
std::string ToValidUtf8(std::string_view s);

// Decimal text of an integer as the host's Str/CStr writes it, without blanks.
std::string IntegerText(long long n);

}  // namespace host::text
