#include "host/reference_text.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace host::reference {

namespace {

struct CodeRange {
    char32_t first;
    char32_t last;
};

constexpr CodeRange kNameChars[] = {
#include "host/name_chars.inc"
};

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool IsNameCodePoint(char32_t cp) {
    if (cp < 0x80) {
        char c = static_cast<char>(cp);
        return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == '.';
    }
    auto it = std::upper_bound(std::begin(kNameChars), std::end(kNameChars), cp,
                               [](char32_t v, const CodeRange& r) { return v < r.first; });
    if (it == std::begin(kNameChars)) return false;
    --it;
    return cp <= it->last;
}

// Next code point of a UTF-8 text, strictly decoded; false at the end or on a malformed sequence.
bool NextCodePoint(std::string_view s, size_t& i, char32_t& cp) {
    if (i >= s.size()) return false;
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    int extra;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        ++i;
        return true;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        return false;
    }
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
    return true;
}

std::string Upper(std::string_view s) {
    std::string up(s);
    for (char& c : up)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return up;
}

// "A1" ... "XFD1048576" (one to three letters then digits), and the R1C1 forms "R", "C", "R2", "C3", "R2C3".
bool ReadsAsReference(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsAsciiLetter(s[i])) ++i;
    size_t letters = i;
    while (i < s.size() && IsAsciiDigit(s[i])) ++i;
    if (i == s.size() && letters >= 1 && letters <= 3 && letters < s.size()) return true;
    std::string up = Upper(s);
    size_t k = 0;
    auto digits = [&] {
        while (k < up.size() && IsAsciiDigit(up[k])) ++k;
    };
    if (k < up.size() && up[k] == 'R') {
        ++k;
        digits();
        if (k == up.size()) return true;
    }
    if (k < up.size() && up[k] == 'C') {
        ++k;
        digits();
        return k == up.size();
    }
    return false;
}

bool BookNeedsQuotes(std::string_view book) {
    size_t i = 0;
    char32_t cp;
    while (i < book.size()) {
        if (!NextCodePoint(book, i, cp) || !IsNameCodePoint(cp)) return true;
    }
    return false;
}

std::string Quoted(std::string_view inner) {
    std::string s = "'";
    for (char ch : inner) {
        s += ch;
        if (ch == '\'') s += '\'';
    }
    return s + "'";
}

}  // namespace

void AppendColumnLetters(std::string& out, long column) {
    char letters[16];
    int n = 0;
    while (column > 0 && n < 16) {
        letters[n++] = static_cast<char>('A' + (column - 1) % 26);
        column = (column - 1) / 26;
    }
    while (n > 0) out += letters[--n];
}

std::string ColumnLetters(long column) {
    std::string s;
    AppendColumnLetters(s, column);
    return s;
}

long ColumnNumber(std::string_view letters) {
    if (letters.empty() || letters.size() > 3) return 0;
    long n = 0;
    for (char c : letters) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') return 0;
        n = n * 26 + (c - 'A' + 1);
    }
    return n;
}

bool NeedsQuotes(std::string_view sheet) {
    if (sheet.empty()) return true;
    if (IsAsciiDigit(sheet[0]) || sheet[0] == '.') return true;
    if (BookNeedsQuotes(sheet)) return true;
    std::string up = Upper(sheet);
    if (up == "TRUE" || up == "FALSE") return true;
    return ReadsAsReference(sheet);
}

std::string QuotedSheet(std::string_view sheet) { return NeedsQuotes(sheet) ? Quoted(sheet) : std::string(sheet); }

std::string SheetPrefix(std::string_view sheet, std::string_view book) {
    if (book.empty()) return QuotedSheet(sheet) + "!";
    std::string inner = "[" + std::string(book) + "]" + std::string(sheet);
    bool quote = NeedsQuotes(sheet) || BookNeedsQuotes(book);
    return (quote ? Quoted(inner) : inner) + "!";
}

std::string SheetRangePrefix(std::string_view first, std::string_view last, std::string_view book) {
    std::string inner =
        (book.empty() ? "" : "[" + std::string(book) + "]") + std::string(first) + ":" + std::string(last);
    bool quote = NeedsQuotes(first) || NeedsQuotes(last) || (!book.empty() && BookNeedsQuotes(book));
    return (quote ? Quoted(inner) : inner) + "!";
}

}  // namespace host::reference
