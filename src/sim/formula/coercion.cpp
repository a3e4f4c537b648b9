#include "sim/formula/coercion.h"

#include <cmath>
#include <cstdlib>

#include "host/text.h"
#include "sim/formula/date_serial.h"

namespace sim::formula {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "2024/3/5" or "2024-03-05": a date the host reads from text.
std::optional<double> ParseDateText(std::string_view s) {
    long parts[3];
    size_t i = 0;
    char sep = 0;
    for (int p = 0; p < 3; ++p) {
        size_t start = i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        if (i == start || i - start > 4) return std::nullopt;
        parts[p] = std::atol(std::string(s.substr(start, i - start)).c_str());
        if (p < 2) {
            if (i >= s.size() || (s[i] != '/' && s[i] != '-')) return std::nullopt;
            if (sep && s[i] != sep) return std::nullopt;
            sep = s[i++];
        }
    }
    if (i != s.size() || parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31) return std::nullopt;
    return DateSerial(parts[0], parts[1], parts[2]);
}

}  // namespace

std::optional<double> ParseNumberText(std::string_view text) {
    std::string_view s = Trim(text);
    if (s.empty()) return std::nullopt;
    bool percent = false;
    if (s.back() == '%') {
        percent = true;
        s = Trim(s.substr(0, s.size() - 1));
    }
    std::string clean;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean += s[i++];
    size_t digits_start = clean.size();
    bool grouped = false;
    while (i < s.size() && (IsDigit(s[i]) || s[i] == ',')) {
        if (s[i] == ',') {
            // A thousands separator needs three digits after it.
            if (clean.size() == digits_start) return std::nullopt;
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
    bool has_digit = false;
    for (char c : clean) has_digit |= IsDigit(c);
    if (!has_digit) return std::nullopt;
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
    if (i != s.size()) {
        if (percent) return std::nullopt;
        return ParseDateText(s);
    }
    double v = std::strtod(clean.c_str(), nullptr);
    if (!std::isfinite(v)) return std::nullopt;
    return percent ? v / 100 : v;
}

std::optional<double> ToNumber(const host::Value& v) {
    if (v.IsNumber()) return v.Number();
    if (v.IsEmpty()) return 0.0;
    if (v.IsLogical()) return v.Logical() ? 1.0 : 0.0;
    if (v.IsText()) return ParseNumberText(v.Text());
    return std::nullopt;
}

std::string ToText(const host::Value& v) { return v.ToDisplayText(); }

std::optional<bool> ToLogical(const host::Value& v) {
    if (v.IsLogical()) return v.Logical();
    if (v.IsNumber()) return v.Number() != 0;
    if (v.IsEmpty()) return false;
    if (v.IsText()) {
        if (host::text::EqualsIgnoreCase(v.Text(), "TRUE")) return true;
        if (host::text::EqualsIgnoreCase(v.Text(), "FALSE")) return false;
    }
    return std::nullopt;
}

bool NumbersEqual(double a, double b) {
    if (a == b) return true;
    double scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= scale * 1e-15;
}

namespace {

// Texts compared without regard to case; ASCII texts (most keys and codes) without converting to UTF-16.
int CompareTexts(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 0x80 || y >= 0x80) return host::text::CompareIgnoreCase(a, b);
        if (x >= 'a' && x <= 'z') x -= 32;
        if (y >= 'a' && y <= 'z') y -= 32;
        if (x != y) return x < y ? -1 : 1;
    }
    for (size_t i = n; i < a.size(); ++i)
        if (static_cast<unsigned char>(a[i]) >= 0x80) return host::text::CompareIgnoreCase(a, b);
    for (size_t i = n; i < b.size(); ++i)
        if (static_cast<unsigned char>(b[i]) >= 0x80) return host::text::CompareIgnoreCase(a, b);
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

int TypeRank(const host::Value& v) {
    if (v.IsNumber()) return 0;
    if (v.IsText()) return 1;
    return 2;  // logical
}

// The value an empty side stands for when compared with `other`.
host::Value EmptyLike(const host::Value& other) {
    if (other.IsText()) return std::string();
    if (other.IsLogical()) return false;
    return 0.0;
}

}  // namespace

int CompareValues(const host::Value& a_in, const host::Value& b_in) {
    if (a_in.IsEmpty() && b_in.IsEmpty()) return 0;
    const host::Value a = a_in.IsEmpty() ? EmptyLike(b_in) : a_in;
    const host::Value b = b_in.IsEmpty() ? EmptyLike(a_in) : b_in;
    int ra = TypeRank(a), rb = TypeRank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (a.IsNumber()) {
        if (NumbersEqual(a.Number(), b.Number())) return 0;
        return a.Number() < b.Number() ? -1 : 1;
    }
    if (a.IsText()) return CompareTexts(a.Text(), b.Text());
    if (a.Logical() == b.Logical()) return 0;
    return a.Logical() ? 1 : -1;
}

host::Value Compare(const host::Value& a, const host::Value& b, Op op) {
    if (a.IsError()) return a;
    if (b.IsError()) return b;
    int c = CompareValues(a, b);
    switch (op) {
    case Op::Equal: return c == 0;
    case Op::NotEqual: return c != 0;
    case Op::Less: return c < 0;
    case Op::LessEqual: return c <= 0;
    case Op::Greater: return c > 0;
    case Op::GreaterEqual: return c >= 0;
    default: return host::ErrorValue::Value;
    }
}

host::Value Arithmetic(const host::Value& a, const host::Value& b, Op op) {
    if (a.IsError()) return a;
    if (b.IsError()) return b;
    if (op == Op::Concat) {
        if (a.IsText() && b.IsText()) {
            std::string joined;
            joined.reserve(a.Text().size() + b.Text().size());
            joined += a.Text();
            joined += b.Text();
            return joined;
        }
        return ToText(a) + ToText(b);
    }
    auto x = ToNumber(a);
    auto y = ToNumber(b);
    if (!x || !y) return host::ErrorValue::Value;
    double r;
    switch (op) {
    case Op::Add: r = *x + *y; break;
    case Op::Subtract: r = *x - *y; break;
    case Op::Multiply: r = *x * *y; break;
    case Op::Divide:
        if (*y == 0) return host::ErrorValue::Div0;
        r = *x / *y;
        break;
    case Op::Power:
        if (*x == 0 && *y == 0) return host::ErrorValue::Num;
        if (*x == 0 && *y < 0) return host::ErrorValue::Div0;
        r = std::pow(*x, *y);
        break;
    default: return host::ErrorValue::Value;
    }
    if (!std::isfinite(r)) return host::ErrorValue::Num;
    return r;
}

}  // namespace sim::formula
