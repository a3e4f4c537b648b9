// The criteria of COUNTIF and SUMIF: ">5", "<>abc", "a*", 3, "" ...
#pragma once

#include "host/value.h"

namespace sim::formula {

class Criteria {
public:
    explicit Criteria(const host::Value& criteria);
    bool Matches(const host::Value& cell) const;

private:
    enum class Kind { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
    Kind kind_ = Kind::Equal;
    host::Value operand_;  // a number, a logical, an error or a text (with wildcards for = and <>)
    bool wildcard_ = false;
};

// Whether text matches a pattern with * (any run), ? (one character) and ~ (escapes the next), ignoring case.
bool WildcardMatch(const std::string& text, const std::string& pattern);
// The 1-based position (in UTF-16 units) of the first place at or after `start` where the pattern matches a
// part of the text, with the same wildcards, ignoring case; 0 when it matches nowhere (SEARCH).
long WildcardFind(const std::string& text, const std::string& pattern, long start);

}  // namespace sim::formula
