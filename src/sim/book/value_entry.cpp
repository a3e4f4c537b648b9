#include "sim/book/value_entry.h"

#include <cctype>
#include <cstdlib>

#include "host/text.h"

namespace sim {

std::optional<double> ParseTypedNumber(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    if (t.empty()) return std::nullopt;
    bool percent = t.back() == '%';
    if (percent) t.remove_suffix(1);
    std::string plain;
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) plain += t[i++];
    size_t int_start = i;
    int digits_since_comma = -1;  // -1: no comma seen
    bool any_digit = false;
    for (; i < t.size() && (std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == ','); ++i) {
        if (t[i] == ',') {
            // thousands separators must split whole groups of three
            if (i == int_start || (digits_since_comma != -1 && digits_since_comma != 3)) return std::nullopt;
            digits_since_comma = 0;
            continue;
        }
        any_digit = true;
        plain += t[i];
        if (digits_since_comma != -1) ++digits_since_comma;
    }
    if (digits_since_comma != -1 && digits_since_comma != 3) return std::nullopt;
    if (i < t.size() && t[i] == '.') {
        plain += t[i++];
        for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) {
            any_digit = true;
            plain += t[i];
        }
    }
    if (!any_digit) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        plain += t[i++];
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) plain += t[i++];
        size_t exp_start = i;
        for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) plain += t[i];
        if (i == exp_start) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    double v = std::strtod(plain.c_str(), nullptr);
    return percent ? v / 100 : v;
}

namespace {

CellEntry ReadText(const std::string& s) {
    CellEntry e;
    if (!s.empty() && s[0] == '\'') {
        e.value = s.substr(1);
        e.text_prefix = true;
        return e;
    }
    if (!s.empty()) e.typed = s;
    if (s.size() > 1 && s[0] == '=') {
        e.formula = s;
        return e;
    }
    if (s.empty()) return e;
    if (auto n = ParseTypedNumber(s)) {
        e.value = *n;
    } else if (host::text::EqualsIgnoreCase(s, "TRUE") || host::text::EqualsIgnoreCase(s, "FALSE")) {
        e.value = host::text::EqualsIgnoreCase(s, "TRUE");
    } else if (auto err = host::ParseErrorText(s)) {
        e.value = *err;
    } else {
        e.value = s;
    }
    return e;
}

}  // namespace

CellEntry ReadValueEntry(const host::Value& v) {
    if (v.IsText()) return ReadText(v.Text());
    CellEntry e;
    e.value = v;
    return e;
}

CellEntry ReadFormulaEntry(const std::string& text) { return ReadText(text); }

}  // namespace sim
