#include "sim/formula/evaluation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "sim/formula/call.h"
#include "sim/formula/coercion.h"
#include "sim/formula/functions.h"

namespace sim::formula {

namespace {

char KindAt(std::string_view kinds, size_t i) {
    if (kinds.empty()) return 'V';
    return i < kinds.size() ? kinds[i] : kinds.back();
}

host::Value DefaultFor(char kind) {
    switch (kind) {
    case 'N': return 0.0;
    case 'S': return std::string();
    case 'B': return false;
    default: return host::Value();
    }
}

}  // namespace

namespace {

bool IsChainNode(const Node& n) {
    return n.kind == NodeKind::Binary || n.kind == NodeKind::Unary || n.kind == NodeKind::Percent;
}

}  // namespace

Operand Evaluation::Eval(int index, const Place& place) {
    // Only brackets and names recurse (both bounded); this stops anything the bounds miss.
    if (engine_.StackExhausted()) return host::Value(host::ErrorValue::Num);
    const Node& n = formula_.At(index);
    switch (n.kind) {
    case NodeKind::Number: return host::Value(n.number);
    case NodeKind::Text: return host::Value(n.text);
    case NodeKind::Logical: return host::Value(n.logical);
    case NodeKind::Error: return host::Value(n.error);
    case NodeKind::Missing: return host::Value();
    case NodeKind::Reference: return engine_.ReferenceOperand(formula_.RefOf(n), place);
    case NodeKind::Name: {
        const NameDefinition* def = engine_.ResolveName(n.text, formula_.RefOf(n), place.sheet);
        if (!def) return host::Value(host::ErrorValue::Name);
        return engine_.EvaluateName(*def, place);
    }
    case NodeKind::Paren: return Eval(n.children[0], place);
    case NodeKind::Unary:
    case NodeKind::Percent:
    case NodeKind::Binary: return Chain(index, place);
    case NodeKind::Union: {
        Reference r;
        for (size_t i = 0; i < n.children.size(); ++i) {
            Operand o = Eval(n.children[i], place);
            if (IsErrorValue(o)) return o;
            if (!IsReference(o)) return host::Value(host::ErrorValue::Value);
            const Reference& part = std::get<Reference>(o);
            for (size_t k = 0; k < part.Count(); ++k) {
                if (i == 0 && k == 0)
                    r.first = part[k];
                else
                    r.Add(part[k]);
            }
        }
        return r;
    }
    case NodeKind::Function: {
        if (n.memo < 0) return Function(n, place);
        std::optional<Operand>& slot = memo_[static_cast<size_t>(n.memo)];
        if (!slot) slot = Function(n, place);
        return *slot;
    }
    case NodeKind::Array: {
        Array a;
        a.rows = n.array_rows;
        a.columns = n.array_columns;
        a.cells.reserve(n.children.size());
        for (int child : n.children) a.cells.push_back(std::get<host::Value>(Eval(child, place)));
        return a;
    }
    }
    return host::Value(host::ErrorValue::Value);
}

Operand Evaluation::Chain(int top, const Place& place) {
    // The spine from the top operator down its left operands; most chains are one or two long.
    std::array<int, 8> near{};
    std::vector<int> far;
    size_t length = 0;
    int bottom = top;
    while (IsChainNode(formula_.At(bottom))) {
        if (length < near.size())
            near[length] = bottom;
        else
            far.push_back(bottom);
        ++length;
        bottom = formula_.At(bottom).children[0];
    }
    Operand value = Eval(bottom, place);
    for (size_t k = length; k-- > 0;) {
        int node = k < near.size() ? near[k] : far[k - near.size()];
        value = Apply(formula_.At(node), std::move(value), place);
    }
    return value;
}

Operand Evaluation::Apply(const Node& n, Operand left, const Place& place) {
    switch (n.kind) {
    case NodeKind::Unary: {
        host::Value v = engine_.ToScalar(left, place);
        if (n.op == Op::Plus || v.IsError()) return v;
        return Arithmetic(0.0, v, Op::Subtract);
    }
    case NodeKind::Percent: return Arithmetic(engine_.ToScalar(left, place), 100.0, Op::Divide);
    default: break;
    }
    Operand right = Eval(n.children[1], place);
    if (n.op == Op::Range) return RangeOf(left, right);
    if (n.op == Op::Intersect) return IntersectionOf(left, right);
    host::Value x = engine_.ToScalar(left, place);
    host::Value y = engine_.ToScalar(right, place);
    switch (n.op) {
    case Op::Equal:
    case Op::NotEqual:
    case Op::Less:
    case Op::LessEqual:
    case Op::Greater:
    case Op::GreaterEqual: return Compare(x, y, n.op);
    default: return Arithmetic(x, y, n.op);
    }
}

Operand Evaluation::RangeOf(const Operand& a, const Operand& b) {
    if (IsErrorValue(a)) return a;
    if (IsErrorValue(b)) return b;
    if (!IsReference(a) || !IsReference(b)) return host::Value(host::ErrorValue::Value);
    const Reference& x = std::get<Reference>(a);
    const Reference& y = std::get<Reference>(b);
    SheetId sheet = x.first.sheet;
    Rect box = x.first.rect;
    for (const Reference* r : {&x, &y}) {
        for (size_t i = 0; i < r->Count(); ++i) {
            const Area& area = (*r)[i];
            if (!(area.sheet == sheet)) return host::Value(host::ErrorValue::Ref);
            box = Rect{std::min(box.top, area.rect.top), std::min(box.left, area.rect.left),
                       std::max(box.bottom, area.rect.bottom), std::max(box.right, area.rect.right)};
        }
    }
    return Reference(Area{sheet, box});
}

Operand Evaluation::IntersectionOf(const Operand& a, const Operand& b) {
    if (IsErrorValue(a)) return a;
    if (IsErrorValue(b)) return b;
    if (!IsReference(a) || !IsReference(b)) return host::Value(host::ErrorValue::Value);
    const Reference& x = std::get<Reference>(a);
    const Reference& y = std::get<Reference>(b);
    Reference out;
    bool any = false;
    for (size_t i = 0; i < x.Count(); ++i) {
        for (size_t k = 0; k < y.Count(); ++k) {
            if (!(x[i].sheet == y[k].sheet)) continue;
            auto r = Intersect(x[i].rect, y[k].rect);
            if (!r) continue;
            if (!any)
                out.first = Area{x[i].sheet, *r};
            else
                out.Add(Area{x[i].sheet, *r});
            any = true;
        }
    }
    if (!any) return host::Value(host::ErrorValue::Null);
    return out;
}

Operand Evaluation::Function(const Node& n, const Place& place) {
    if (n.function < 0) return host::Value(host::ErrorValue::Name);
    const FunctionSpec& entry_def = FunctionAt(n.function);
    Call call(*this, n, place);
    size_t count = n.children.size();
    call.args_.Resize(count);
    for (size_t i = 0; i < count; ++i) {
        char kind = KindAt(entry_def.kinds, i);
        const Node& child = formula_.At(n.children[i]);
        if (child.kind == NodeKind::Missing) {
            call.missing_[i] = true;
            call.args_[i] = DefaultFor(kind);
            continue;
        }
        if (kind == 'L') continue;
        Operand o = Eval(n.children[i], place);
        if (kind == 'R') {
            call.args_[i] = std::move(o);
            continue;
        }
        host::Value v = engine_.ToScalar(o, place);
        if (kind == 'E') {
            call.args_[i] = std::move(v);
            continue;
        }
        if (v.IsError()) return v;
        switch (kind) {
        case 'N': {
            auto x = ToNumber(v);
            if (!x) return host::Value(host::ErrorValue::Value);
            if (!std::isfinite(*x)) return host::Value(host::ErrorValue::Num);
            call.args_[i] = host::Value(*x);
            break;
        }
        case 'S': call.args_[i] = host::Value(ToText(v)); break;
        case 'B': {
            auto x = ToLogical(v);
            if (!x) return host::Value(host::ErrorValue::Value);
            if (!std::isfinite(*x)) return host::Value(host::ErrorValue::Num);
            call.args_[i] = host::Value(*x);
            break;
        }
        default: call.args_[i] = std::move(v); break;
        }
    }
    return entry_def.body(call);
}

Operand Call::Lazy(size_t i) {
    if (missing_[i]) return host::Value();
    return ev_.Eval(node_.children[i], place_);
}

host::Value Call::LazyValue(size_t i) { return ev_.engine().ToScalar(Lazy(i), place_); }

Engine& Call::engine() { return ev_.engine(); }

host::Value Call::Scalar(const Operand& o) { return ev_.engine().ToScalar(o, place_); }

void Call::ForEachValue(size_t i, const std::function<void(const host::Value&, bool)>& visit) {
    const Operand& o = args_[i];
    if (const auto* r = std::get_if<Reference>(&o)) {
        for (size_t k = 0; k < r->Count(); ++k)
            engine().ForEachValue((*r)[k], [&](long, long, const host::Value& v) { visit(v, true); });
    } else if (const auto* a = std::get_if<Array>(&o)) {
        for (const auto& v : a->cells) visit(v, false);
    } else {
        visit(std::get<host::Value>(o), false);
    }
}

}  // namespace sim::formula
