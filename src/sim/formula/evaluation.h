// The walk over one formula's nodes at one place.
#pragma once

#include <memory>
#include <optional>

#include "sim/formula/engine.h"
#include "sim/formula/formula.h"

namespace sim::formula {

struct FunctionSpec;
class Call;

class Evaluation {
public:
    // In array mode (an array formula) ranges given to operators and to value arguments are read as arrays.
    // With `shared`, calls the formula shares with others evaluated at the same place use the shared slots.
    Evaluation(Engine& engine, const Formula& formula, bool array_mode = false, const SharedSlots* shared = nullptr)
        : engine_(engine), formula_(formula), array_mode_(array_mode),
          memo_base_(engine.PushMemoSlots(static_cast<size_t>(formula.memo_count) * 2)),
          shared_(shared && shared->slots && shared->slots->size() == formula.nodes.size() ? shared : nullptr) {}
    ~Evaluation() { engine_.PopMemoSlots(memo_base_); }
    Evaluation(const Evaluation&) = delete;
    Evaluation& operator=(const Evaluation&) = delete;

    Operand Eval(int node, const Place& place);
    Engine& engine() { return engine_; }
    bool ArrayMode() const { return array_mode_; }

private:
    // A chain of operators down the left operands ("=1+1+...+1", "=1%%...%"), applied from the bottom up
    // without recursion.
    Operand Chain(int top, const Place& place);
    // `left` is taken over: the chain's running value, which the operator replaces.
    Operand Apply(const Node& n, Operand&& left, const Place& place);
    Operand Function(const Node& n, const Place& place);
    // A call marked Node::indirect_of_address, read without building the text; nullopt when its values need the
    // general way.
    std::optional<Operand> IndirectOfAddress(const Node& n, const Place& place);
    // The call made once per element of its array arguments.
    Operand Lifted(const FunctionSpec& spec, Call& call, const Place& place);
    Operand RangeOf(const Operand& a, const Operand& b);
    Operand IntersectionOf(const Operand& a, const Operand& b);
    // Makes a range an array where element-wise work reads it so (in array mode); says whether `o` is an array.
    // Inline: every operator and value argument asks, and outside array mode only an array says yes.
    bool Spread(Operand& o) {
        if (IsArray(o)) return true;
        return array_mode_ && SpreadRange(o);
    }
    bool SpreadRange(Operand& o);

    Engine& engine_;
    const Formula& formula_;
    bool array_mode_;
    // Results of repeated calls, for this one evaluation: a call has a slot for each mode, from memo_base_ on in
    // the engine's memo stack (evaluations nest strictly, so the stack's storage is reused without allocating).
    size_t memo_base_;
    const SharedSlots* shared_;
};

}  // namespace sim::formula
