// Parser of the host's formula language: operator precedence parsing without recursion along operator chains.
//
// Grammar, loosest binding first (a leading "=" is skipped):
//   formula    := expression
//   expression := concat  ( ("=" | "<>" | "<" | "<=" | ">" | ">=") concat )*
//   concat     := additive ( "&" additive )*
//   additive   := term     ( ("+" | "-") term )*
//   term       := power    ( ("*" | "/") power )*
//   power      := percent  ( "^" percent )*
//   percent    := unary "%"*
//   unary      := ("-" | "+") unary | range
//   range      := primary  ( ":" primary | <blank> primary )*      ; range and intersection of references
//   primary    := number | text | TRUE | FALSE | error
//               | reference                                       ; A1 or R1C1, with sheet and book prefixes
//               | first ":" last "!" reference                      ; the same cells on a run of sheets (3-D)
//               | name                                            ; defined name, possibly qualified
//               | function "(" [ argument ( "," argument )* ] ")" ; an argument may be left out
//               | "(" expression ( "," expression )* ")"           ; more than one: a union of references
//               | "{" constant ( ("," | ";") constant )* "}"
// Every binary operator is left-associative ("2^3^2" is 64, as the host computes it). The blanks before every
// token are kept on the nodes so the formula prints back as it was typed.
//
// Limits, as the host's: a formula of at most 8,192 characters (UTF-16 units, after the "="), function calls nested at
// most 64 deep, at most 255 arguments to a call. Operator chains cost no stack, so any formula within the length
// parses; brackets of any kind nest at most kMaxBrackets deep.
#pragma once

#include <string_view>

#include "sim/formula/formula.h"
#include "sim/formula/tokenizer.h"

namespace sim::formula {

constexpr long kMaxFormulaLength = 8192;
constexpr int kMaxFunctionNesting = 64;
constexpr int kMaxArguments = 255;
constexpr int kMaxBrackets = 255;

// Compiles formula text; raises SyntaxError for text that is not a formula or breaks one of the limits.
FormulaPtr ParseFormula(std::string_view text, const ParseOptions& options);

}  // namespace sim::formula
