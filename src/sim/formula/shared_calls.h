// Equal function calls, within one formula and across formulas evaluated at one place, found by the shape of
// their subtrees, so that each is computed once per place.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "sim/formula/formula.h"

namespace sim::formula {

// Numbers the subtrees of formulas: equal subtrees get the same class (everything but the blanks counts;
// relative references count as offsets from the formula's cell, so calls written for one cell compare equal
// wherever the formula was read). Formulas numbered by one instance compare with each other.
class SubtreeClasses {
public:
    // The class of every node of the formula, in node order (children come before their parents).
    std::vector<int> Of(const Formula& formula);

private:
    std::unordered_map<std::string, int> classes_;
    std::string key_;
};

// Calls that occur more than once among several formulas evaluated at one place (the rules of a conditional
// format, read for one cell): each gets a slot the formulas share, so the first to evaluate it computes it.
class SharedCalls {
public:
    // Null formulas (a rule without a second formula) take part as formulas without calls.
    explicit SharedCalls(const std::vector<const Formula*>& formulas);

    // The shared slot of each node of formula k (in the order given), -1 for none.
    const std::vector<int>& SlotsOf(std::size_t k) const { return slots_[k]; }
    int Count() const { return count_; }

private:
    std::vector<std::vector<int>> slots_;
    int count_ = 0;
};

}  // namespace sim::formula
