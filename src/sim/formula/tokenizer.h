// Splits formula text into tokens. References are recognised here, in A1 or R1C1 style, with their sheet and
// book prefixes, because only the text around them tells a reference from a name or a number.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sim/formula/formula.h"

namespace sim::formula {

enum class RefStyle : std::uint8_t { A1, R1C1 };

// How formula text is read: its reference style, the cell it is written for (relative A1 references become
// offsets from it) and the grid (a column beyond the grid makes "IW1" a name on a 256-column grid).
struct ParseOptions {
    RefStyle style = RefStyle::A1;
    long base_row = 1;
    long base_col = 1;
    GridSize grid;
};

// Raised for text that is not a formula; the host answers such text with error 1004.
class SyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TokenKind : std::uint8_t {
    End,
    Number,
    Text,
    Error,
    Identifier,  // function name, defined name or TRUE/FALSE; `ref` holds a sheet/book qualification
    Reference,
    Operator,  // `op`; also % (Op::None with text "%")
    OpenParen,
    CloseParen,
    Comma,
    Semicolon,
    OpenBrace,
    CloseBrace,
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string space;  // blanks before the token
    std::string text;
    double number = 0;
    host::ErrorValue error = host::ErrorValue::NA;
    Op op = Op::None;
    RefSpec ref;
    bool qualified = false;  // Identifier with a sheet or book prefix
};

std::vector<Token> Tokenize(std::string_view text, const ParseOptions& options);

// Reads one reference ("A1", "$A$1:B2", "A:A", "Sheet1!A1", "'[Book1.xlsx]My Sheet'!$A$1", "R[-1]C") that
// fills the whole text; nullopt when the text is anything else (a name, a formula). A qualified or plain
// name is returned with `name` set instead.
struct ReferenceText {
    RefSpec ref;
    std::string name;  // non-empty when the text is a (possibly qualified) defined name
};
std::optional<ReferenceText> ReadReferenceText(std::string_view text, const ParseOptions& options);
// A text that is one cell in A1 style and nothing else ("A1", "$B$2"), read as ReadReferenceText reads it but
// without building a token; false for any other text, which ReadReferenceText then reads.
bool ReadCellA1(std::string_view text, const ParseOptions& options, Coord& row, Coord& col);

}  // namespace sim::formula
