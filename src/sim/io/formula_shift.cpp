#include "sim/io/formula_shift.h"

#include <cctype>

#include "sim/io/cell_ref.h"

namespace sim::io {

namespace {

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

struct Part {
    bool absolute = false;
    long number = 0;
};

// "$AB" or "AB": a column; "$12" or "12": a row. Returns false when the text is not one.
bool ParseColumnPart(std::string_view s, Part& out) {
    out.absolute = !s.empty() && s[0] == '$';
    if (out.absolute) s.remove_prefix(1);
    out.number = ColumnNumber(s);
    return out.number != 0;
}

bool ParseRowPart(std::string_view s, Part& out) {
    out.absolute = !s.empty() && s[0] == '$';
    if (out.absolute) s.remove_prefix(1);
    if (s.empty() || s.size() > 7) return false;
    long n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    out.number = n;
    return n >= 1 && n <= kMaxRows;
}

// Splits "$A$1" into "$A" and "$1".
bool ParseCell(std::string_view s, Part& col, Part& row) {
    std::size_t i = s.size() && s[0] == '$' ? 1 : 0;
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
    if (i == 0 || (i == 1 && s[0] == '$')) return false;
    return ParseColumnPart(s.substr(0, i), col) && ParseRowPart(s.substr(i), row);
}

bool Shift(Part& p, long delta, long max) {
    if (p.absolute) return true;
    p.number += delta;
    return p.number >= 1 && p.number <= max;
}

std::string ColumnText(const Part& p) { return (p.absolute ? "$" : "") + ColumnLetters(p.number); }
std::string RowText(const Part& p) { return (p.absolute ? "$" : "") + std::to_string(p.number); }

}  // namespace

std::string ShiftFormula(std::string_view f, long dr, long dc) {
    std::string out;
    out.reserve(f.size() + 8);
    std::size_t i = 0;
    while (i < f.size()) {
        char c = f[i];
        if (c == '"' || c == '\'') {  // text literal or quoted sheet name, quotes doubled inside
            std::size_t j = i + 1;
            while (j < f.size()) {
                if (f[j] == c) {
                    if (j + 1 < f.size() && f[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out.append(f.substr(i, j + 1 - i));
            i = j + 1;
            continue;
        }
        if (c == '[') {  // structured reference or external book index
            int depth = 0;
            std::size_t j = i;
            for (; j < f.size(); ++j) {
                if (f[j] == '[') ++depth;
                if (f[j] == ']' && --depth == 0) break;
            }
            out.append(f.substr(i, j + 1 - i));
            i = j + 1;
            continue;
        }
        if (c == '#') {  // error literal such as #REF! or #N/A
            std::size_t j = i + 1;
            while (j < f.size() && (std::isalnum(static_cast<unsigned char>(f[j])) || f[j] == '/')) ++j;
            if (j < f.size() && (f[j] == '!' || f[j] == '?')) ++j;
            out.append(f.substr(i, j - i));
            i = j;
            continue;
        }
        if (!IsWordChar(c)) {
            out += c;
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < f.size() && IsWordChar(f[j])) ++j;
        std::string_view word = f.substr(i, j - i);
        char next = j < f.size() ? f[j] : '\0';
        bool after_word = !out.empty() && (IsWordChar(out.back()));
        if (next == '(' || next == '!' || after_word) {  // function, sheet name, or part of a longer name
            out.append(word);
            i = j;
            continue;
        }
        Part col, row;
        if (ParseCell(word, col, row)) {
            bool ok = Shift(col, dc, kMaxColumns) && Shift(row, dr, kMaxRows);
            out += ok ? ColumnText(col) + RowText(row) : std::string("#REF!");
            i = j;
            continue;
        }
        // Whole columns "A:C" and whole rows "1:3".
        if (next == ':') {
            std::size_t k = j + 1;
            while (k < f.size() && IsWordChar(f[k])) ++k;
            std::string_view other = f.substr(j + 1, k - j - 1);
            Part a, b;
            if (ParseColumnPart(word, a) && ParseColumnPart(other, b)) {
                bool ok = Shift(a, dc, kMaxColumns) && Shift(b, dc, kMaxColumns);
                out += ok ? ColumnText(a) + ":" + ColumnText(b) : std::string("#REF!");
                i = k;
                continue;
            }
            if (ParseRowPart(word, a) && ParseRowPart(other, b)) {
                bool ok = Shift(a, dr, kMaxRows) && Shift(b, dr, kMaxRows);
                out += ok ? RowText(a) + ":" + RowText(b) : std::string("#REF!");
                i = k;
                continue;
            }
        }
        out.append(word);
        i = j;
    }
    return out;
}

}  // namespace sim::io
