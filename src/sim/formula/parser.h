// Recursive-descent parser of the host's formula language.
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
//               | name                                            ; defined name, possibly qualified
//               | function "(" [ argument ( "," argument )* ] ")" ; an argument may be left out
//               | "(" expression ( "," expression )* ")"           ; more than one: a union of references
//               | "{" constant ( ("," | ";") constant )* "}"
// The blanks before every token are kept on the nodes so the formula prints back as it was typed.
#pragma once

#include <string_view>

#include "sim/formula/formula.h"
#include "sim/formula/tokenizer.h"

namespace sim::formula {

// Compiles formula text; raises SyntaxError for text that is not a formula.
FormulaPtr ParseFormula(std::string_view text, const ParseOptions& options);

}  // namespace sim::formula
