#include "sim/formula/parser.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_map>

#include "host/text.h"
#include "sim/formula/functions.h"
#include "sim/formula/indirect_of_address.h"
#include "sim/formula/shared_calls.h"

namespace sim::formula {

namespace {

// Binding strength of a binary operator token; 0 for anything that is not one.
int Precedence(const Token& t) {
    if (t.kind != TokenKind::Operator) return 0;
    switch (t.op) {
    case Op::Equal:
    case Op::NotEqual:
    case Op::Less:
    case Op::LessEqual:
    case Op::Greater:
    case Op::GreaterEqual:
        return 1;
    case Op::Concat:
        return 2;
    case Op::Add:
    case Op::Subtract:
        return 3;
    case Op::Multiply:
    case Op::Divide:
        return 4;
    case Op::Power:
        return 5;
    default:
        return 0;
    }
}

bool IsPercent(const Token& t) { return t.kind == TokenKind::Operator && t.op == Op::None && t.text == "%"; }

class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)), f_(std::make_shared<Formula>()) {
        f_->nodes.reserve(t_.size());
    }

    FormulaPtr Run() {
        if (Peek().kind == TokenKind::Operator && Peek().op == Op::Equal) ++pos_;
        if (Peek().kind == TokenKind::End) throw SyntaxError("empty formula");
        f_->root = Expression();
        if (Peek().kind != TokenKind::End) throw SyntaxError("unexpected text after the formula");
        f_->trailing_space = Peek().space;
        ShareRepeatedCalls();
        MarkIndirectsOfAddresses(*f_);
        return f_;
    }

private:
    const Token& Peek() const { return t_[std::min(pos_, t_.size() - 1)]; }
    Token& PeekMutable() { return t_[std::min(pos_, t_.size() - 1)]; }
    Token& Next() {
        Token& t = t_[std::min(pos_, t_.size() - 1)];
        if (pos_ < t_.size() - 1) ++pos_;
        return t;
    }
    bool PeekOp(Op op) const { return Peek().kind == TokenKind::Operator && Peek().op == op; }

    int Add(Node n) {
        f_->nodes.push_back(std::move(n));
        return static_cast<int>(f_->nodes.size() - 1);
    }

    int AddRef(RefSpec r) {
        if (!r.book.empty() &&
            std::none_of(f_->external_books.begin(), f_->external_books.end(),
                         [&](const std::string& b) { return host::text::EqualsIgnoreCase(b, r.book); }))
            f_->external_books.push_back(r.book);
        f_->refs.push_back(std::move(r));
        return static_cast<int>(f_->refs.size() - 1);
    }

    int Binary(Op op, std::string op_space, int left, int right) {
        Node n;
        n.kind = NodeKind::Binary;
        n.op = op;
        n.op_space = std::move(op_space);
        n.children = {left, right};
        return Add(std::move(n));
    }

    // One bracket level: function arguments, parentheses, arrays.
    struct Bracket {
        Bracket(int& depth, int limit, const char* message) : depth_(depth) {
            if (++depth_ > limit) {
                --depth_;
                throw SyntaxError(message);
            }
        }
        ~Bracket() { --depth_; }
        int& depth_;
    };

    // Operators by precedence climbing over two explicit stacks, so a chain of any length ("=1+1+...+1")
    // costs no recursion; only brackets recurse.
    int Expression() {
        struct Pending {
            Op op;
            int precedence;
            std::string space;
        };
        std::vector<int> operands;
        std::vector<Pending> operators;
        auto reduce = [&] {
            int right = operands.back();
            operands.pop_back();
            int left = operands.back();
            Pending p = std::move(operators.back());
            operators.pop_back();
            operands.back() = Binary(p.op, std::move(p.space), left, right);
        };
        for (;;) {
            operands.push_back(SignedOperand());
            int precedence = Precedence(Peek());
            if (precedence == 0) break;
            Token& op = Next();
            while (!operators.empty() && operators.back().precedence >= precedence) reduce();
            operators.push_back({op.op, precedence, op.space});
        }
        while (!operators.empty()) reduce();
        return operands.back();
    }

    // Signs before an operand bind tighter than "%" and "^": "-2^2" is 4, "-5%" is -0.05.
    int SignedOperand() {
        struct Sign {
            Op op;
            std::string space;
        };
        std::vector<Sign> signs;
        while (PeekOp(Op::Subtract) || PeekOp(Op::Add)) {
            Token& t = Next();
            signs.push_back({t.op == Op::Subtract ? Op::Negate : Op::Plus, t.space});
        }
        int operand = RangeExpr();
        for (auto it = signs.rbegin(); it != signs.rend(); ++it) {
            Node n;
            n.kind = NodeKind::Unary;
            n.op = it->op;
            n.space = std::move(it->space);
            n.children = {operand};
            operand = Add(std::move(n));
        }
        while (IsPercent(Peek())) {
            Token& op = Next();
            Node n;
            n.kind = NodeKind::Percent;
            n.op_space = op.space;
            n.children = {operand};
            operand = Add(std::move(n));
        }
        return operand;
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
                std::string space = std::move(PeekMutable().space);
                PeekMutable().space.clear();
                left = Binary(Op::Intersect, std::move(space), left, Primary());
            } else {
                return left;
            }
        }
    }

    bool IsReferenceLike(int node) const {
        const Node& n = f_->At(node);
        return n.kind == NodeKind::Reference || n.kind == NodeKind::Name || n.kind == NodeKind::Union ||
               (n.kind == NodeKind::Binary && (n.op == Op::Range || n.op == Op::Intersect)) ||
               (n.kind == NodeKind::Function && (n.text == "INDIRECT" || n.text == "INDEX"));
    }

    int Primary() {
        if (Peek().kind == TokenKind::End) throw SyntaxError("operand expected");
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
            n.ref = AddRef(std::move(t.ref));
            return Add(std::move(n));
        case TokenKind::Identifier:
            return Identifier(t, std::move(n));
        case TokenKind::OpenParen:
            return Parenthesised(std::move(n));
        case TokenKind::OpenBrace:
            return ArrayConstant(std::move(n));
        default:
            throw SyntaxError("operand expected");
        }
    }

    // A function name in upper case, as the host prints it; the prefixes that files give functions of newer hosts
    // ("_xlfn.CONCAT", "_xlfn._xlws.SORT") stay in lower case, as files have them.
    static std::string FunctionName(const std::string& written) {
        std::string name = host::text::ToUpper(written);
        std::size_t prefix = 0;
        for (std::string_view p : {"_XLFN.", "_XLWS.", "_XLUDF."})
            if (name.compare(prefix, p.size(), p) == 0) {
                for (std::size_t i = prefix; i < prefix + p.size(); ++i)
                    name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
                prefix += p.size();
            }
        return name;
    }

    int Identifier(Token& t, Node n) {
        if (!t.qualified && Peek().kind == TokenKind::OpenParen && Peek().space.empty())
            return Function(t, std::move(n));
        std::string upper = host::text::ToUpper(t.text);
        if (!t.qualified && (upper == "TRUE" || upper == "FALSE")) {
            n.kind = NodeKind::Logical;
            n.logical = upper == "TRUE";
            return Add(std::move(n));
        }
        n.kind = NodeKind::Name;
        n.text = std::move(t.text);
        n.ref = AddRef(std::move(t.ref));
        return Add(std::move(n));
    }

    int Function(Token& t, Node n) {
        Bracket functions(function_depth_, kMaxFunctionNesting, "more than 64 levels of nested functions");
        Bracket brackets(bracket_depth_, kMaxBrackets, "brackets nested too deeply");
        Next();  // (
        n.kind = NodeKind::Function;
        n.text = FunctionName(t.text);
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
                if (n.children.size() >= static_cast<size_t>(kMaxArguments))
                    throw SyntaxError("more than 255 arguments in a function call");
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
            const FunctionSpec& spec = FunctionAt(n.function);
            int count = static_cast<int>(n.children.size());
            if (count < spec.min_args || count > spec.max_args) throw SyntaxError("wrong number of arguments");
        }
        return Add(std::move(n));
    }

    int Parenthesised(Node n) {
        Bracket brackets(bracket_depth_, kMaxBrackets, "brackets nested too deeply");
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
        Bracket brackets(bracket_depth_, kMaxBrackets, "brackets nested too deeply");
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
            default:
                throw SyntaxError("constant expected in array");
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

    // Calls that occur more than once with the same arguments share a memo slot.
    void ShareRepeatedCalls() {
        std::vector<int> klass = SubtreeClasses().Of(*f_);
        std::unordered_map<int, std::vector<int>> calls;
        for (size_t i = 0; i < f_->nodes.size(); ++i)
            if (f_->nodes[i].kind == NodeKind::Function) calls[klass[i]].push_back(static_cast<int>(i));
        for (auto& [k, nodes] : calls) {
            if (nodes.size() < 2) continue;
            for (int i : nodes) f_->nodes[static_cast<size_t>(i)].memo = f_->memo_count;
            ++f_->memo_count;
        }
    }

    std::vector<Token> t_;
    size_t pos_ = 0;
    int function_depth_ = 0;
    int bracket_depth_ = 0;
    std::shared_ptr<Formula> f_;
};

}  // namespace

FormulaPtr ParseFormula(std::string_view text, const ParseOptions& options) {
    std::string_view body = !text.empty() && text[0] == '=' ? text.substr(1) : text;  // as a file stores it
    if (static_cast<long>(body.size()) > kMaxFormulaLength && host::text::Length(body) > kMaxFormulaLength)
        throw SyntaxError("the formula is longer than 8,192 characters");
    return Parser(Tokenize(text, options)).Run();
}

}  // namespace sim::formula
