#include "sim/formula/evaluation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "sim/formula/array_ops.h"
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
    case 'N':
        return 0.0;
    case 'S':
        return std::string();
    case 'B':
        return false;
    default:
        return host::Value();
    }
}

}  // namespace

namespace {

bool IsChainNode(const Node& n) {
    return n.kind == NodeKind::Binary || n.kind == NodeKind::Unary || n.kind == NodeKind::Percent;
}

host::Value Operate(Op op, const host::Value& x, const host::Value& y) {
    switch (op) {
    case Op::Equal:
    case Op::NotEqual:
    case Op::Less:
    case Op::LessEqual:
    case Op::Greater:
    case Op::GreaterEqual:
        return Compare(x, y, op);
    default:
        return Arithmetic(x, y, op);
    }
}

host::Value Negate(const host::Value& v) { return v.IsError() ? v : Arithmetic(0.0, v, Op::Subtract); }
host::Value Percent(const host::Value& v) { return Arithmetic(v, 100.0, Op::Divide); }

}  // namespace

Operand Evaluation::Eval(int index, const Place& place) {
    // Only brackets and names recurse (both bounded); this stops anything the bounds miss.
    if (engine_.StackExhausted()) {
        // A restricted engine's budget is smaller than the host's: the cell is given up, not given #NUM!.
        if (engine_.restricted_) engine_.GiveUp();
        return host::Value(host::ErrorValue::Num);
    }
    const Node& n = formula_.At(index);
    switch (n.kind) {
    case NodeKind::Number:
        return host::Value(n.number);
    case NodeKind::Text:
        return host::Value(n.text);
    case NodeKind::Logical:
        return host::Value(n.logical);
    case NodeKind::Error:
        return host::Value(n.error);
    case NodeKind::Missing:
        return host::Value();
    case NodeKind::Reference:
        return engine_.ReferenceOperand(formula_.RefOf(n), place);
    case NodeKind::Name: {
        const NameDefinition* def = engine_.ResolveName(n.text, formula_.RefOf(n), place.sheet);
        if (!def) return host::Value(host::ErrorValue::Name);
        return engine_.EvaluateName(*def, place);
    }
    case NodeKind::Paren:
        return Eval(n.children[0], place);
    case NodeKind::Unary:
    case NodeKind::Percent:
    case NodeKind::Binary:
        return Chain(index, place);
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
        const int shared = shared_ ? (*shared_->slots)[static_cast<size_t>(index)] : -1;
        if (n.memo < 0 && shared < 0) return Function(n, place);
        size_t at = (shared >= 0 ? shared_->base + static_cast<size_t>(shared) * 2
                                 : memo_base_ + static_cast<size_t>(n.memo) * 2) +
                    (array_mode_ ? 1 : 0);
        if (const std::optional<Operand>& known = engine_.memo_stack_[at]) return *known;
        Operand result = Function(n, place);
        engine_.memo_stack_[at] = result;  // indexed again: nested evaluations may have moved the stack
        return result;
    }
    case NodeKind::Array: {
        Array a;
        a.rows = n.array_rows;
        a.columns = n.array_columns;
        a.cells.reserve(n.children.size());
        for (int child : n.children) a.cells.push_back(std::get<host::Value>(Eval(child, place)));
        return Share(std::move(a));
    }
    }
    return host::Value(host::ErrorValue::Value);
}

Operand Evaluation::Chain(int top, const Place& place) {
    // One operator over an operand that is no chain (most chains): no spine to collect.
    const Node& t = formula_.At(top);
    if (!IsChainNode(formula_.At(t.children[0]))) return Apply(t, Eval(t.children[0], place), place);
    // The spine from the top operator down its left operands.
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
    for (size_t k = length; k-- > 1;) {
        int node = k < near.size() ? near[k] : far[k - near.size()];
        value = Apply(formula_.At(node), std::move(value), place);
    }
    // The top operator's result is made where the caller takes it, not moved into the running value.
    return Apply(formula_.At(top), std::move(value), place);
}

Operand Evaluation::Apply(const Node& n, Operand&& left, const Place& place) {
    if (n.kind == NodeKind::Unary || n.kind == NodeKind::Percent) {
        if (n.kind == NodeKind::Unary && n.op == Op::Plus) return std::move(left);  // "+" leaves even a range as it is
        auto f = n.kind == NodeKind::Unary ? Negate : Percent;
        if (Spread(left)) return Map(*ArrayIn(left), f);
        return f(engine_.ToScalar(std::move(left), place));
    }
    Operand right = Eval(n.children[1], place);
    if (n.op == Op::Range) return RangeOf(left, right);
    if (n.op == Op::Intersect) return IntersectionOf(left, right);
    bool left_array = Spread(left), right_array = Spread(right);
    if (left_array || right_array) {
        Array left_single, right_single;
        if (!left_array) left_single = Array::Single(engine_.ToScalar(left, place));
        if (!right_array) right_single = Array::Single(engine_.ToScalar(right, place));
        const Array& a = left_array ? *ArrayIn(left) : left_single;
        const Array& b = right_array ? *ArrayIn(right) : right_single;
        Op op = n.op;
        return Combine(a, b, [op](const host::Value& x, const host::Value& y) { return Operate(op, x, y); });
    }
    host::Value left_scratch, right_scratch;
    return Operate(n.op, engine_.ScalarOf(left, place, left_scratch), engine_.ScalarOf(right, place, right_scratch));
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

namespace {

// The value an argument of kind N, S, B or V hands to the function; false (with the error in `v`) when it ends
// the call.
bool Coerce(char kind, host::Value& v) {
    if (v.IsError()) return false;
    switch (kind) {
    case 'N': {
        auto x = ToNumber(v);
        if (!x) {
            v = host::ErrorValue::Value;
            return false;
        }
        if (!std::isfinite(*x)) {
            v = host::ErrorValue::Num;
            return false;
        }
        v = *x;
        return true;
    }
    case 'S':
        if (!v.IsText()) v = ToText(v);
        return true;
    case 'B': {
        auto x = ToLogical(v);
        if (!x) {
            v = host::ErrorValue::Value;
            return false;
        }
        v = *x;
        return true;
    }
    default:
        return true;
    }
}

bool Liftable(char kind) {
    return kind == 'N' || kind == 'S' || kind == 'B' || kind == 'V' || kind == 'E' || kind == 'C';
}

}  // namespace

bool Evaluation::SpreadRange(Operand& o) {
    const auto* r = std::get_if<Reference>(&o);
    if (!r || (r->Count() == 1 && r->first.rect.Cells() == 1)) return false;
    o = engine_.ArrayOf(*r);  // an array, or #VALUE! for several areas
    return IsArray(o);
}

Operand Evaluation::Function(const Node& n, const Place& place) {
    if (n.function < 0) return host::Value(host::ErrorValue::Name);
    if (n.indirect_of_address)
        if (std::optional<Operand> shortcut = IndirectOfAddress(n, place)) return std::move(*shortcut);
    const FunctionSpec& spec = FunctionAt(n.function);
    Call call(*this, n, place);
    size_t count = n.children.size();
    bool lifted = false;
    for (size_t i = 0; i < count; ++i) {
        char kind = KindAt(spec.kinds, i);
        const Node& child = formula_.At(n.children[i]);
        if (child.kind == NodeKind::Missing) {
            call.Add(DefaultFor(kind), Call::kMissing);
            continue;
        }
        if (kind == 'L') {
            call.AddMade([] { return Operand(); }, Call::kPending);  // empty until asked
            continue;
        }
        if (kind == 'A') {
            bool outer = array_mode_;
            array_mode_ = true;
            call.AddMade([&] { return Eval(n.children[i], place); }, 0);
            array_mode_ = outer;
            continue;
        }
        if (kind == 'R') {
            call.AddMade([&] { return Eval(n.children[i], place); }, 0);
            continue;
        }
        Operand o = Eval(n.children[i], place);
        if (Liftable(kind) && Spread(o)) {
            lifted = true;
            call.Add(std::move(o), 0);
            continue;
        }
        call.AddMade([&] { return engine_.ToScalar(std::move(o), place); }, 0);
        if (kind == 'E' || kind == 'C') continue;
        host::Value& v = std::get<host::Value>(call.args_[i]);  // coerced where it lies
        if (!Coerce(kind, v)) return v;
    }
    if (lifted) return Lifted(spec, call, place);
    return spec.body(call);
}

Operand Evaluation::Lifted(const FunctionSpec& spec, Call& call, const Place& place) {
    size_t count = call.Count();
    // Every lazy argument is needed per element: evaluate it once, as an array where it is one.
    for (size_t i = 0; i < count; ++i) {
        if (!(call.flags_[i] & Call::kPending)) continue;
        Operand o = Eval(call.node_.children[i], place);
        Spread(o);
        call.args_[i] = std::move(o);
        call.flags_[i] &= static_cast<std::uint8_t>(~Call::kPending);
    }
    std::vector<const Array*> arrays;
    std::vector<int> array_of(count, -1);
    for (size_t i = 0; i < count; ++i) {
        char kind = KindAt(spec.kinds, i);
        if (kind == 'R' || kind == 'A') continue;
        if (const auto* a = ArrayIn(call.args_[i])) {
            array_of[i] = static_cast<int>(arrays.size());
            arrays.push_back(a);
        }
    }
    return CombineAll(arrays, [&](const std::vector<const host::Value*>& at) -> host::Value {
        Call element(*this, call.node_, place);
        element.args_.Resize(count);
        element.parent_ = &call.args_;
        for (size_t i = 0; i < count; ++i) {
            element.flags_[i] = call.flags_[i] & Call::kMissing;
            char kind = KindAt(spec.kinds, i);
            if (kind == 'R' || kind == 'A') {
                element.flags_[i] |= Call::kBorrowed;
                continue;
            }
            if (array_of[i] < 0) {
                if (kind == 'L' && !std::holds_alternative<host::Value>(call.args_[i]))
                    element.flags_[i] |= Call::kBorrowed;  // a reference or value the branch gives as it is
                else
                    element.args_[i] = call.args_[i];
                continue;
            }
            host::Value v = *at[static_cast<size_t>(array_of[i])];
            if (kind != 'E' && kind != 'C' && kind != 'L' && !call.Missing(i) && !Coerce(kind, v)) return v;
            element.args_[i] = std::move(v);
        }
        return engine_.ToScalar(spec.body(element), place);
    });
}

Operand Call::Lazy(size_t i) {
    if (flags_[i] & kMissing) return host::Value();
    if (flags_[i] & kPending) return ev_.Eval(node_.children[i], place_);
    return Raw(i);
}

Engine& Call::engine() { return ev_.engine(); }

bool Call::ArrayMode() const { return ev_.ArrayMode(); }

host::Value Call::Scalar(const Operand& o) { return ev_.engine().ToScalar(o, place_); }

void Call::ForEachValueOf(const Operand& o, FunctionRef<void(const host::Value&, bool, size_t)> visit) {
    if (const auto* r = std::get_if<Reference>(&o)) {
        for (size_t k = 0; k < r->Count(); ++k)
            engine().ForEachValue((*r)[k], [&](long, long, const host::Value& v) { visit(v, true, 1); });
    } else if (const auto* a = ArrayIn(o)) {
        a->ForEach([&](const host::Value& v, size_t times) { visit(v, false, times); });
    } else {
        visit(std::get<host::Value>(o), false, 1);
    }
}

}  // namespace sim::formula
