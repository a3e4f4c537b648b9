// Text functions. Lengths and positions count UTF-16 units, as the host does.
#include <cmath>

#include "host/text.h"
#include "sim/format/number_format.h"
#include "sim/formula/call.h"
#include "sim/formula/coercion.h"
#include "sim/formula/criteria.h"
#include "sim/formula/functions.h"
#include "sim/formula/whole_number.h"

namespace sim::formula {

namespace {

using host::ErrorValue;
using host::Value;

Operand Left(Call& c) {
    long n = c.Count() > 1 && !c.Missing(1) ? Whole(c.Number(1)) : 1;
    if (n < 0) return Value(ErrorValue::Value);
    return Value(host::text::Left(c.Text(0), n));
}

Operand Right(Call& c) {
    long n = c.Count() > 1 && !c.Missing(1) ? Whole(c.Number(1)) : 1;
    if (n < 0) return Value(ErrorValue::Value);
    return Value(host::text::Right(c.Text(0), n));
}

Operand Mid(Call& c) {
    long start = Whole(c.Number(1)), n = Whole(c.Number(2));
    if (start < 1 || n < 0) return Value(ErrorValue::Value);
    return Value(host::text::Mid(c.Text(0), start, n));
}

Operand Len(Call& c) { return Value(static_cast<double>(host::text::Length(c.Text(0)))); }

// Removes blanks at both ends and leaves one blank between words.
Operand Trim(Call& c) {
    std::string out;
    bool pending = false;
    for (char ch : c.Text(0)) {
        if (ch == ' ') {
            pending = !out.empty();
            continue;
        }
        if (pending) out += ' ';
        pending = false;
        out += ch;
    }
    return Value(out);
}

// Replaces every occurrence of a text (case-sensitive), or only the given one; an empty old text changes nothing.
Operand Substitute(Call& c) {
    std::string text = c.Text(0);
    const std::string old_text = c.Text(1);
    const std::string new_text = c.Text(2);
    long instance = 0;
    if (c.Count() > 3 && !c.Missing(3)) {
        instance = Whole(c.Number(3));
        if (instance < 1) return Value(ErrorValue::Value);
    }
    if (old_text.empty()) return Value(text);
    std::string out;
    size_t done = 0;
    long seen = 0;
    for (size_t at = text.find(old_text); at != std::string::npos; at = text.find(old_text, at + old_text.size())) {
        if (instance != 0 && ++seen != instance) continue;
        out.append(text, done, at - done);
        out += new_text;
        done = at + old_text.size();
        if (instance != 0) break;
    }
    out.append(text, done, std::string::npos);
    return Value(out);
}

Operand Upper(Call& c) { return Value(host::text::ToUpper(c.Text(0))); }
Operand Lower(Call& c) { return Value(host::text::ToLower(c.Text(0))); }

Operand Concatenate(Call& c) {
    std::string out;
    for (size_t i = 0; i < c.Count(); ++i) out += c.Text(i);
    return Value(out);
}

Operand Text(Call& c) {
    auto text = format::FormatForText(c.Value(0), c.Text(1));
    if (!text) return Value(ErrorValue::Value);
    return Value(*text);
}

Operand ValueOf(Call& c) {
    const Value& v = c.Value(0);
    if (v.IsNumber()) return v;
    if (v.IsEmpty()) return Value(0.0);
    if (!v.IsText()) return Value(ErrorValue::Value);
    auto n = ParseNumberText(v.Text());
    if (!n) return Value(ErrorValue::Value);
    return Value(*n);
}

Operand Exact(Call& c) { return Value(c.Text(0) == c.Text(1)); }

// The longest text a cell holds, in UTF-16 units.
constexpr long kMaxTextLength = 32767;

Operand Rept(Call& c) {
    const std::string& text = c.Text(0);
    long times = Whole(c.Number(1));
    if (times < 0) return Value(ErrorValue::Value);
    long length = host::text::Length(text);
    if (times == 0 || length == 0) return Value("");
    if (length > kMaxTextLength / times) return Value(ErrorValue::Value);
    std::string out;
    out.reserve(text.size() * static_cast<size_t>(times));
    for (long i = 0; i < times; ++i) out += text;
    return Value(out);
}

// FIND and SEARCH: the position where find_text first occurs in within_text at or after start (1 by default);
// an empty find_text is found at start. A start below 1 or past the text's length, or no occurrence, is
// #VALUE!. FIND tells case apart and takes every character as it is; SEARCH ignores case and reads ? * ~ as
// wildcards.
Operand Locate(Call& c, bool search) {
    const std::string& what = c.Text(0);
    const std::string& within = c.Text(1);
    long start = c.Count() > 2 && !c.Missing(2) ? Whole(c.Number(2)) : 1;
    if (start < 1 || start > host::text::Length(within)) return Value(ErrorValue::Value);
    if (what.empty()) return Value(static_cast<double>(start));
    long at = search ? WildcardFind(within, what, start) : host::text::InStr(within, what, start);
    if (at == 0) return Value(ErrorValue::Value);
    return Value(static_cast<double>(at));
}

Operand Find(Call& c) { return Locate(c, false); }
Operand Search(Call& c) { return Locate(c, true); }

}  // namespace

const std::vector<FunctionSpec>& TextFunctions() {
    static const std::vector<FunctionSpec> specs = {
        {"LEFT", 1, 2, "SN", false, Left},      {"RIGHT", 1, 2, "SN", false, Right},
        {"MID", 3, 3, "SNN", false, Mid},       {"LEN", 1, 1, "S", false, Len},
        {"TRIM", 1, 1, "S", false, Trim},       {"UPPER", 1, 1, "S", false, Upper},
        {"LOWER", 1, 1, "S", false, Lower},     {"CONCATENATE", 1, 255, "S", false, Concatenate},
        {"TEXT", 2, 2, "VS", false, Text},      {"VALUE", 1, 1, "V", false, ValueOf},
        {"EXACT", 2, 2, "S", false, Exact},     {"SUBSTITUTE", 3, 4, "SSSN", false, Substitute},
        {"REPT", 2, 2, "SN", false, Rept},      {"FIND", 2, 3, "SSN", false, Find},
        {"SEARCH", 2, 3, "SSN", false, Search},
    };
    return specs;
}

}  // namespace sim::formula
