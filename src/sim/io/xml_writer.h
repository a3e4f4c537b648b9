// A small, fast XML writer: appends to one string, escapes text and attribute values, closes empty elements
// as <name/>.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim::io {

class XmlWriter {
public:
    XmlWriter();  // starts with the XML declaration
    void Start(std::string_view name);
    void Attribute(std::string_view name, std::string_view value);
    void Attribute(std::string_view name, const char* value) { Attribute(name, std::string_view(value)); }
    void Attribute(std::string_view name, const std::string& value) { Attribute(name, std::string_view(value)); }
    void Attribute(std::string_view name, long long value);
    void Attribute(std::string_view name, long value) { Attribute(name, static_cast<long long>(value)); }
    void Attribute(std::string_view name, int value) { Attribute(name, static_cast<long long>(value)); }
    void Attribute(std::string_view name, double value);
    void Attribute(std::string_view name, bool value) { Attribute(name, std::string_view(value ? "1" : "0")); }
    void Text(std::string_view text);
    // Appends markup as it is (kept parts of a file); closes a pending start tag first.
    void Raw(std::string_view xml);
    void End();
    // Attributes of a part's root element: the namespaces this writer uses, then those of the original part
    // (given as attribute text, ' xmlns:x14ac="..." mc:Ignorable="x14ac"') that kept markup may need.
    void RootAttributes(std::initializer_list<std::pair<std::string_view, std::string_view>> own,
                        std::string_view kept);
    // <name>text</name>
    void Leaf(std::string_view name, std::string_view text);

    std::string Take();
    std::string& Buffer() { return out_; }

private:
    void CloseStartTag();
    std::string out_;
    std::vector<std::string_view> open_;
    bool pending_ = false;
};

// Shortest text that reads back as the same double ("0.1", "1E+300" style is not needed: "1e+300").
std::string NumberText(double value);
void AppendNumber(std::string& out, double value);
// WriteNumber (below) writes the same text at a place with room for kNumberRoom characters.
inline constexpr std::size_t kNumberRoom = 32;
void AppendEscapedText(std::string& out, std::string_view text);
void AppendEscapedAttribute(std::string& out, std::string_view text);

// Big markup (a sheet's cells, the shared strings) is appended through a cursor into a string's spare room: room
// for an item is made with one check, and its pieces are copied in without the size checks and moves of
// std::string's appends. Between Open and Close the string is sized to its capacity, the characters past the
// cursor being room.
class MarkupOut {
public:
    void Open(std::string& buffer) {
        s_ = &buffer;
        std::size_t used = buffer.size();
        buffer.resize(std::max(buffer.capacity(), used + 4096));
        Point(used);
    }
    // Room for n more characters at the cursor; what is written there counts from Commit on.
    char* Room(std::size_t n) {
        if (static_cast<std::size_t>(end_ - cursor_) < n) Grow(n);
        return cursor_;
    }
    void Commit(char* end) { cursor_ = end; }
    void Append(std::string_view text) {
        char* p = Room(text.size());
        std::memcpy(p, text.data(), text.size());
        Commit(p + text.size());
    }
    std::size_t Size() const { return static_cast<std::size_t>(cursor_ - begin_); }
    std::string_view Text() const { return {begin_, Size()}; }
    void Clear() { cursor_ = begin_; }
    void Close() { s_->resize(Size()); }

private:
    void Point(std::size_t used) {
        begin_ = s_->data();
        cursor_ = begin_ + used;
        end_ = begin_ + s_->size();
    }
    [[gnu::noinline]] void Grow(std::size_t n) {
        std::size_t used = Size();
        s_->resize(std::max(s_->size() * 2, used + n));
        Point(used);
    }
    std::string* s_ = nullptr;
    char* begin_ = nullptr;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
};

inline constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                      "8081828384858687888990919293949596979899";

inline constexpr std::uint64_t kPowersOf10[] = {1ull,
                                                10ull,
                                                100ull,
                                                1000ull,
                                                10000ull,
                                                100000ull,
                                                1000000ull,
                                                10000000ull,
                                                100000000ull,
                                                1000000000ull,
                                                10000000000ull,
                                                100000000000ull,
                                                1000000000000ull,
                                                10000000000000ull,
                                                100000000000000ull,
                                                1000000000000000ull,
                                                10000000000000000ull,
                                                100000000000000000ull,
                                                1000000000000000000ull,
                                                10000000000000000000ull};

// The decimal digits of v at `at`, which has room for 20; returns their end. The same text as std::to_chars,
// made two digits at a time from the end once the count of digits is known: from the count of bits times
// log10(2) (1233 / 4096), t is that count or one less, and one comparison with 10^t tells which.
inline char* WriteDecimal(char* at, std::uint64_t v) {
    if (v < 10) {
        *at = static_cast<char>('0' + v);
        return at + 1;
    }
    std::size_t t = (static_cast<std::size_t>(std::bit_width(v)) * 1233) >> 12;
    char* end = at + t + (v >= kPowersOf10[t]);
    char* p = end;
    for (; v >= 100; v /= 100) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * (v % 100), 2);
    }
    if (v >= 10)
        std::memcpy(p - 2, kDigitPairs + 2 * v, 2);
    else
        p[-1] = static_cast<char>('0' + v);
    return end;
}

// The same for a signed value (room for 21).
inline char* WriteInteger(char* at, long long v) {
    if (v >= 0) return WriteDecimal(at, static_cast<std::uint64_t>(v));
    *at = '-';
    return WriteDecimal(at + 1, 0 - static_cast<std::uint64_t>(v));
}

// The text of AppendNumber at `at`, which has room for kNumberRoom characters; returns its end.
// A whole number below 1e15 is written as an integer; below that bound the conversion is exact, so comparing it
// back tells whole numbers (as value == floor(value) would, without a call). Other numbers: WriteFraction.
char* WriteFraction(char* at, double value);
inline char* WriteNumber(char* at, double value) {
    if (std::fabs(value) < 1e15 && static_cast<double>(static_cast<long long>(value)) == value)
        return WriteInteger(at, static_cast<long long>(value));
    return WriteFraction(at, value);
}

// Copies a literal's characters (without its terminating zero) to `at`; returns their end.
template <std::size_t N> char* PutLiteral(char* at, const char (&text)[N]) {
    std::memcpy(at, text, N - 1);
    return at + N - 1;
}

}  // namespace sim::io
