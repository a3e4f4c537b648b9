#include "sim/formula/criteria.h"

#include <vector>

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
                                       {"<", Kind::Less},      {">", Kind::Greater},    {"=", Kind::Equal}};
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
    case Kind::Equal:
        return c == 0;
    case Kind::NotEqual:
        return c != 0;
    case Kind::Less:
        return c < 0;
    case Kind::LessEqual:
        return c <= 0;
    case Kind::Greater:
        return c > 0;
    case Kind::GreaterEqual:
        return c >= 0;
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

// One unit of a pattern part between stars: a unit to meet, or any unit ('?').
struct PatternUnit {
    char16_t unit;
    bool any;
};
using Segment = std::vector<PatternUnit>;

// The parts of a pattern between its stars; "~" makes the next unit literal (a "~" at the end stands for itself).
std::vector<Segment> SplitAtStars(const std::u16string& p) {
    std::vector<Segment> parts(1);
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i] == u'~' && i + 1 < p.size())
            parts.back().push_back({p[++i], false});
        else if (p[i] == u'*')
            parts.emplace_back();
        else
            parts.back().push_back({p[i], p[i] == u'?'});
    }
    return parts;
}

bool SegmentAt(const std::u16string& t, size_t at, const Segment& seg) {
    if (at + seg.size() > t.size()) return false;
    for (size_t k = 0; k < seg.size(); ++k)
        if (!seg[k].any && t[at + k] != seg[k].unit) return false;
    return true;
}

}  // namespace

// The match may end anywhere, so once the part before the first star fits, the parts after it are met leftmost
// first; when they cannot all be met from there they cannot from any later start either. That keeps the search
// linear in the number of starts instead of backtracking from each.
long WildcardFind(const std::string& text, const std::string& pattern, long start) {
    std::u16string t = host::text::ToUtf16(host::text::ToUpper(text));
    std::vector<Segment> parts = SplitAtStars(host::text::ToUtf16(host::text::ToUpper(pattern)));
    for (size_t at = start < 1 ? 0 : static_cast<size_t>(start - 1); at <= t.size(); ++at) {
        if (!SegmentAt(t, at, parts[0])) continue;
        size_t next = at + parts[0].size();
        for (size_t k = 1; k < parts.size(); ++k) {
            while (next <= t.size() && !SegmentAt(t, next, parts[k])) ++next;
            if (next > t.size()) return 0;
            next += parts[k].size();
        }
        return static_cast<long>(at) + 1;
    }
    return 0;
}

}  // namespace sim::formula
