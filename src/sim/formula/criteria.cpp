#include "sim/formula/criteria.h"

#include "host/text.h"
#include "sim/formula/coercion.h"

namespace sim::formula {

Criteria::Criteria(const host::Value& criteria) {
    if (!criteria.IsText()) {
        operand_ = criteria.IsEmpty() ? host::Value(0.0) : criteria;
        return;
    }
    std::string s = criteria.Text();
    struct Prefix {
        const char* text;
        Kind kind;
    };
    static const Prefix kPrefixes[] = {{"<>", Kind::NotEqual}, {"<=", Kind::LessEqual}, {">=", Kind::GreaterEqual},
                                       {"<", Kind::Less},      {">", Kind::Greater},     {"=", Kind::Equal}};
    for (const Prefix& p : kPrefixes) {
        std::string_view t = p.text;
        if (s.compare(0, t.size(), t) == 0) {
            kind_ = p.kind;
            s = s.substr(t.size());
            break;
        }
    }
    if (auto n = ParseNumberText(s)) {
        operand_ = *n;
    } else if (host::text::EqualsIgnoreCase(s, "TRUE") || host::text::EqualsIgnoreCase(s, "FALSE")) {
        operand_ = host::text::EqualsIgnoreCase(s, "TRUE");
    } else if (auto e = host::ParseErrorText(s)) {
        operand_ = *e;
    } else {
        operand_ = s;
        wildcard_ = s.find_first_of("*?~") != std::string::npos;
    }
}

bool Criteria::Matches(const host::Value& cell) const {
    if (operand_.IsText() && operand_.Text().empty()) {
        // "" and "=" match empty cells and empty texts; "<>" matches every cell that is not empty, also one whose
        // formula gives "".
        if (kind_ == Kind::NotEqual) return !cell.IsEmpty();
        return kind_ == Kind::Equal && (cell.IsEmpty() || (cell.IsText() && cell.Text().empty()));
    }
    if (cell.IsEmpty()) return kind_ == Kind::NotEqual;
    bool same_type = (operand_.IsNumber() && cell.IsNumber()) || (operand_.IsText() && cell.IsText()) ||
                     (operand_.IsLogical() && cell.IsLogical()) || (operand_.IsError() && cell.IsError());
    if (!same_type) return kind_ == Kind::NotEqual;
    if (operand_.IsError()) {
        bool eq = operand_.Error() == cell.Error();
        return kind_ == Kind::Equal ? eq : (kind_ == Kind::NotEqual && !eq);
    }
    if (wildcard_ && (kind_ == Kind::Equal || kind_ == Kind::NotEqual)) {
        bool m = WildcardMatch(cell.Text(), operand_.Text());
        return kind_ == Kind::Equal ? m : !m;
    }
    int c = CompareValues(cell, operand_);
    switch (kind_) {
    case Kind::Equal: return c == 0;
    case Kind::NotEqual: return c != 0;
    case Kind::Less: return c < 0;
    case Kind::LessEqual: return c <= 0;
    case Kind::Greater: return c > 0;
    case Kind::GreaterEqual: return c >= 0;
    }
    return false;
}

bool WildcardMatch(const std::string& text, const std::string& pattern) {
    std::u16string t = host::text::ToUtf16(host::text::ToUpper(text));
    std::u16string p = host::text::ToUtf16(host::text::ToUpper(pattern));
    // Iterative matching with backtracking to the last '*'.
    size_t ti = 0, pi = 0, star = std::u16string::npos, mark = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == u'~' && pi + 1 < p.size()) {
            if (t[ti] == p[pi + 1]) {
                ti++;
                pi += 2;
                continue;
            }
        } else if (pi < p.size() && p[pi] == u'*') {
            star = pi++;
            mark = ti;
            continue;
        } else if (pi < p.size() && (p[pi] == u'?' || p[pi] == t[ti])) {
            ti++;
            pi++;
            continue;
        }
        if (star == std::u16string::npos) return false;
        pi = star + 1;
        ti = ++mark;
    }
    while (pi < p.size() && p[pi] == u'*') ++pi;
    return pi == p.size();
}

namespace {

// Whether the pattern matches the text from `at` on, the match ending anywhere: a part of the text, not all of it.
bool MatchesFrom(const std::u16string& t, size_t at, const std::u16string& p) {
    size_t ti = at, pi = 0, star = std::u16string::npos, mark = 0;
    while (true) {
        if (pi == p.size()) return true;
        if (p[pi] == u'*') {
            star = pi++;
            mark = ti;
            continue;
        }
        if (ti < t.size()) {
            if (p[pi] == u'~' && pi + 1 < p.size()) {
                if (t[ti] == p[pi + 1]) {
                    ti++;
                    pi += 2;
                    continue;
                }
            } else if (p[pi] == u'?' || p[pi] == t[ti]) {
                ti++;
                pi++;
                continue;
            }
        }
        // Let the last '*' take one more unit and try again.
        if (star == std::u16string::npos || mark >= t.size()) return false;
        pi = star + 1;
        ti = ++mark;
    }
}

}  // namespace

long WildcardFind(const std::string& text, const std::string& pattern, long start) {
    std::u16string t = host::text::ToUtf16(host::text::ToUpper(text));
    std::u16string p = host::text::ToUtf16(host::text::ToUpper(pattern));
    for (size_t at = start < 1 ? 0 : static_cast<size_t>(start - 1); at <= t.size(); ++at)
        if (MatchesFrom(t, at, p)) return static_cast<long>(at) + 1;
    return 0;
}

}  // namespace sim::formula
