#include "host/text.h"

#include <algorithm>

namespace host::text {

namespace {

// Decodes the UTF-8 sequence at s[i] strictly: continuation bytes checked, no overlong forms, no surrogates,
// nothing above U+10FFFF. A malformed sequence yields U+FFFD and consumes only its longest valid-looking
// start (at least one byte), so "\xC3A" is U+FFFD followed by "A", as decoders that follow Unicode do.
struct Decoded {
    char32_t cp;
    size_t length;
    bool valid;
};

Decoded DecodeAt(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return {c, 1, true};
    size_t need;
    char32_t cp;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2;
        cp = c & 0x0F;
        if (c == 0xE0) low = 0xA0;   // no overlong forms
        if (c == 0xED) high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        cp = c & 0x07;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return {0xFFFD, 1, false};
    }
    for (size_t k = 1; k <= need; ++k) {
        if (i + k >= s.size()) return {0xFFFD, k, false};
        const unsigned char d = byte(i + k);
        const bool fits = k == 1 ? (d >= low && d <= high) : (d >= 0x80 && d <= 0xBF);
        if (!fits) return {0xFFFD, k, false};
        cp = (cp << 6) | (d & 0x3F);
    }
    return {cp, need + 1, true};
}

}  // namespace

bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        Decoded d = DecodeAt(s, i);
        if (!d.valid) return false;
        i += d.length;
    }
    return true;
}

long FirstInvalidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        Decoded d = DecodeAt(s, i);
        if (!d.valid) return static_cast<long>(i);
        i += d.length;
    }
    return -1;
}

std::string ToValidUtf8(std::string_view s) {
    if (IsValidUtf8(s)) return std::string(s);
    return FromUtf16(ToUtf16(s));
}

std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        Decoded d = DecodeAt(s, i);
        char32_t cp = d.cp;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += d.length;
    }
    return out;
}

std::string FromUtf16(std::u16string_view s) {
    std::string out;
    out.reserve(s.size() * 3);
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;  // a lone surrogate cannot be written as UTF-8
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

long Length(std::string_view s) {
    long n = 0;
    for (size_t i = 0; i < s.size();) {
        Decoded d = DecodeAt(s, i);
        n += d.cp >= 0x10000 ? 2 : 1;
        i += d.length;
    }
    return n;
}

namespace {

// Cuts a UTF-16 text to [from, from+count) without splitting a surrogate pair.
std::string Cut(std::string_view s, long from, long count) {
    std::u16string u = ToUtf16(s);
    long size = static_cast<long>(u.size());
    if (from < 0) from = 0;
    if (from >= size || count <= 0) return {};
    long end = std::min(size, from + count);
    if (from > 0 && u[from] >= 0xDC00 && u[from] < 0xE000) ++from;
    if (end < size && end > from && u[end - 1] >= 0xD800 && u[end - 1] < 0xDC00) --end;
    if (end <= from) return {};
    return FromUtf16(std::u16string_view(u).substr(from, end - from));
}

char16_t UpperUnit(char16_t c) {
    if (c >= u'a' && c <= u'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;     // Latin-1
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;  // Greek
    if (c >= 0x430 && c <= 0x44F) return c - 32;                // Cyrillic
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 32;  // full-width Latin
    return c;
}

char16_t LowerUnit(char16_t c) {
    if (c >= u'A' && c <= u'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;
    return c;
}

}  // namespace

std::string Left(std::string_view s, long n) { return Cut(s, 0, n); }

std::string Right(std::string_view s, long n) {
    long len = Length(s);
    if (n >= len) return std::string(s);
    return Cut(s, len - n, n);
}

std::string Mid(std::string_view s, long start, long length) {
    if (start < 1) start = 1;
    return Cut(s, start - 1, length < 0 ? 0x7FFFFFFF : length);
}

long InStr(std::string_view s, std::string_view what, long start, bool ignore_case) {
    std::u16string hay = ToUtf16(ignore_case ? ToUpper(s) : std::string(s));
    std::u16string needle = ToUtf16(ignore_case ? ToUpper(what) : std::string(what));
    if (start < 1) start = 1;
    if (static_cast<size_t>(start - 1) > hay.size()) return 0;
    size_t pos = hay.find(needle, static_cast<size_t>(start - 1));
    return pos == std::u16string::npos ? 0 : static_cast<long>(pos) + 1;
}

long InStrRev(std::string_view s, std::string_view what) {
    std::u16string hay = ToUtf16(s);
    std::u16string needle = ToUtf16(what);
    size_t pos = hay.rfind(needle);
    return pos == std::u16string::npos ? 0 : static_cast<long>(pos) + 1;
}

std::string ToUpper(std::string_view s) {
    std::u16string u = ToUtf16(s);
    for (auto& c : u) c = UpperUnit(c);
    return FromUtf16(u);
}

std::string ToLower(std::string_view s) {
    std::u16string u = ToUtf16(s);
    for (auto& c : u) c = LowerUnit(c);
    return FromUtf16(u);
}

int CompareIgnoreCase(std::string_view a, std::string_view b) {
    // Names are mostly met as they were written, and mostly in ASCII: neither needs decoding.
    if (a == b) return 0;
    auto ascii = [](std::string_view s) {
        for (char c : s)
            if (static_cast<unsigned char>(c) >= 0x80) return false;
        return true;
    };
    if (ascii(a) && ascii(b)) {
        size_t m = std::min(a.size(), b.size());
        for (size_t i = 0; i < m; ++i) {
            char16_t x = UpperUnit(static_cast<unsigned char>(a[i])), y = UpperUnit(static_cast<unsigned char>(b[i]));
            if (x != y) return x < y ? -1 : 1;
        }
        if (a.size() == b.size()) return 0;
        return a.size() < b.size() ? -1 : 1;
    }
    std::u16string ua = ToUtf16(a), ub = ToUtf16(b);
    size_t n = std::min(ua.size(), ub.size());
    for (size_t i = 0; i < n; ++i) {
        char16_t x = UpperUnit(ua[i]), y = UpperUnit(ub[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (ua.size() == ub.size()) return 0;
    return ua.size() < ub.size() ? -1 : 1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return CompareIgnoreCase(a, b) == 0; }

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::string IntegerText(long long n) { return std::to_string(n); }

}  // namespace host::text
