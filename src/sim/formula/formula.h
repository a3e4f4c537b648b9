// A compiled formula: a tree of nodes whose references are stored relative to the formula's cell, so one
// compiled formula serves every cell of a block filled from one cell. The blanks the user typed are kept on
// the nodes, so the formula prints back as it was written.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/value.h"
#include "sim/formula/reference.h"

namespace sim::formula {

enum class NodeKind : std::uint8_t {
    Number,
    Text,
    Logical,
    Error,
    Missing,    // an argument left out: IF(A1,,2)
    Reference,  // a cell, area, whole rows or whole columns, possibly on another sheet or book
    Name,       // a defined name, possibly qualified by a sheet or book
    Unary,      // - or + before an operand
    Percent,    // operand followed by %
    Binary,     // arithmetic, &, comparison, range (:) and intersection (blank)
    Paren,      // ( expression )
    Union,      // (A1,B2): references joined by commas inside parentheses
    Function,
    Array,  // {1,2;3,4}
};

enum class Op : std::uint8_t {
    None,
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    Concat,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Range,
    Intersect,
    Negate,
    Plus,
};

enum class RefShape : std::uint8_t { Cell, Area, Rows, Columns };

// A reference as written. For RefShape::Rows only the row coordinates count, for Columns only the columns.
struct RefSpec {
    RefShape shape = RefShape::Cell;
    Coord row1, col1, row2, col2;
    std::string book;        // external book ("Book1.xlsx"), empty for none
    std::string sheet;       // sheet name, empty for the formula's own sheet
    std::string last_sheet;  // the last sheet of a run of sheets ("Jan:Mar!A1"), empty for one sheet
    bool has_sheet = false;
    bool invalid = false;  // #REF!: the reference left the grid

    // The sheet the prefix named when last evaluated, so a shared formula does not look it up per cell.
    struct SheetCache {
        const void* engine = nullptr;
        std::uint64_t generation = 0;
        SheetId from, resolved;
    };
    mutable SheetCache cache;
};

struct Node {
    NodeKind kind = NodeKind::Number;
    Op op = Op::None;
    double number = 0;
    bool logical = false;
    host::ErrorValue error = host::ErrorValue::NA;
    std::string text;                        // text literal, name, function name as the host prints it
    int function = -1;                       // index into the function table; -1 for a function the engine lacks
    int ref = -1;                            // Reference and Name: index into Formula::refs
    std::vector<int> children;               // operands and arguments, in order
    std::string space;                       // blanks before the node's first token
    std::string op_space;                    // blanks before the operator of Binary and Percent nodes
    std::vector<std::string> close_spaces;   // Function/Paren/Union/Array: blanks before each ',' and the ')'
    long array_rows = 0, array_columns = 0;  // Array: children are the cells, row by row
    int memo = -1;  // Function calls that occur more than once in the formula share a slot: computed once per cell
    // INDIRECT(prefix & CELL("address", reference)): evaluated without building the text (see
    // indirect_of_address.h).
    bool indirect_of_address = false;
};

class Formula {
public:
    std::vector<Node> nodes;
    std::vector<RefSpec> refs;  // the references and name qualifications of the nodes, apart to keep nodes small
    int root = -1;
    std::string trailing_space;

    // Functions the formula calls that the engine does not implement (upper case, each once).
    std::vector<std::string> missing_functions;
    // Books other than the formula's own that its references name ("[Ext.xlsx]Sheet1!A1"), each once.
    std::vector<std::string> external_books;
    // Results depend on more than the referenced cells' values (INDIRECT, NOW, CELL...).
    bool is_volatile = false;
    // Number of memo slots (see Node::memo).
    int memo_count = 0;

    const Node& At(int i) const { return nodes[static_cast<size_t>(i)]; }
    const RefSpec& RefOf(const Node& n) const { return refs[static_cast<size_t>(n.ref)]; }
    RefSpec& RefOf(const Node& n) { return refs[static_cast<size_t>(n.ref)]; }
    bool HasMissingFunctions() const { return !missing_functions.empty(); }
};

using FormulaPtr = std::shared_ptr<const Formula>;

}  // namespace sim::formula
