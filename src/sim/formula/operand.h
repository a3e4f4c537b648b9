// What evaluating part of a formula gives: a value, a reference to cells, or an array of values.
#pragma once

#include <variant>
#include <vector>

#include "host/value.h"
#include "sim/formula/reference.h"

namespace sim::formula {

// One or more areas; the first is kept inline because nearly every reference has exactly one.
struct Reference {
    Area first;
    std::vector<Area> more;

    Reference() = default;
    explicit Reference(const Area& a) : first(a) {}
    size_t Count() const { return 1 + more.size(); }
    const Area& operator[](size_t i) const { return i == 0 ? first : more[i - 1]; }
    void Add(const Area& a) { more.push_back(a); }
};

struct Array {
    long rows = 0;
    long columns = 0;
    std::vector<host::Value> cells;  // row by row

    const host::Value& At(long r, long c) const { return cells[static_cast<size_t>(r * columns + c)]; }
};

using Operand = std::variant<host::Value, Reference, Array>;

inline bool IsReference(const Operand& o) { return std::holds_alternative<Reference>(o); }
inline bool IsErrorValue(const Operand& o) {
    return std::holds_alternative<host::Value>(o) && std::get<host::Value>(o).IsError();
}

}  // namespace sim::formula
