#include "sim/format/number_format.h"

#include <algorithm>
#include <cmath>

#include "sim/format/date_format.h"
#include "sim/format/decimal.h"
#include "sim/format/format_code.h"
#include "sim/formula/coercion.h"

namespace sim::format {

namespace {

using Kind = FormatSection::Kind;

bool IsDigitToken(const FormatToken& t) { return t.kind == CodeToken::Digit; }

// Where a run of placeholders gets its characters: a digit, or for no digit "0" a zero, "?" a blank and "#"
// nothing.
std::string Padding(const std::string& placeholder) {
    if (placeholder == "0") return "0";
    if (placeholder == "?") return " ";
    return "";
}

// The integer part into its placeholders and literals, from the right: each placeholder takes one digit, the
// leftmost takes all that remain; with grouping a "," goes between every three digits.
std::string FillInteger(const std::vector<const FormatToken*>& tokens, const std::string& digits, bool grouping) {
    size_t placeholders = 0;
    for (const FormatToken* t : tokens) placeholders += IsDigitToken(*t);
    std::string out;              // built backwards
    size_t next = digits.size();  // digits[0, next) are still to place
    size_t shown = 0;             // digits (and padding zeros) written so far
    size_t seen = 0;
    auto put_digit = [&](char d) {
        if (grouping && shown > 0 && shown % 3 == 0) out += ',';
        out += d;
        ++shown;
    };
    for (size_t k = tokens.size(); k-- > 0;) {
        const FormatToken& t = *tokens[k];
        if (t.kind == CodeToken::Literal) {
            std::string rev(t.text.rbegin(), t.text.rend());
            out += rev;
            continue;
        }
        if (t.kind == CodeToken::Percent) {
            out += '%';
            continue;
        }
        if (!IsDigitToken(t)) continue;
        ++seen;
        if (seen == placeholders) {  // the leftmost takes the rest
            if (next == 0) {
                std::string pad = Padding(t.text);
                if (pad == "0")
                    put_digit('0');
                else
                    out += pad;
            }
            while (next > 0) put_digit(digits[--next]);
        } else if (next > 0) {
            put_digit(digits[--next]);
        } else {
            std::string pad = Padding(t.text);
            if (pad == "0")
                put_digit('0');
            else
                out += pad;
        }
    }
    return std::string(out.rbegin(), out.rend());
}

// The digits after the point into their placeholders: "0" always shows, "#" and "?" drop (or blank) the trailing
// zeros.
std::string FillFraction(const std::vector<const FormatToken*>& tokens, const std::string& digits) {
    size_t last_significant = 0;  // number of digits up to the last that is not 0
    for (size_t k = 0; k < digits.size(); ++k)
        if (digits[k] != '0') last_significant = k + 1;
    std::string out;
    size_t at = 0;
    for (const FormatToken* t : tokens) {
        if (t->kind == CodeToken::Literal) {
            out += t->text;
        } else if (t->kind == CodeToken::Percent) {
            out += '%';
        } else if (IsDigitToken(*t)) {
            char d = at < digits.size() ? digits[at] : '0';
            if (at < last_significant || t->text == "0")
                out += d;
            else if (t->text == "?")
                out += ' ';
            ++at;
        }
    }
    return out;
}

struct NumberLayout {
    std::vector<const FormatToken*> integer, fraction, exponent, after;  // `after`: literals after the number
    bool point = false;
    const FormatToken* e = nullptr;
    bool grouping = false;
    int scale_thousands = 0;
    int percent = 0;
};

NumberLayout Lay(const FormatSection& section) {
    NumberLayout l;
    const auto& tokens = section.tokens;
    size_t last_digit = 0;
    bool any_digit = false;
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (IsDigitToken(tokens[k])) last_digit = k, any_digit = true;
        if (tokens[k].kind == CodeToken::Percent) ++l.percent;
    }
    // Commas: between digits of the integer part they group; right after the last digit they scale.
    int part = 0;  // 0 integer, 1 fraction, 2 exponent
    for (size_t k = 0; k < tokens.size(); ++k) {
        const FormatToken& t = tokens[k];
        if (t.kind == CodeToken::Point && part == 0) {
            l.point = true;
            part = 1;
            continue;
        }
        if (t.kind == CodeToken::Exponent && part < 2 && !l.e) {
            l.e = &t;
            part = 2;
            continue;
        }
        if (t.kind == CodeToken::Comma) {
            bool digit_before = false, digit_after = false;
            for (size_t j = 0; j < k; ++j) digit_before |= IsDigitToken(tokens[j]);
            for (size_t j = k + 1;
                 j < tokens.size() && tokens[j].kind != CodeToken::Point && tokens[j].kind != CodeToken::Exponent; ++j)
                digit_after |= IsDigitToken(tokens[j]);
            if (digit_before && digit_after && part == 0)
                l.grouping = true;
            else if (digit_before && !digit_after && part < 2)
                ++l.scale_thousands;
            continue;
        }
        if (any_digit && k > last_digit && part < 2 && t.kind != CodeToken::Digit) {
            l.after.push_back(&t);
            continue;
        }
        (part == 0 ? l.integer : part == 1 ? l.fraction : l.exponent).push_back(&t);
    }
    return l;
}

size_t CountDigits(const std::vector<const FormatToken*>& tokens) {
    size_t n = 0;
    for (const FormatToken* t : tokens) n += IsDigitToken(*t);
    return n;
}

std::string Literals(const std::vector<const FormatToken*>& tokens) {
    std::string out;
    for (const FormatToken* t : tokens) out += t->kind == CodeToken::Percent ? "%" : t->text;
    return out;
}

// Integer and fraction digits of a non-negative number rounded to `decimals` places.
std::pair<std::string, std::string> Digits(const Decimal& rounded, size_t decimals) {
    std::string integer = rounded.Integer();
    if (integer == "0") integer.clear();
    return {integer, rounded.Fraction(static_cast<int>(decimals))};
}

std::string Positional(double x, const NumberLayout& l) {
    size_t decimals = CountDigits(l.fraction);
    Decimal d = ToDecimal(x);
    RoundTo(d, static_cast<int>(decimals));
    auto [integer, fraction] = Digits(d, decimals);
    std::string out = FillInteger(l.integer, integer, l.grouping);
    if (l.point) out += "." + FillFraction(l.fraction, fraction);
    return out + Literals(l.after);
}

std::string Scientific(double x, const NumberLayout& l) {
    size_t int_places = std::max<size_t>(CountDigits(l.integer), 1);
    size_t decimals = CountDigits(l.fraction);
    bool engineering = false;
    for (const FormatToken* t : l.integer)
        if (IsDigitToken(*t)) {
            engineering = t->text == "#" && int_places > 1;
            break;
        }
    Decimal d = ToDecimal(x);
    int exponent = 0;
    Decimal mantissa;
    if (!d.IsZero()) {
        int e10 = d.point - 1;
        auto place = [&](int e) {
            exponent = e;
            mantissa = d;
            mantissa.point -= e;
            RoundTo(mantissa, static_cast<int>(decimals));
        };
        int step = static_cast<int>(int_places);
        int e = engineering ? static_cast<int>(std::floor(static_cast<double>(e10) / step)) * step : e10 - (step - 1);
        place(e);
        // Rounding may carry into one more integer digit (9.99 -> 10.0).
        if (!mantissa.IsZero() && mantissa.point > step) place(e + (engineering ? step : 1));
    }
    auto [integer, fraction] = Digits(mantissa, decimals);
    std::string out = FillInteger(l.integer, integer, l.grouping);
    if (l.point) out += "." + FillFraction(l.fraction, fraction);
    out += l.e->upper ? "E" : "e";
    if (exponent < 0)
        out += "-";
    else if (l.e->plus_sign)
        out += "+";
    std::string digits = std::to_string(std::abs(exponent));
    size_t min_digits = 0;
    for (const FormatToken* t : l.exponent)
        if (IsDigitToken(*t) && t->text == "0") ++min_digits;
    while (digits.size() < min_digits) digits.insert(digits.begin(), '0');
    std::string literals;
    for (const FormatToken* t : l.exponent)
        if (!IsDigitToken(*t)) literals += t->kind == CodeToken::Percent ? "%" : t->text;
    return out + digits + literals + Literals(l.after);
}

// The best fraction n/d for x in [0, 1) with d at most `max_denominator`: the smallest d with the least error.
std::pair<long, long> BestFraction(double x, long max_denominator) {
    long best_n = 0, best_d = 1;
    double best_error = x;
    for (long d = 1; d <= max_denominator; ++d) {
        long n = std::lround(x * static_cast<double>(d));
        double error = std::fabs(x - static_cast<double>(n) / static_cast<double>(d));
        if (error < best_error - 1e-12) {
            best_error = error;
            best_n = n;
            best_d = d;
        }
    }
    return {best_n, best_d};
}

std::string Pad(const std::string& digits, const std::vector<const FormatToken*>& places, bool left) {
    size_t width = CountDigits(places);
    std::string s = digits;
    bool blank = !places.empty() && places.front()->text == "?";
    bool zero = !places.empty() && places.front()->text == "0";
    while (s.size() < width && (left ? (blank || zero) : blank)) {
        if (left)
            s.insert(s.begin(), zero ? '0' : ' ');
        else
            s += ' ';
    }
    return s;
}

// "# ?/?", "?/8", "# ??/100": an optional whole part, then numerator / denominator.
std::string Fraction(double x, const FormatSection& section) {
    const auto& tokens = section.tokens;
    size_t slash = 0;
    while (slash < tokens.size() && tokens[slash].kind != CodeToken::Slash) ++slash;
    // The numerator is the run of placeholders right before the bar; placeholders before it (with something
    // between) are the whole part.
    size_t num_start = slash;
    while (num_start > 0 && IsDigitToken(tokens[num_start - 1])) --num_start;
    std::vector<const FormatToken*> whole, numerator_places, denominator;
    for (size_t k = 0; k < num_start; ++k) whole.push_back(&tokens[k]);
    for (size_t k = num_start; k < slash; ++k) numerator_places.push_back(&tokens[k]);
    // The denominator: placeholders, or a fixed number written out ("?/8", "?/100": "1" is a literal, "0" a
    // placeholder that here is a digit).
    std::string fixed, after;
    size_t k = slash + 1;
    if (k < tokens.size() && tokens[k].kind == CodeToken::Literal && !tokens[k].text.empty() &&
        tokens[k].text[0] >= '1' && tokens[k].text[0] <= '9' && tokens[k].text.size() < 10) {
        const std::string& t = tokens[k].text;
        size_t n = 0;
        while (n < t.size() && t[n] >= '0' && t[n] <= '9') ++n;
        fixed = t.substr(0, n);
        if (n < t.size()) {
            after = t.substr(n);
            ++k;
        } else {
            for (++k; k < tokens.size() && IsDigitToken(tokens[k]) && tokens[k].text == "0"; ++k) fixed += '0';
        }
    } else {
        while (k < tokens.size() && IsDigitToken(tokens[k])) denominator.push_back(&tokens[k++]);
    }
    for (; k < tokens.size(); ++k) after += tokens[k].kind == CodeToken::Percent ? "%" : tokens[k].text;

    bool has_whole = CountDigits(whole) > 0;
    double integer = std::floor(x);
    double rest = x - integer;
    long n = 0, d = 1;
    if (fixed.size() > 9 || fixed == "0") fixed.clear();  // not a denominator: too long to be one
    if (integer >= 1e15) {
        rest = 0;  // no digits left for a fraction
    } else if (!fixed.empty()) {
        d = std::atol(fixed.c_str());
        n = std::lround(rest * static_cast<double>(d));
    } else {
        long max_d = 1;
        for (size_t i = 0; i < std::min<size_t>(CountDigits(denominator), 5); ++i) max_d *= 10;
        auto best = BestFraction(rest, max_d - 1);
        n = best.first;
        d = best.second;
    }
    if (n == d) {  // rounds up to the next whole number
        integer += 1;
        n = 0;
    }
    // Without a whole part the fraction takes it in: 1.25 in "?/?" is 5/4.
    double numerator = has_whole ? static_cast<double>(n) : integer * static_cast<double>(d) + static_cast<double>(n);
    if (!has_whole) integer = 0;
    std::string whole_digits = integer >= 1 ? ToDecimal(integer).Integer() : "";
    std::string out;
    if (has_whole) {
        if (whole_digits.empty() && n == 0) whole_digits = "0";
        out = FillInteger(whole, whole_digits, false);
    }
    if (has_whole && n == 0) {
        // No fraction: blanks as wide as it would be.
        size_t width = CountDigits(numerator_places) + 1 + (fixed.empty() ? CountDigits(denominator) : fixed.size());
        return out + std::string(width, ' ') + after;
    }
    std::string numerator_digits = numerator >= 1 ? ToDecimal(numerator).Integer() : "0";
    out += Pad(numerator_digits, numerator_places, true) + "/" +
           (fixed.empty() ? Pad(std::to_string(d), denominator, false) : fixed);
    return out + after;
}

bool IsFraction(const FormatSection& section) {
    for (size_t k = 0; k < section.tokens.size(); ++k)
        if (section.tokens[k].kind == CodeToken::Slash && k > 0 && IsDigitToken(section.tokens[k - 1])) return true;
    return false;
}

// A non-negative number through a number section.
std::string NumberText(double x, const FormatSection& section) {
    NumberLayout l = Lay(section);
    for (int k = 0; k < l.percent; ++k) x *= 100;
    for (int k = 0; k < l.scale_thousands; ++k) x /= 1000;
    if (IsFraction(section)) return Fraction(x, section);
    if (l.e) return Scientific(x, l);
    return Positional(x, l);
}

std::string LiteralText(const FormatSection& section, const std::string& text = {}) {
    std::string out;
    for (const FormatToken& t : section.tokens) {
        if (t.kind == CodeToken::Literal)
            out += t.text;
        else if (t.kind == CodeToken::At)
            out += text;
        else if (t.kind == CodeToken::Percent)
            out += "%";
    }
    return out;
}

std::string GeneralSection(double x, const FormatSection& section) {
    std::string out;
    for (const FormatToken& t : section.tokens) {
        if (t.kind == CodeToken::Literal)
            out += t.text;
        else if (t.kind == CodeToken::General)
            out += GeneralText(x);
        else if (t.kind == CodeToken::Percent)
            out += "%";
    }
    return out;
}

// The sections that format numbers (the text section is the fourth, or a section holding @).
std::vector<const FormatSection*> NumberSections(const FormatCode& code) {
    std::vector<const FormatSection*> out;
    for (size_t k = 0; k < code.sections.size() && k < 3; ++k) {
        if (code.sections[k].kind == Kind::Text) break;
        out.push_back(&code.sections[k]);
    }
    return out;
}

const FormatSection* TextSection(const FormatCode& code) {
    if (code.sections.size() >= 4) return &code.sections[3];
    for (const FormatSection& s : code.sections)
        if (s.kind == Kind::Text) return &s;
    return nullptr;
}

struct Choice {
    const FormatSection* section = nullptr;
    bool show_sign = false;  // the section shows the number without its sign; a "-" goes in front
};

Choice ChooseSection(double v, const std::vector<const FormatSection*>& sections) {
    size_t n = sections.size();
    bool conditional = false;
    for (const FormatSection* s : sections) conditional |= s->condition.has_value();
    if (!conditional) {
        if (v < 0 && n >= 2) return {sections[1], false};
        if (v == 0 && n >= 3) return {sections[2], false};
        return {sections[0], v < 0};
    }
    // With conditions: the first section whose condition holds; a section without one takes the rest.
    for (size_t k = 0; k < n; ++k) {
        const FormatSection* s = sections[k];
        if (s->condition && !s->condition->Holds(v)) continue;
        // A condition that only negative numbers meet shows them without their sign.
        bool negative_only = s->condition && v < 0 && s->condition->value <= 0 &&
                             (s->condition->op == Condition::Op::Less || s->condition->op == Condition::Op::LessEqual);
        return {s, v < 0 && !negative_only};
    }
    return {};
}

// `for_text`: what a format without number sections ("@") makes of a number: TEXT gives it as text, with 15
// digits; a cell shows it in the General format.
std::optional<std::string> FormatNumber(double v, const FormatCode& code, bool for_text) {
    if (!std::isfinite(v)) return std::nullopt;
    auto sections = NumberSections(code);
    if (sections.empty()) return for_text ? host::FormatGeneralNumber(v) : GeneralText(v);
    Choice c = ChooseSection(v, sections);
    if (!c.section) return std::nullopt;
    double x = std::fabs(v);
    std::optional<std::string> body;
    switch (c.section->kind) {
    case Kind::Number:
        body = NumberText(x, *c.section);
        break;
    case Kind::Date:
        body = c.show_sign ? std::nullopt : DateText(x, *c.section);
        break;
    case Kind::General:
        body = GeneralSection(x, *c.section);
        break;
    case Kind::Literal:
        body = LiteralText(*c.section);
        break;
    case Kind::Text:
        body = GeneralText(x);
        break;  // not reached: text sections are not number sections
    }
    if (!body) return std::nullopt;
    return c.show_sign ? "-" + *body : *body;
}

}  // namespace

std::string GeneralText(double number) {
    if (number == 0 || !std::isfinite(number)) return "0";
    std::string sign = number < 0 ? "-" : "";
    double a = std::fabs(number);
    constexpr int kWidth = 11;
    Decimal d = ToDecimal(a);
    auto significant = [](std::string s) {
        s = s.substr(0, s.find('E'));  // the mantissa
        size_t first = s.find_first_of("123456789");
        if (first == std::string::npos) return size_t{0};
        size_t last = s.find_last_of("123456789");
        size_t n = 0;
        for (size_t k = first; k <= last; ++k) n += s[k] >= '0' && s[k] <= '9';
        return n;
    };
    // Fixed notation within the width.
    std::string fixed;
    int int_digits = std::max(d.point, 1);
    if (int_digits <= kWidth) {
        Decimal r = d;
        int decimals = std::max(kWidth - int_digits - 1, 0);
        RoundTo(r, decimals);
        std::string integer = r.Integer();
        std::string fraction = r.Fraction(decimals);
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        fixed = fraction.empty() ? integer : integer + "." + fraction;
        if (static_cast<int>(integer.size()) > kWidth) fixed.clear();  // rounding carried past the width
    }
    // Scientific notation: d.ddddE+xx within the width.
    auto scientific = [&] {
        int exponent = d.point - 1;
        std::string e = std::to_string(std::abs(exponent));
        if (e.size() < 2) e.insert(e.begin(), '0');
        e = std::string("E") + (exponent < 0 ? "-" : "+") + e;
        int decimals = std::max(kWidth - static_cast<int>(e.size()) - 2, 0);
        Decimal m = d;
        m.point = 1;
        RoundTo(m, decimals);
        if (m.point > 1) {  // 9.999995 -> 10.00000
            m.point = 1;
            exponent += 1;
            e = std::to_string(std::abs(exponent));
            if (e.size() < 2) e.insert(e.begin(), '0');
            e = std::string("E") + (exponent < 0 ? "-" : "+") + e;
        }
        std::string fraction = m.Fraction(decimals);
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        return m.Integer() + (fraction.empty() ? "" : "." + fraction) + e;
    };
    if (fixed.empty()) return sign + scientific();
    if (a < 1) {
        std::string sci = scientific();
        if (significant(sci) > significant(fixed)) return sign + sci;
    }
    return sign + fixed;
}

std::optional<std::string> FormatForText(const host::Value& value, std::string_view format) {
    if (format.empty()) return std::string();
    auto code = ReadFormatCode(format);
    if (value.IsText()) {
        if (auto n = formula::ParseNumberText(value.Text())) return FormatNumber(*n, *code, true);
        const FormatSection* text = TextSection(*code);
        return text ? LiteralText(*text, value.Text()) : value.Text();
    }
    if (value.IsEmpty()) return FormatNumber(0.0, *code, true);
    if (value.IsNumber()) return FormatNumber(value.Number(), *code, true);
    return value.ToDisplayText();
}

std::string DisplayText(const host::Value& value, std::string_view format) {
    if (value.IsEmpty()) return {};
    if (value.IsNumber()) {
        if (format.empty()) return GeneralText(value.Number());
        auto text = FormatNumber(value.Number(), *ReadFormatCode(format), false);
        return text ? *text : std::string("########");
    }
    if (value.IsText() && !format.empty()) {
        const FormatSection* text = TextSection(*ReadFormatCode(format));
        if (text) return LiteralText(*text, value.Text());
    }
    return value.ToDisplayText();
}

}  // namespace sim::format
