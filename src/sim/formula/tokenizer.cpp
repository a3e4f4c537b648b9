#include "sim/formula/tokenizer.h"

#include <cctype>
#include <cstdlib>

#include "host/reference_text.h"

namespace sim::formula {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Characters of names and unquoted sheet names; every byte of a non-ASCII character counts as one.
bool IsNameChar(char c) {
    return IsAlpha(c) || IsDigit(c) || c == '_' || c == '.' || c == '\\' || c == '?' ||
           static_cast<unsigned char>(c) >= 0x80;
}
bool IsNameStart(char c) { return IsAlpha(c) || c == '_' || c == '\\' || static_cast<unsigned char>(c) >= 0x80; }

// Decimal digits with an optional sign, as the reference forms use them. A number beyond any row or column
// saturates at kTooLarge, which every range check refuses.
constexpr long kTooLarge = 1000000000L;
long ToLong(std::string_view digits) {
    bool negative = !digits.empty() && digits[0] == '-';
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
    long v = 0;
    for (char c : digits) {
        v = v * 10 + (c - '0');
        if (v >= kTooLarge) {
            v = kTooLarge;
            break;
        }
    }
    return negative ? -v : v;
}

class Scanner {
public:
    Scanner(std::string_view s, const ParseOptions& o) : s_(s), o_(o) {}

    std::vector<Token> Run() {
        std::vector<Token> out;
        out.reserve(s_.size() / 2 + 2);
        for (;;) {
            Token t;
            t.space = Blanks();
            if (i_ >= s_.size()) {
                out.push_back(std::move(t));
                return out;
            }
            ReadToken(t);
            out.push_back(std::move(t));
        }
    }

    // One reference or qualified name covering the whole text.
    std::optional<ReferenceText> ReadWholeReference() {
        Token t;
        if (s_.empty()) return std::nullopt;
        size_t save = i_;
        if (!ReadPrefixed(t) && !ReadPlainReferenceOrName(t)) {
            i_ = save;
            return std::nullopt;
        }
        if (i_ != s_.size()) return std::nullopt;
        ReferenceText r;
        r.ref = t.ref;
        if (t.kind == TokenKind::Identifier) r.name = t.text;
        return r;
    }

    bool WholeCellA1(Coord& row, Coord& col) const {
        size_t k = 0;
        return MatchCellA1(k, row, col) && k == s_.size();
    }

private:
    char At(size_t k) const { return k < s_.size() ? s_[k] : '\0'; }

    std::string Blanks() {
        size_t start = i_;
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
        return std::string(s_.substr(start, i_ - start));
    }

    void ReadToken(Token& t) {
        char c = s_[i_];
        if (c == '"') return ReadString(t);
        if (c == '#') return ReadError(t);
        if (ReadPrefixed(t)) return;
        if (IsDigit(c) || c == '.') {
            if (o_.style == RefStyle::A1 && MatchRowRange(t)) return;
            if (IsDigit(c) || IsDigit(At(i_ + 1))) return ReadNumber(t);
        }
        if (IsNameStart(c) || c == '$') {
            if (ReadPlainReferenceOrName(t)) return;
        }
        ReadPunctuation(t);
    }

    void ReadString(Token& t) {
        ++i_;
        std::string v;
        for (;;) {
            if (i_ >= s_.size()) throw SyntaxError("unterminated text");
            if (s_[i_] == '"') {
                if (At(i_ + 1) == '"') {
                    v += '"';
                    i_ += 2;
                    continue;
                }
                ++i_;
                break;
            }
            v += s_[i_++];
        }
        t.kind = TokenKind::Text;
        t.text = std::move(v);
    }

    bool ReadErrorLiteral(host::ErrorValue& e) {
        static constexpr std::string_view kTexts[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!",
                                                      "#NAME?", "#NUM!",   "#N/A"};
        for (int k = 0; k < 7; ++k) {
            std::string_view want = kTexts[k];
            if (s_.size() - i_ < want.size()) continue;
            bool same = true;
            for (size_t m = 0; m < want.size() && same; ++m) same = Upper(s_[i_ + m]) == want[m];
            if (same) {
                i_ += want.size();
                e = static_cast<host::ErrorValue>(k);
                return true;
            }
        }
        return false;
    }

    void ReadError(Token& t) {
        if (!ReadErrorLiteral(t.error)) throw SyntaxError("unknown error literal");
        t.kind = TokenKind::Error;
    }

    void ReadNumber(Token& t) {
        size_t start = i_;
        while (IsDigit(At(i_))) ++i_;
        if (At(i_) == '.') {
            ++i_;
            while (IsDigit(At(i_))) ++i_;
        }
        if (Upper(At(i_)) == 'E' &&
            (IsDigit(At(i_ + 1)) || ((At(i_ + 1) == '+' || At(i_ + 1) == '-') && IsDigit(At(i_ + 2))))) {
            i_ += 2;
            while (IsDigit(At(i_))) ++i_;
        }
        std::string text(s_.substr(start, i_ - start));
        t.kind = TokenKind::Number;
        t.number = std::strtod(text.c_str(), nullptr);
        t.text = std::move(text);
    }

    void ReadPunctuation(Token& t) {
        char c = s_[i_++];
        t.kind = TokenKind::Operator;
        t.text = std::string(1, c);
        switch (c) {
        case '+':
            t.op = Op::Add;
            return;
        case '-':
            t.op = Op::Subtract;
            return;
        case '*':
            t.op = Op::Multiply;
            return;
        case '/':
            t.op = Op::Divide;
            return;
        case '^':
            t.op = Op::Power;
            return;
        case '&':
            t.op = Op::Concat;
            return;
        case '%':
            t.op = Op::None;
            return;
        case ':':
            t.op = Op::Range;
            return;
        case '=':
            t.op = Op::Equal;
            return;
        case '<':
            if (At(i_) == '=') {
                ++i_;
                t.op = Op::LessEqual;
                t.text = "<=";
            } else if (At(i_) == '>') {
                ++i_;
                t.op = Op::NotEqual;
                t.text = "<>";
            } else
                t.op = Op::Less;
            return;
        case '>':
            if (At(i_) == '=') {
                ++i_;
                t.op = Op::GreaterEqual;
                t.text = ">=";
            } else
                t.op = Op::Greater;
            return;
        case '(':
            t.kind = TokenKind::OpenParen;
            return;
        case ')':
            t.kind = TokenKind::CloseParen;
            return;
        case ',':
            t.kind = TokenKind::Comma;
            return;
        case ';':
            t.kind = TokenKind::Semicolon;
            return;
        case '{':
            t.kind = TokenKind::OpenBrace;
            return;
        case '}':
            t.kind = TokenKind::CloseBrace;
            return;
        default:
            throw SyntaxError(std::string("unexpected character ") + c);
        }
    }

    // A reference must not run on into a name or a function call.
    bool EndsCleanly(size_t k) const {
        char c = At(k);
        return !(IsNameChar(c) || c == '(' || c == '!' || c == '$');
    }

    Coord MakeCoord(long number, bool absolute, long base) const {
        return absolute ? Coord{number, true} : Coord{number - base, false};
    }

    // $?letters$?digits at k; advances k past it.
    bool MatchCellA1(size_t& k, Coord& row, Coord& col) const {
        size_t j = k;
        bool col_abs = false, row_abs = false;
        if (At(j) == '$') {
            col_abs = true;
            ++j;
        }
        size_t ls = j;
        while (IsAlpha(At(j)) && j - ls < 4) ++j;
        if (j == ls || j - ls > 3) return false;
        long c = host::reference::ColumnNumber(s_.substr(ls, j - ls));
        if (At(j) == '$') {
            row_abs = true;
            ++j;
        }
        size_t ds = j;
        while (IsDigit(At(j)) && j - ds < 8) ++j;
        if (j == ds) return false;
        long r = ToLong(s_.substr(ds, j - ds));
        if (c < 1 || c > o_.grid.columns || r < 1 || r > o_.grid.rows) return false;
        row = MakeCoord(r, row_abs, o_.base_row);
        col = MakeCoord(c, col_abs, o_.base_col);
        k = j;
        return true;
    }

    bool MatchColumnA1(size_t& k, Coord& col) const {
        size_t j = k;
        bool abs = false;
        if (At(j) == '$') {
            abs = true;
            ++j;
        }
        size_t ls = j;
        while (IsAlpha(At(j)) && j - ls < 4) ++j;
        if (j == ls) return false;
        long c = host::reference::ColumnNumber(s_.substr(ls, j - ls));
        if (c < 1 || c > o_.grid.columns) return false;
        col = MakeCoord(c, abs, o_.base_col);
        k = j;
        return true;
    }

    bool MatchRowA1(size_t& k, Coord& row) const {
        size_t j = k;
        bool abs = false;
        if (At(j) == '$') {
            abs = true;
            ++j;
        }
        size_t ds = j;
        while (IsDigit(At(j)) && j - ds < 8) ++j;
        if (j == ds) return false;
        long r = ToLong(s_.substr(ds, j - ds));
        if (r < 1 || r > o_.grid.rows) return false;
        row = MakeCoord(r, abs, o_.base_row);
        k = j;
        return true;
    }

    bool MatchRowRange(Token& t) {
        size_t k = i_;
        Coord r1, r2;
        if (!MatchRowA1(k, r1) || At(k) != ':') return false;
        ++k;
        if (!MatchRowA1(k, r2) || !EndsCleanly(k)) return false;
        t.kind = TokenKind::Reference;
        t.ref.shape = RefShape::Rows;
        t.ref.row1 = r1;
        t.ref.row2 = r2;
        i_ = k;
        return true;
    }

    // A1: cell, area, whole columns. R1C1: any R/C form.
    bool MatchReference(RefSpec& ref) {
        size_t k = i_;
        if (o_.style == RefStyle::R1C1) return MatchR1C1(ref);
        Coord r1, c1, r2, c2;
        if (MatchCellA1(k, r1, c1)) {
            size_t after_first = k;
            if (At(k) == ':') {
                size_t m = k + 1;
                if (MatchCellA1(m, r2, c2) && EndsCleanly(m)) {
                    ref.shape = RefShape::Area;
                    ref.row1 = r1, ref.col1 = c1, ref.row2 = r2, ref.col2 = c2;
                    i_ = m;
                    return true;
                }
            }
            if (EndsCleanly(after_first)) {
                ref.shape = RefShape::Cell;
                ref.row1 = ref.row2 = r1;
                ref.col1 = ref.col2 = c1;
                i_ = after_first;
                return true;
            }
        }
        k = i_;
        if (MatchColumnA1(k, c1) && At(k) == ':') {
            ++k;
            if (MatchColumnA1(k, c2) && EndsCleanly(k)) {
                ref.shape = RefShape::Columns;
                ref.col1 = c1, ref.col2 = c2;
                i_ = k;
                return true;
            }
        }
        k = i_;
        if (MatchRowA1(k, r1) && At(k) == ':') {
            ++k;
            if (MatchRowA1(k, r2) && EndsCleanly(k)) {
                ref.shape = RefShape::Rows;
                ref.row1 = r1, ref.row2 = r2;
                i_ = k;
                return true;
            }
        }
        return false;
    }

    // One R or C part: the letter, then [offset], a number, or nothing (offset 0).
    bool MatchR1C1Part(size_t& k, char letter, Coord& c, long limit) const {
        if (Upper(At(k)) != letter) return false;
        size_t j = k + 1;
        if (At(j) == '[') {
            size_t ns = ++j;
            if (At(j) == '-' || At(j) == '+') ++j;
            while (IsDigit(At(j))) ++j;
            if (At(j) != ']' || j == ns) return false;
            c = Coord{ToLong(s_.substr(ns, j - ns)), false};
            if (c.value <= -limit || c.value >= limit) return false;
            ++j;
        } else if (IsDigit(At(j))) {
            size_t ns = j;
            while (IsDigit(At(j))) ++j;
            long v = ToLong(s_.substr(ns, j - ns));
            if (v < 1 || v > limit) return false;
            c = Coord{v, true};
        } else {
            c = Coord{0, false};
        }
        k = j;
        return true;
    }

    // R1C1, R[-1]C, R2 (a row), C3 (a column), and ranges of each joined by ':'.
    bool MatchR1C1One(size_t& k, RefShape& shape, Coord& row, Coord& col) const {
        size_t j = k;
        bool has_row = MatchR1C1Part(j, 'R', row, o_.grid.rows);
        bool has_col = MatchR1C1Part(j, 'C', col, o_.grid.columns);
        if (!has_row && !has_col) return false;
        shape = has_row && has_col ? RefShape::Cell : has_row ? RefShape::Rows : RefShape::Columns;
        k = j;
        return true;
    }

    bool MatchR1C1(RefSpec& ref) {
        size_t k = i_;
        RefShape s1, s2;
        Coord r1, c1, r2, c2;
        if (!MatchR1C1One(k, s1, r1, c1)) return false;
        size_t end = k;
        RefShape shape = s1;
        r2 = r1, c2 = c1;
        if (At(k) == ':') {
            size_t m = k + 1;
            if (MatchR1C1One(m, s2, r2, c2) && s2 == s1 && EndsCleanly(m)) {
                end = m;
                if (s1 == RefShape::Cell) shape = RefShape::Area;
            } else {
                r2 = r1, c2 = c1;
            }
        }
        if (!EndsCleanly(end)) return false;
        ref.shape = shape;
        ref.row1 = r1, ref.col1 = c1, ref.row2 = r2, ref.col2 = c2;
        i_ = end;
        return true;
    }

    std::string ReadName() {
        size_t start = i_;
        while (IsNameChar(At(i_))) ++i_;
        return std::string(s_.substr(start, i_ - start));
    }

    bool ReadPlainReferenceOrName(Token& t) {
        if (MatchReference(t.ref)) {
            t.kind = TokenKind::Reference;
            return true;
        }
        if (!IsNameStart(At(i_))) return false;
        t.kind = TokenKind::Identifier;
        t.text = ReadName();
        return true;
    }

    // 'quoted'!, [book]sheet!, sheet!, and a run of sheets first:last! (3-D), followed by a reference, a name or
    // #REF!.
    bool ReadPrefixed(Token& t) {
        size_t save = i_;
        std::string book, sheet, last;
        if (!ReadSheetPrefix(book, sheet, last)) {
            i_ = save;
            return false;
        }
        t.ref.book = std::move(book);
        t.ref.sheet = std::move(sheet);
        t.ref.last_sheet = std::move(last);
        t.ref.has_sheet = !t.ref.sheet.empty() || !t.ref.book.empty();
        host::ErrorValue e;
        if (At(i_) == '#') {
            if (!ReadErrorLiteral(e) || e != host::ErrorValue::Ref) throw SyntaxError("bad reference");
            t.kind = TokenKind::Reference;
            t.ref.invalid = true;
            return true;
        }
        if (MatchReference(t.ref)) {
            t.kind = TokenKind::Reference;
            return true;
        }
        if (IsNameStart(At(i_)) && t.ref.last_sheet.empty()) {
            t.kind = TokenKind::Identifier;
            t.text = ReadName();
            t.qualified = true;
            return true;
        }
        throw SyntaxError("reference expected after sheet name");
    }

    // "[Book]Sheet" into its parts; a sheet part "Jan:Mar" is a run of sheets (no sheet name holds ":").
    static void SplitBook(std::string inner, std::string& book, std::string& sheet, std::string& last) {
        size_t open = inner.rfind('[');
        size_t close = inner.rfind(']');
        if (open != std::string::npos && close != std::string::npos && close > open) {
            book = inner.substr(open + 1, close - open - 1);
            sheet = inner.substr(close + 1);
        } else {
            sheet = std::move(inner);
        }
        size_t colon = sheet.find(':');
        if (colon != std::string::npos) {
            last = sheet.substr(colon + 1);
            sheet.resize(colon);
        }
    }

    bool ReadSheetPrefix(std::string& book, std::string& sheet, std::string& last) {
        if (At(i_) == '\'') {
            std::string inner;
            size_t j = i_ + 1;
            for (;;) {
                if (j >= s_.size()) return false;
                if (s_[j] == '\'') {
                    if (At(j + 1) == '\'') {
                        inner += '\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                inner += s_[j++];
            }
            if (At(j + 1) != '!') return false;
            i_ = j + 2;
            SplitBook(std::move(inner), book, sheet, last);
            return !sheet.empty() || last.empty();
        }
        size_t j = i_;
        if (At(j) == '[') {
            size_t close = s_.find(']', j);
            if (close == std::string_view::npos) return false;
            book = std::string(s_.substr(j + 1, close - j - 1));
            j = close + 1;
        }
        size_t ns = j;
        while (IsNameChar(At(j))) ++j;
        size_t name_end = j;
        if (At(j) == ':' && j > ns) {
            // Jan:Mar!A1
            size_t ls = j + 1, k = ls;
            while (IsNameChar(At(k))) ++k;
            if (k == ls || At(k) != '!') return false;
            sheet = std::string(s_.substr(ns, name_end - ns));
            last = std::string(s_.substr(ls, k - ls));
            i_ = k + 1;
            return true;
        }
        if (At(j) != '!' || (j == ns && book.empty())) return false;
        sheet = std::string(s_.substr(ns, j - ns));
        i_ = j + 1;
        return true;
    }

    std::string_view s_;
    const ParseOptions& o_;
    size_t i_ = 0;
};

}  // namespace

std::vector<Token> Tokenize(std::string_view text, const ParseOptions& options) { return Scanner(text, options).Run(); }

bool ReadCellA1(std::string_view text, const ParseOptions& options, Coord& row, Coord& col) {
    return Scanner(text, options).WholeCellA1(row, col);
}

std::optional<ReferenceText> ReadReferenceText(std::string_view text, const ParseOptions& options) {
    try {
        return Scanner(text, options).ReadWholeReference();
    } catch (const SyntaxError&) {
        return std::nullopt;
    }
}

}  // namespace sim::formula
