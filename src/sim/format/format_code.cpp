#include "sim/format/format_code.h"

#include <cstdlib>
#include <unordered_map>

namespace sim::format {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool StartsWithNoCase(std::string_view s, size_t at, std::string_view word) {
    if (s.size() - at < word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k)
        if (Lower(s[at + k]) != Lower(word[k])) return false;
    return true;
}

// Bytes of the UTF-8 character starting at s[i].
size_t CharLength(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return std::min(n, s.size() - i);
}

// "[h]", "[mm]", "[ss]": elapsed time; nullopt for other bracket contents.
std::optional<FormatToken> Elapsed(std::string_view inner) {
    if (inner.empty()) return std::nullopt;
    char c = Lower(inner[0]);
    if (c != 'h' && c != 'm' && c != 's') return std::nullopt;
    for (char k : inner)
        if (Lower(k) != c) return std::nullopt;
    FormatToken t{c == 'h'   ? CodeToken::ElapsedHours
                  : c == 'm' ? CodeToken::ElapsedMinutes
                             : CodeToken::ElapsedSeconds,
                  "", static_cast<int>(inner.size())};
    return t;
}

std::optional<Condition> ReadCondition(std::string_view inner) {
    Condition c{};
    size_t n = 0;
    if (inner.rfind("<=", 0) == 0)
        c.op = Condition::Op::LessEqual, n = 2;
    else if (inner.rfind(">=", 0) == 0)
        c.op = Condition::Op::GreaterEqual, n = 2;
    else if (inner.rfind("<>", 0) == 0)
        c.op = Condition::Op::NotEqual, n = 2;
    else if (inner.rfind("<", 0) == 0)
        c.op = Condition::Op::Less, n = 1;
    else if (inner.rfind(">", 0) == 0)
        c.op = Condition::Op::Greater, n = 1;
    else if (inner.rfind("=", 0) == 0)
        c.op = Condition::Op::Equal, n = 1;
    else
        return std::nullopt;
    std::string number(inner.substr(n));
    char* end = nullptr;
    c.value = std::strtod(number.c_str(), &end);
    if (number.empty() || end != number.c_str() + number.size()) return std::nullopt;
    return c;
}

class SectionReader {
public:
    explicit SectionReader(std::string_view s) : s_(s) {}

    FormatSection Run() {
        while (i_ < s_.size()) Step();
        Classify();
        return std::move(section_);
    }

private:
    void Add(CodeToken kind, std::string text = {}, int count = 1) {
        section_.tokens.push_back(FormatToken{kind, std::move(text), count});
    }
    void Literal(std::string_view text) {
        if (!section_.tokens.empty() && section_.tokens.back().kind == CodeToken::Literal)
            section_.tokens.back().text += text;
        else
            Add(CodeToken::Literal, std::string(text));
    }
    // The length of the run of the same letter (either case) at i_.
    int Run(char letter) const {
        size_t k = i_;
        while (k < s_.size() && Lower(s_[k]) == letter) ++k;
        return static_cast<int>(k - i_);
    }
    void Letters(CodeToken kind, char letter) {
        int n = Run(letter);
        Add(kind, "", n);
        i_ += static_cast<size_t>(n);
    }

    void Step() {
        char c = s_[i_];
        switch (c) {
        case '"': {
            size_t close = s_.find('"', i_ + 1);
            if (close == std::string_view::npos) close = s_.size();
            Literal(s_.substr(i_ + 1, close - i_ - 1));
            i_ = close + 1;
            return;
        }
        case '\\':
            if (i_ + 1 < s_.size()) {
                size_t n = CharLength(s_, i_ + 1);
                Literal(s_.substr(i_ + 1, n));
                i_ += 1 + n;
            } else {
                ++i_;
            }
            return;
        case '_':  // a blank as wide as the next character
            Literal(" ");
            i_ += i_ + 1 < s_.size() ? 1 + CharLength(s_, i_ + 1) : 1;
            return;
        case '*':  // the next character fills the cell: nothing in a text
            i_ += i_ + 1 < s_.size() ? 1 + CharLength(s_, i_ + 1) : 1;
            return;
        case '[':
            return Bracket();
        case '0':
        case '#':
        case '?':
            Add(CodeToken::Digit, std::string(1, c));
            ++i_;
            return;
        case '.':
            Add(CodeToken::Point);
            ++i_;
            return;
        case ',':
            Add(CodeToken::Comma);
            ++i_;
            return;
        case '%':
            Add(CodeToken::Percent);
            ++i_;
            return;
        case '/':
            Add(CodeToken::Slash, "/");
            ++i_;
            return;
        case '@':
            Add(CodeToken::At);
            ++i_;
            return;
        default:
            break;
        }
        char l = Lower(c);
        if (l == 'e' && i_ + 1 < s_.size() && (s_[i_ + 1] == '+' || s_[i_ + 1] == '-')) {
            FormatToken t{CodeToken::Exponent, ""};
            t.plus_sign = s_[i_ + 1] == '+';
            t.upper = c == 'E';
            section_.tokens.push_back(t);
            i_ += 2;
            return;
        }
        if (StartsWithNoCase(s_, i_, "General")) {
            Add(CodeToken::General);
            i_ += 7;
            return;
        }
        if (s_.substr(i_).rfind("G/標準", 0) == 0) {
            Add(CodeToken::General);
            i_ += std::string_view("G/標準").size();
            return;
        }
        if (StartsWithNoCase(s_, i_, "AM/PM")) {
            Add(CodeToken::AmPm, std::string(s_.substr(i_, 5)));
            i_ += 5;
            return;
        }
        if (StartsWithNoCase(s_, i_, "A/P")) {
            Add(CodeToken::AmPm, std::string(s_.substr(i_, 3)));
            i_ += 3;
            return;
        }
        if (s_.substr(i_).rfind("午前/午後", 0) == 0) {
            Add(CodeToken::AmPm, "午前/午後");
            i_ += std::string_view("午前/午後").size();
            return;
        }
        switch (l) {
        case 'y':
            return Letters(CodeToken::Year, 'y');
        case 'm':
            return Letters(CodeToken::Month, 'm');  // minutes are told apart in Classify
        case 'd':
            return Letters(CodeToken::Day, 'd');
        case 'h':
            return Letters(CodeToken::Hour, 'h');
        case 's':
            return Letters(CodeToken::Second, 's');
        case 'g':
            return Letters(CodeToken::Era, 'g');
        case 'e':
            return Letters(CodeToken::EraYear, 'e');
        case 'a':
            if (Run('a') >= 3) return Letters(CodeToken::WeekdayJapanese, 'a');
            break;
        default:
            break;
        }
        size_t n = CharLength(s_, i_);
        Literal(s_.substr(i_, n));
        i_ += n;
    }

    void Bracket() {
        size_t close = s_.find(']', i_);
        if (close == std::string_view::npos) {
            Literal(s_.substr(i_));
            i_ = s_.size();
            return;
        }
        std::string_view inner = s_.substr(i_ + 1, close - i_ - 1);
        i_ = close + 1;
        if (!inner.empty() && inner[0] == '$') {
            // [$¥-411]: a currency symbol (shown) and a locale (not); [$-F800] and [$-F400]: the system's long
            // date and time, which take the whole section.
            size_t dash = inner.find('-');
            std::string_view symbol =
                inner.substr(1, dash == std::string_view::npos ? std::string_view::npos : dash - 1);
            std::string locale = dash == std::string_view::npos ? "" : std::string(inner.substr(dash + 1));
            for (char& ch : locale) ch = Lower(ch);
            if (locale == "f800" || locale == "f400") {
                system_format_ = locale == "f800" ? "yyyy\"年\"m\"月\"d\"日\"" : "h:mm:ss";
                i_ = s_.size();
                section_ = SectionReader(system_format_).Run();
                classified_ = true;
                return;
            }
            Literal(symbol);
            return;
        }
        if (auto elapsed = Elapsed(inner)) {
            section_.tokens.push_back(*elapsed);
            return;
        }
        if (auto condition = ReadCondition(inner)) {
            section_.condition = condition;
            return;
        }
        // Colours ([Red], [赤], [Color12]), [DBNum1] and other display hints do not change the text.
    }

    // Decides what the section formats and reads the tokens in its light.
    void Classify() {
        if (classified_) return;
        bool date = false, text = false, general = false, digits = false;
        for (const FormatToken& t : section_.tokens) {
            switch (t.kind) {
            case CodeToken::Year:
            case CodeToken::Month:
            case CodeToken::Day:
            case CodeToken::Hour:
            case CodeToken::Second:
            case CodeToken::AmPm:
            case CodeToken::ElapsedHours:
            case CodeToken::ElapsedMinutes:
            case CodeToken::ElapsedSeconds:
            case CodeToken::WeekdayJapanese:
            case CodeToken::Era:
            case CodeToken::EraYear:
                date = true;
                break;
            case CodeToken::At:
                text = true;
                break;
            case CodeToken::General:
                general = true;
                break;
            case CodeToken::Digit:
                digits = true;
                break;
            default:
                break;
            }
        }
        auto& tokens = section_.tokens;
        if (date) {
            section_.kind = FormatSection::Kind::Date;
            ReadTimeTokens();
        } else {
            // Letters that only mean something in dates are shown as they are elsewhere.
            section_.kind = text      ? FormatSection::Kind::Text
                            : general ? FormatSection::Kind::General
                            : digits  ? FormatSection::Kind::Number
                                      : FormatSection::Kind::Literal;
            for (FormatToken& t : tokens)
                if (t.kind == CodeToken::Point && section_.kind != FormatSection::Kind::Number)
                    t = {CodeToken::Literal, "."};
            if (section_.kind != FormatSection::Kind::Number)
                for (FormatToken& t : tokens)
                    if (t.kind == CodeToken::Digit || t.kind == CodeToken::Comma || t.kind == CodeToken::Slash)
                        t = {CodeToken::Literal, t.kind == CodeToken::Comma ? "," : t.text};
        }
        // Literals next to each other read as one.
        std::vector<FormatToken> merged;
        for (FormatToken& t : tokens) {
            if (t.kind == CodeToken::Literal && !merged.empty() && merged.back().kind == CodeToken::Literal)
                merged.back().text += t.text;
            else
                merged.push_back(std::move(t));
        }
        tokens = std::move(merged);
    }

    // In a date section: m is minutes right after an hour or right before seconds; "." and zeros after seconds
    // are fractions of a second; everything else that is not a date code is literal.
    void ReadTimeTokens() {
        auto& tokens = section_.tokens;
        auto is_code = [](CodeToken k) { return k != CodeToken::Literal; };
        for (size_t i = 0; i < tokens.size(); ++i) {
            FormatToken& t = tokens[i];
            if (t.kind == CodeToken::Point && i > 0) {
                size_t before = i;
                while (before > 0 && !is_code(tokens[before - 1].kind)) --before;
                bool after_seconds = before > 0 && (tokens[before - 1].kind == CodeToken::Second ||
                                                    tokens[before - 1].kind == CodeToken::ElapsedSeconds);
                int zeros = 0;
                while (i + 1 + static_cast<size_t>(zeros) < tokens.size() &&
                       tokens[i + 1 + static_cast<size_t>(zeros)].kind == CodeToken::Digit &&
                       tokens[i + 1 + static_cast<size_t>(zeros)].text == "0")
                    ++zeros;
                if (after_seconds && zeros > 0) {
                    t = {CodeToken::SecondFraction, "", std::min(zeros, 3)};
                    tokens.erase(tokens.begin() + static_cast<long>(i) + 1,
                                 tokens.begin() + static_cast<long>(i) + 1 + zeros);
                    continue;
                }
            }
            if (t.kind == CodeToken::Point || t.kind == CodeToken::Digit || t.kind == CodeToken::Comma ||
                t.kind == CodeToken::Slash || t.kind == CodeToken::Percent || t.kind == CodeToken::At ||
                t.kind == CodeToken::General || t.kind == CodeToken::Exponent) {
                std::string text = t.kind == CodeToken::Point     ? "."
                                   : t.kind == CodeToken::Comma   ? ","
                                   : t.kind == CodeToken::Percent ? "%"
                                   : t.kind == CodeToken::Exponent
                                       ? std::string(t.upper ? "E" : "e") + (t.plus_sign ? "+" : "-")
                                       : t.text;
                t = {CodeToken::Literal, text};
            }
        }
        for (size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i].kind != CodeToken::Month || tokens[i].count > 2) continue;
            size_t before = i;
            while (before > 0 && !is_code(tokens[before - 1].kind)) --before;
            size_t after = i + 1;
            while (after < tokens.size() && !is_code(tokens[after].kind)) ++after;
            bool after_hour = before > 0 && (tokens[before - 1].kind == CodeToken::Hour ||
                                             tokens[before - 1].kind == CodeToken::ElapsedHours);
            bool before_second = after < tokens.size() && (tokens[after].kind == CodeToken::Second ||
                                                           tokens[after].kind == CodeToken::ElapsedSeconds);
            if (after_hour || before_second) tokens[i].kind = CodeToken::Minute;
        }
    }

    std::string_view s_;
    size_t i_ = 0;
    FormatSection section_;
    std::string system_format_;
    bool classified_ = false;
};

std::vector<std::string_view> SplitSections(std::string_view code) {
    std::vector<std::string_view> out;
    size_t start = 0;
    bool quoted = false;
    for (size_t i = 0; i < code.size(); ++i) {
        char c = code[i];
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if ((c == '\\' || c == '_' || c == '*') && i + 1 < code.size()) {
            ++i;
            continue;
        }
        if (c == '[') {
            size_t close = code.find(']', i);
            if (close != std::string_view::npos) i = close;
            continue;
        }
        if (c == ';') {
            out.push_back(code.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(code.substr(start));
    return out;
}

}  // namespace

bool Condition::Holds(double x) const {
    switch (op) {
    case Op::Less:
        return x < value;
    case Op::LessEqual:
        return x <= value;
    case Op::Greater:
        return x > value;
    case Op::GreaterEqual:
        return x >= value;
    case Op::Equal:
        return x == value;
    case Op::NotEqual:
        return x != value;
    }
    return false;
}

std::shared_ptr<const FormatCode> ReadFormatCode(std::string_view code) {
    // Cells share a handful of formats: each is read once. The cache is dropped when it grows large.
    thread_local std::unordered_map<std::string, std::shared_ptr<const FormatCode>> cache;
    auto it = cache.find(std::string(code));
    if (it != cache.end()) return it->second;
    auto parsed = std::make_shared<FormatCode>();
    for (std::string_view section : SplitSections(code)) {
        if (parsed->sections.size() == 4) break;
        parsed->sections.push_back(SectionReader(section).Run());
    }
    if (cache.size() > 4096) cache.clear();
    cache.emplace(std::string(code), parsed);
    return parsed;
}

}  // namespace sim::format
