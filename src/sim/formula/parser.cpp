#include "sim/formula/parser.h"

#include <algorithm>
#include <unordered_map>

#include "host/text.h"
#include "sim/formula/functions.h"

namespace sim::formula {

namespace {

constexpr int kMaxNesting = 200;

class Parser {
public:
    Parser(std::vector<Token> tokens) : t_(std::move(tokens)), f_(std::make_shared<Formula>()) {}

    FormulaPtr Run() {
        if (Peek().kind == TokenKind::Operator && Peek().op == Op::Equal) ++pos_;
        if (Peek().kind == TokenKind::End) throw SyntaxError("empty formula");
        f_->root = Expression();
        if (Peek().kind != TokenKind::End) throw SyntaxError("unexpected text after the formula");
        f_->trailing_space = Peek().space;
        ShareRepeatedCalls();
        return f_;
    }

private:
    const Token& Peek(size_t ahead = 0) const { return t_[std::min(pos_ + ahead, t_.size() - 1)]; }
    Token& Next() { return t_[pos_++]; }
    bool PeekOp(Op op) const { return Peek().kind == TokenKind::Operator && Peek().op == op; }

    int Add(Node n) {
        f_->nodes.push_back(std::move(n));
        return static_cast<int>(f_->nodes.size() - 1);
    }

    int Binary(Op op, std::string op_space, int left, int right) {
        Node n;
        n.kind = NodeKind::Binary;
        n.op = op;
        n.op_space = std::move(op_space);
        n.children = {left, right};
        return Add(std::move(n));
    }

    struct Depth {
        explicit Depth(int& d) : d_(d) {
            if (++d_ > kMaxNesting) throw SyntaxError("formula nested too deeply");
        }
        ~Depth() { --d_; }
        int& d_;
    };

    int Expression() {
        Depth guard(depth_);
        int left = Concat();
        for (;;) {
            const Token& t = Peek();
            if (t.kind != TokenKind::Operator) return left;
            switch (t.op) {
            case Op::Equal:
            case Op::NotEqual:
            case Op::Less:
            case Op::LessEqual:
            case Op::Greater:
            case Op::GreaterEqual: {
                Token& op = Next();
                left = Binary(op.op, op.space, left, Concat());
                break;
            }
            default: return left;
            }
        }
    }

    int Concat() {
        int left = Additive();
        while (PeekOp(Op::Concat)) {
            Token& op = Next();
            left = Binary(Op::Concat, op.space, left, Additive());
        }
        return left;
    }

    int Additive() {
        int left = Term();
        while (PeekOp(Op::Add) || PeekOp(Op::Subtract)) {
            Token& op = Next();
            left = Binary(op.op, op.space, left, Term());
        }
        return left;
    }

    int Term() {
        int left = Power();
        while (PeekOp(Op::Multiply) || PeekOp(Op::Divide)) {
            Token& op = Next();
            left = Binary(op.op, op.space, left, Power());
        }
        return left;
    }

    int Power() {
        int left = Percent();
        while (PeekOp(Op::Power)) {
            Token& op = Next();
            left = Binary(Op::Power, op.space, left, Percent());
        }
        return left;
    }

    int Percent() {
        int operand = Unary();
        while (Peek().kind == TokenKind::Operator && Peek().op == Op::None && Peek().text == "%") {
            Token& op = Next();
            Node n;
            n.kind = NodeKind::Percent;
            n.op_space = op.space;
            n.children = {operand};
            operand = Add(std::move(n));
        }
        return operand;
    }

    int Unary() {
        if (PeekOp(Op::Subtract) || PeekOp(Op::Add)) {
            Depth guard(depth_);
            Token& op = Next();
            Node n;
            n.kind = NodeKind::Unary;
            n.op = op.op == Op::Subtract ? Op::Negate : Op::Plus;
            n.space = op.space;
            int child = Unary();
            n.children = {child};
            return Add(std::move(n));
        }
        return RangeExpr();
    }

    static bool StartsOperand(const Token& t) {
        return t.kind == TokenKind::Reference || t.kind == TokenKind::Identifier || t.kind == TokenKind::OpenParen;
    }

    int RangeExpr() {
        int left = Primary();
        for (;;) {
            if (PeekOp(Op::Range)) {
                Token& op = Next();
                left = Binary(Op::Range, op.space, left, Primary());
            } else if (!Peek().space.empty() && StartsOperand(Peek()) && IsReferenceLike(left)) {
                std::string space = Peek().space;
                Peek_().space.clear();
                left = Binary(Op::Intersect, std::move(space), left, Primary());
            } else {
                return left;
            }
        }
    }

    Token& Peek_() { return t_[std::min(pos_, t_.size() - 1)]; }

    bool IsReferenceLike(int node) const {
        const Node& n = f_->At(node);
        return n.kind == NodeKind::Reference || n.kind == NodeKind::Name || n.kind == NodeKind::Union ||
               (n.kind == NodeKind::Binary && (n.op == Op::Range || n.op == Op::Intersect)) ||
               (n.kind == NodeKind::Function && n.text != "" && (n.text == "INDIRECT" || n.text == "INDEX"));
    }

    int Primary() {
        Token& t = Next();
        Node n;
        n.space = t.space;
        switch (t.kind) {
        case TokenKind::Number:
            n.kind = NodeKind::Number;
            n.number = t.number;
            return Add(std::move(n));
        case TokenKind::Text:
            n.kind = NodeKind::Text;
            n.text = std::move(t.text);
            return Add(std::move(n));
        case TokenKind::Error:
            n.kind = NodeKind::Error;
            n.error = t.error;
            return Add(std::move(n));
        case TokenKind::Reference:
            n.kind = NodeKind::Reference;
            n.ref = std::move(t.ref);
            return Add(std::move(n));
        case TokenKind::Identifier: return Identifier(t, std::move(n));
        case TokenKind::OpenParen: return Parenthesised(std::move(n));
        case TokenKind::OpenBrace: return ArrayConstant(std::move(n));
        default: throw SyntaxError("operand expected");
        }
    }

    int Identifier(Token& t, Node n) {
        if (!t.qualified && Peek().kind == TokenKind::OpenParen && Peek().space.empty()) return Function(t, std::move(n));
        std::string upper = host::text::ToUpper(t.text);
        if (!t.qualified && (upper == "TRUE" || upper == "FALSE")) {
            n.kind = NodeKind::Logical;
            n.logical = upper == "TRUE";
            return Add(std::move(n));
        }
        n.kind = NodeKind::Name;
        n.text = std::move(t.text);
        n.ref = std::move(t.ref);
        return Add(std::move(n));
    }

    int Function(Token& t, Node n) {
        Depth guard(depth_);
        ++pos_;  // (
        n.kind = NodeKind::Function;
        n.text = host::text::ToUpper(t.text);
        n.function = FindFunction(n.text);
        if (n.function < 0) {
            if (std::find(f_->missing_functions.begin(), f_->missing_functions.end(), n.text) ==
                f_->missing_functions.end())
                f_->missing_functions.push_back(n.text);
        } else if (FunctionAt(n.function).is_volatile) {
            f_->is_volatile = true;
        }
        if (Peek().kind == TokenKind::CloseParen) {
            n.close_spaces.push_back(Next().space);
        } else {
            for (;;) {
                if (Peek().kind == TokenKind::Comma || Peek().kind == TokenKind::CloseParen) {
                    Node missing;
                    missing.kind = NodeKind::Missing;
                    n.children.push_back(Add(std::move(missing)));
                } else {
                    n.children.push_back(Expression());
                }
                Token& sep = Next();
                n.close_spaces.push_back(sep.space);
                if (sep.kind == TokenKind::CloseParen) break;
                if (sep.kind != TokenKind::Comma) throw SyntaxError("',' or ')' expected");
            }
        }
        if (n.function >= 0) {
            const FunctionSpec& entry_def = FunctionAt(n.function);
            int count = static_cast<int>(n.children.size());
            if (count < entry_def.min_args || count > entry_def.max_args) throw SyntaxError("wrong number of arguments");
        }
        return Add(std::move(n));
    }

    int Parenthesised(Node n) {
        Depth guard(depth_);
        n.children.push_back(Expression());
        for (;;) {
            Token& sep = Next();
            n.close_spaces.push_back(sep.space);
            if (sep.kind == TokenKind::CloseParen) break;
            if (sep.kind != TokenKind::Comma) throw SyntaxError("')' expected");
            n.children.push_back(Expression());
        }
        n.kind = n.children.size() == 1 ? NodeKind::Paren : NodeKind::Union;
        return Add(std::move(n));
    }

    int ArrayConstant(Node n) {
        n.kind = NodeKind::Array;
        long columns = 0, in_row = 0, rows = 1;
        for (;;) {
            Token& c = Next();
            Node cell;
            cell.space = c.space;
            bool negative = false;
            Token* v = &c;
            if (c.kind == TokenKind::Operator && c.op == Op::Subtract) {
                negative = true;
                v = &Next();
            }
            switch (v->kind) {
            case TokenKind::Number:
                cell.kind = NodeKind::Number;
                cell.number = negative ? -v->number : v->number;
                break;
            case TokenKind::Text:
                cell.kind = NodeKind::Text;
                cell.text = v->text;
                break;
            case TokenKind::Error:
                cell.kind = NodeKind::Error;
                cell.error = v->error;
                break;
            case TokenKind::Identifier: {
                std::string upper = host::text::ToUpper(v->text);
                if (upper != "TRUE" && upper != "FALSE") throw SyntaxError("constant expected in array");
                cell.kind = NodeKind::Logical;
                cell.logical = upper == "TRUE";
                break;
            }
            default: throw SyntaxError("constant expected in array");
            }
            if (negative && cell.kind != NodeKind::Number) throw SyntaxError("constant expected in array");
            n.children.push_back(Add(std::move(cell)));
            ++in_row;
            Token& sep = Next();
            n.close_spaces.push_back(sep.space);
            if (sep.kind == TokenKind::Comma) continue;
            if (columns == 0) columns = in_row;
            if (in_row != columns) throw SyntaxError("array rows differ in length");
            in_row = 0;
            if (sep.kind == TokenKind::Semicolon) {
                ++rows;
                continue;
            }
            if (sep.kind == TokenKind::CloseBrace) break;
            throw SyntaxError("'}' expected");
        }
        n.array_rows = rows;
        n.array_columns = columns;
        return Add(std::move(n));
    }

    // A key that equal subtrees share: everything but the blanks.
    std::string Key(int index, std::vector<std::string>& keys) const {
        const Node& n = f_->At(index);
        std::string k = std::to_string(static_cast<int>(n.kind)) + "/" + std::to_string(static_cast<int>(n.op)) + "/";
        switch (n.kind) {
        case NodeKind::Number: k += std::to_string(n.number); break;
        case NodeKind::Text: k += "\"" + n.text + "\""; break;
        case NodeKind::Logical: k += n.logical ? "T" : "F"; break;
        case NodeKind::Error: k += std::to_string(static_cast<int>(n.error)); break;
        case NodeKind::Reference:
        case NodeKind::Name: {
            const RefSpec& r = n.ref;
            k += n.text + "|" + r.book + "|" + r.sheet + "|" + std::to_string(static_cast<int>(r.shape)) + "|" +
                 (r.invalid ? "!" : "");
            for (const Coord* c : {&r.row1, &r.col1, &r.row2, &r.col2})
                k += std::to_string(c->value) + (c->absolute ? "$" : "") + ",";
            break;
        }
        case NodeKind::Function: k += n.text; break;
        default: break;
        }
        k += "(";
        for (int child : n.children) k += keys[static_cast<size_t>(child)] + ";";
        return k + ")";
    }

    void ShareRepeatedCalls() {
        // Children precede their parents in the node list, so one pass builds every key.
        std::vector<std::string> keys(f_->nodes.size());
        std::unordered_map<std::string, std::vector<int>> calls;
        for (size_t i = 0; i < f_->nodes.size(); ++i) {
            keys[i] = Key(static_cast<int>(i), keys);
            if (f_->nodes[i].kind == NodeKind::Function) calls[keys[i]].push_back(static_cast<int>(i));
        }
        for (auto& [key, nodes] : calls) {
            if (nodes.size() < 2) continue;
            for (int i : nodes) f_->nodes[static_cast<size_t>(i)].memo = f_->memo_count;
            ++f_->memo_count;
        }
    }

    std::vector<Token> t_;
    size_t pos_ = 0;
    int depth_ = 0;
    std::shared_ptr<Formula> f_;
};

}  // namespace

FormulaPtr ParseFormula(std::string_view text, const ParseOptions& options) {
    return Parser(Tokenize(text, options)).Run();
}

}  // namespace sim::formula
