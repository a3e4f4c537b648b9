#include "sim/formula/printer.h"

#include <vector>

#include "host/reference_text.h"
#include "host/value.h"

namespace sim::formula {

namespace {

std::string QuoteText(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

const char* OperatorText(Op op) {
    switch (op) {
    case Op::Add:
        return "+";
    case Op::Subtract:
        return "-";
    case Op::Multiply:
        return "*";
    case Op::Divide:
        return "/";
    case Op::Power:
        return "^";
    case Op::Concat:
        return "&";
    case Op::Equal:
        return "=";
    case Op::NotEqual:
        return "<>";
    case Op::Less:
        return "<";
    case Op::LessEqual:
        return "<=";
    case Op::Greater:
        return ">";
    case Op::GreaterEqual:
        return ">=";
    case Op::Range:
        return ":";
    case Op::Intersect:
        return "";
    case Op::Negate:
        return "-";
    case Op::Plus:
        return "+";
    default:
        return "";
    }
}

std::string R1C1Part(char letter, const Coord& c) {
    std::string s(1, letter);
    if (c.absolute) return s + std::to_string(c.value);
    if (c.value != 0) s += "[" + std::to_string(c.value) + "]";
    return s;
}

// Prints without recursion: a stack of nodes, each with the number of its children already printed, so chains of
// operators of any length print in constant stack.
class Printer {
public:
    Printer(const Formula& f, const PrintOptions& o) : f_(f), o_(o) {}

    std::string Run() {
        std::string out = "=";
        struct Item {
            int node;
            size_t printed;  // children printed so far
        };
        std::vector<Item> stack{{f_.root, 0}};
        while (!stack.empty()) {
            Item& item = stack.back();
            const Node& n = f_.At(item.node);
            size_t count = n.children.size();
            if (item.printed == 0)
                Before(n, out);
            else if (item.printed < count)
                Between(n, item.printed - 1, out);
            if (item.printed == count) {
                After(n, out);
                stack.pop_back();
                continue;
            }
            int child = n.children[item.printed++];
            stack.push_back({child, 0});
        }
        out += f_.trailing_space;
        return out;
    }

private:
    // What comes before the first child (or the whole of a leaf).
    void Before(const Node& n, std::string& out) {
        out += n.space;
        switch (n.kind) {
        case NodeKind::Number:
            out += host::FormatGeneralNumber(n.number);
            break;
        case NodeKind::Text:
            out += QuoteText(n.text);
            break;
        case NodeKind::Logical:
            out += n.logical ? "TRUE" : "FALSE";
            break;
        case NodeKind::Error:
            out += host::ErrorText(n.error);
            break;
        case NodeKind::Reference:
            out += PrintReference(f_.RefOf(n), o_);
            break;
        case NodeKind::Name:
            if (f_.RefOf(n).has_sheet) out += host::reference::SheetPrefix(f_.RefOf(n).sheet, f_.RefOf(n).book);
            out += n.text;
            break;
        case NodeKind::Unary:
            out += OperatorText(n.op);
            break;
        case NodeKind::Paren:
        case NodeKind::Union:
            out += "(";
            break;
        case NodeKind::Function:
            out += n.text + "(";
            break;
        case NodeKind::Array:
            out += "{";
            break;
        default:
            break;
        }
    }

    // What comes after child i when another child follows.
    void Between(const Node& n, size_t i, std::string& out) {
        switch (n.kind) {
        case NodeKind::Binary:
            out += n.op_space;
            out += OperatorText(n.op);
            break;
        case NodeKind::Paren:
        case NodeKind::Union:
        case NodeKind::Function:
            out += n.close_spaces[i];
            out += ",";
            break;
        case NodeKind::Array:
            out += n.close_spaces[i];
            out += (i + 1) % static_cast<size_t>(n.array_columns) == 0 ? ";" : ",";
            break;
        default:
            break;
        }
    }

    // What comes after the last child.
    void After(const Node& n, std::string& out) {
        switch (n.kind) {
        case NodeKind::Percent:
            out += n.op_space;
            out += "%";
            break;
        case NodeKind::Paren:
        case NodeKind::Union:
        case NodeKind::Function:
            if (!n.close_spaces.empty()) out += n.close_spaces.back();
            out += ")";
            break;
        case NodeKind::Array:
            if (!n.close_spaces.empty()) out += n.close_spaces.back();
            out += "}";
            break;
        default:
            break;
        }
    }

    const Formula& f_;
    const PrintOptions& o_;
};

// A1 text of one coordinate, or nullopt when a relative one leaves the grid.
std::optional<std::string> RowA1(const Coord& c, const PrintOptions& o) {
    auto r = Resolve(c, o.base_row, o.grid.rows, o.wrap);
    if (!r) return std::nullopt;
    return (c.absolute ? "$" : "") + std::to_string(*r);
}

std::optional<std::string> ColumnA1(const Coord& c, const PrintOptions& o) {
    auto v = Resolve(c, o.base_col, o.grid.columns, o.wrap);
    if (!v) return std::nullopt;
    return (c.absolute ? "$" : "") + host::reference::ColumnLetters(*v);
}

std::optional<std::string> BodyA1(const RefSpec& ref, const PrintOptions& o) {
    switch (ref.shape) {
    case RefShape::Cell: {
        auto c = ColumnA1(ref.col1, o), r = RowA1(ref.row1, o);
        if (!c || !r) return std::nullopt;
        return *c + *r;
    }
    case RefShape::Area: {
        auto c1 = ColumnA1(ref.col1, o), r1 = RowA1(ref.row1, o);
        auto c2 = ColumnA1(ref.col2, o), r2 = RowA1(ref.row2, o);
        if (!c1 || !r1 || !c2 || !r2) return std::nullopt;
        return *c1 + *r1 + ":" + *c2 + *r2;
    }
    case RefShape::Rows: {
        auto r1 = RowA1(ref.row1, o), r2 = RowA1(ref.row2, o);
        if (!r1 || !r2) return std::nullopt;
        return *r1 + ":" + *r2;
    }
    case RefShape::Columns: {
        auto c1 = ColumnA1(ref.col1, o), c2 = ColumnA1(ref.col2, o);
        if (!c1 || !c2) return std::nullopt;
        return *c1 + ":" + *c2;
    }
    }
    return std::nullopt;
}

std::string BodyR1C1(const RefSpec& ref) {
    switch (ref.shape) {
    case RefShape::Cell:
        return R1C1Part('R', ref.row1) + R1C1Part('C', ref.col1);
    case RefShape::Area:
        return R1C1Part('R', ref.row1) + R1C1Part('C', ref.col1) + ":" + R1C1Part('R', ref.row2) +
               R1C1Part('C', ref.col2);
    case RefShape::Rows: {
        std::string a = R1C1Part('R', ref.row1), b = R1C1Part('R', ref.row2);
        return a == b ? a : a + ":" + b;
    }
    case RefShape::Columns: {
        std::string a = R1C1Part('C', ref.col1), b = R1C1Part('C', ref.col2);
        return a == b ? a : a + ":" + b;
    }
    }
    return {};
}

}  // namespace

// The prefix of a run of sheets, "Jan:Mar!" or "'[Book 1.xlsx]Jan:Mar 2'!", quoted when either name needs it.
std::string SheetRunPrefix(const RefSpec& ref) {
    return host::reference::SheetRangePrefix(ref.sheet, ref.last_sheet, ref.book);
}

std::string PrintReference(const RefSpec& ref, const PrintOptions& options) {
    std::string out;
    if (!ref.last_sheet.empty())
        out += SheetRunPrefix(ref);
    else if (ref.has_sheet)
        out += host::reference::SheetPrefix(ref.sheet, ref.book);
    if (ref.invalid) return out + "#REF!";
    if (options.style == RefStyle::R1C1) return out + BodyR1C1(ref);
    auto body = BodyA1(ref, options);
    return out + (body ? *body : std::string("#REF!"));
}

std::string PrintFormula(const Formula& formula, const PrintOptions& options) {
    return Printer(formula, options).Run();
}

}  // namespace sim::formula
