// The worksheet functions the engine implements, in one table: name, arity and the kind of every argument.
// The evaluator coerces arguments and passes errors by these kinds, so each function body only computes.
#pragma once

#include <string_view>
#include <vector>

#include "sim/formula/operand.h"

namespace sim::formula {

class Call;

// Argument kinds, one letter per argument (the last letter repeats for further arguments):
//   N number   coerced as arithmetic does; an error or a text that is no number ends the call with the error
//   S text     coerced as & does; an error ends the call
//   B logical  coerced as IF does; an error ends the call
//   V value    a single value (a reference gives its cell by implicit intersection); an error ends the call
//   E value    like V, but an error is handed to the function (ISERR, IFERROR)
//   R raw      a reference, array or value as evaluated; the function reads it
//   A array    like R, but evaluated in array mode: operators inside work element by element (SUMPRODUCT)
//   L lazy     not evaluated until the function asks (IF's branches, CHOOSE's choices)
//   C lazy condition: evaluated first, like V; when it is an array the call is made per element (IF, CHOOSE)
// An array given for N, S, B, V, E or C (an array constant, or a range in array mode) makes the call element by
// element: the result is an array of the results, the arrays combined as the operators combine them.
using FunctionBody = Operand (*)(Call& call);

struct FunctionSpec {
    std::string_view name;
    int min_args;
    int max_args;
    std::string_view kinds;
    bool is_volatile;
    FunctionBody body;
};

// Index of a function by its upper-case name; -1 when the engine lacks it.
int FindFunction(std::string_view upper_name);
// Every function, indexed as FindFunction numbers them.
const std::vector<const FunctionSpec*>& FunctionTable();
// Inline: every call a formula makes looks its function up.
inline const FunctionSpec& FunctionAt(int index) {
    static const std::vector<const FunctionSpec*>& table = FunctionTable();
    return *table[static_cast<size_t>(index)];
}

// The tables of each family, joined by FindFunction.
const std::vector<FunctionSpec>& LogicalFunctions();
const std::vector<FunctionSpec>& MathFunctions();
const std::vector<FunctionSpec>& LookupFunctions();
const std::vector<FunctionSpec>& TextFunctions();
const std::vector<FunctionSpec>& InfoFunctions();
const std::vector<FunctionSpec>& DateFunctions();

}  // namespace sim::formula
