// The walk over one formula's nodes at one place.
#pragma once

#include <memory>
#include <optional>

#include "sim/formula/engine.h"
#include "sim/formula/formula.h"

namespace sim::formula {

class Evaluation {
public:
    Evaluation(Engine& engine, const Formula& formula) : engine_(engine), formula_(formula) {
        if (formula.memo_count > 0) memo_ = std::make_unique<std::optional<Operand>[]>(static_cast<size_t>(formula.memo_count));
    }

    Operand Eval(int node, const Place& place);
    Engine& engine() { return engine_; }

private:
    // A chain of operators down the left operands ("=1+1+...+1", "=1%%...%"), applied from the bottom up
    // without recursion.
    Operand Chain(int top, const Place& place);
    Operand Apply(const Node& n, Operand left, const Place& place);
    Operand Function(const Node& n, const Place& place);
    Operand RangeOf(const Operand& a, const Operand& b);
    Operand IntersectionOf(const Operand& a, const Operand& b);

    Engine& engine_;
    const Formula& formula_;
    std::unique_ptr<std::optional<Operand>[]> memo_;  // results of repeated calls, for this one evaluation
};

}  // namespace sim::formula
