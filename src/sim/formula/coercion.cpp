#include "sim/formula/coercion.h"

#include <cmath>
#include <cstdlib>

#include "host/text.h"

namespace sim::formula {

std::optional<double> ToNumber(const host::Value& v) {
    if (v.IsNumber()) return v.Number();
    if (v.IsEmpty()) return 0.0;
    if (v.IsLogical()) return v.Logical() ? 1.0 : 0.0;
    if (v.IsText()) return ParseNumberText(v.Text());
    return std::nullopt;
}

std::string ToText(const host::Value& v) { return v.ToDisplayText(); }

std::optional<bool> TextToLogical(const host::Value& v) {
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

int CompareNumbers(double a, double b) {
    if (NumbersEqual(a, b)) return 0;
    return a < b ? -1 : 1;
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

int CompareLogicals(bool a, bool b) {
    if (a == b) return 0;
    return a ? 1 : -1;
}

// Values of different types, or an empty side.
int CompareMixed(const host::Value& a_in, const host::Value& b_in) {
    if (a_in.IsEmpty() && b_in.IsEmpty()) return 0;
    // Only an empty side is replaced; the other is compared where it lies (no copy of a text per comparison).
    host::Value a_empty, b_empty;
    if (a_in.IsEmpty()) a_empty = EmptyLike(b_in);
    if (b_in.IsEmpty()) b_empty = EmptyLike(a_in);
    const host::Value& a = a_in.IsEmpty() ? a_empty : a_in;
    const host::Value& b = b_in.IsEmpty() ? b_empty : b_in;
    int ra = TypeRank(a), rb = TypeRank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (a.IsNumber()) return CompareNumbers(a.Number(), b.Number());
    if (a.IsText()) return CompareTexts(a.Text(), b.Text());
    return CompareLogicals(a.Logical(), b.Logical());
}

}  // namespace

int CompareValues(const host::Value& a, const host::Value& b) {
    // Two values of one type (what nearly every comparison of cells meets) need no type ranks or stand-ins.
    if (a.IsNumber() && b.IsNumber()) return CompareNumbers(a.Number(), b.Number());
    if (a.IsText() && b.IsText()) return CompareTexts(a.Text(), b.Text());
    if (a.IsLogical() && b.IsLogical()) return CompareLogicals(a.Logical(), b.Logical());
    return CompareMixed(a, b);
}

host::Value Compare(const host::Value& a, const host::Value& b, Op op) {
    if (a.IsError()) return a;
    if (b.IsError()) return b;
    int c = CompareValues(a, b);
    switch (op) {
    case Op::Equal:
        return c == 0;
    case Op::NotEqual:
        return c != 0;
    case Op::Less:
        return c < 0;
    case Op::LessEqual:
        return c <= 0;
    case Op::Greater:
        return c > 0;
    case Op::GreaterEqual:
        return c >= 0;
    default:
        return host::ErrorValue::Value;
    }
}

host::Value Arithmetic(const host::Value& a, const host::Value& b, Op op) {
    if (a.IsError()) return a;
    if (op == Op::Concat) {
        if (b.IsError()) return b;
        if (a.IsText() && b.IsText()) {
            std::string joined;
            joined.reserve(a.Text().size() + b.Text().size());
            joined += a.Text();
            joined += b.Text();
            return joined;
        }
        return ToText(a) + ToText(b);
    }
    // Operands are read left to right: "abc"+#N/A is #VALUE!, #N/A+"abc" is #N/A.
    auto x = ToNumber(a);
    if (!x) return host::ErrorValue::Value;
    if (b.IsError()) return b;
    auto y = ToNumber(b);
    if (!y) return host::ErrorValue::Value;
    double r;
    switch (op) {
    case Op::Add:
        r = *x + *y;
        break;
    case Op::Subtract:
        r = *x - *y;
        break;
    case Op::Multiply:
        r = *x * *y;
        break;
    case Op::Divide:
        if (*y == 0) return host::ErrorValue::Div0;
        r = *x / *y;
        break;
    case Op::Power:
        if (*x == 0 && *y == 0) return host::ErrorValue::Num;
        if (*x == 0 && *y < 0) return host::ErrorValue::Div0;
        r = std::pow(*x, *y);
        break;
    default:
        return host::ErrorValue::Value;
    }
    if (!std::isfinite(r)) return host::ErrorValue::Num;
    return r;
}

}  // namespace sim::formula
