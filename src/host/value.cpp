#include "host/value.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace host {

namespace {
constexpr std::string_view kErrorTexts[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};
}

std::string_view ErrorText(ErrorValue e) { return kErrorTexts[static_cast<int>(e)]; }

std::optional<ErrorValue> ParseErrorText(std::string_view text) {
    for (int i = 0; i < 7; ++i) {
        if (text.size() == kErrorTexts[i].size()) {
            bool same = true;
            for (size_t k = 0; k < text.size() && same; ++k)
                same = std::toupper(static_cast<unsigned char>(text[k])) == kErrorTexts[i][k];
            if (same) return static_cast<ErrorValue>(i);
        }
    }
    return std::nullopt;
}

std::string FormatGeneralNumber(double n) {
    if (n == 0) return "0";
    if (std::isnan(n) || std::isinf(n)) return "#NUM!";
    double a = std::fabs(n);
    char buf[64];
    if (a >= 1e-9 && a < 1e15) {
        // Up to 15 significant digits, trailing zeros removed.
        int digits_before = a >= 1 ? static_cast<int>(std::floor(std::log10(a))) + 1 : 0;
        int decimals = std::max(0, 15 - digits_before);
        if (a < 1) decimals = std::min(30, 15 - static_cast<int>(std::floor(std::log10(a))) - 1);
        std::snprintf(buf, sizeof buf, "%.*f", decimals, n);
        std::string s = buf;
        if (s.find('.') != std::string::npos) {
            while (!s.empty() && s.back() == '0') s.pop_back();
            if (!s.empty() && s.back() == '.') s.pop_back();
        }
        return s;
    }
    std::snprintf(buf, sizeof buf, "%.14E", n);
    std::string s = buf;  // d.ddddddddddddddE+xx
    auto e = s.find('E');
    std::string mant = s.substr(0, e), exp = s.substr(e + 1);
    if (mant.find('.') != std::string::npos) {
        while (mant.back() == '0') mant.pop_back();
        if (mant.back() == '.') mant.pop_back();
    }
    int ev = std::stoi(exp);
    char eb[16];
    std::snprintf(eb, sizeof eb, "E%c%02d", ev < 0 ? '-' : '+', std::abs(ev));
    return mant + eb;
}

std::string Value::ToDisplayText() const {
    if (IsEmpty()) return {};
    if (IsNumber()) return FormatGeneralNumber(Number());
    if (IsText()) return Text();
    if (IsLogical()) return Logical() ? "TRUE" : "FALSE";
    return std::string(ErrorText(Error()));
}

}  // namespace host
