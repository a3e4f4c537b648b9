// What evaluating part of a formula gives: a value, a reference to cells, or an array of values.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>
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

// An array of values, row by row. A dense array holds every element; a sparse one (an array read from a large
// reference, and what element-wise work makes of it) lists only the elements that differ from its background,
// so a whole-sheet array costs what the sheet holds.
struct Array {
    long rows = 0;
    long columns = 0;
    std::vector<host::Value> cells;  // dense: every element; empty when sparse
    bool sparse = false;
    host::Value background;                               // sparse: every element not listed
    std::vector<std::pair<size_t, host::Value>> entries;  // sparse: (row * columns + column, value), in order

    size_t Size() const { return static_cast<size_t>(rows) * static_cast<size_t>(columns); }
    const host::Value& At(long r, long c) const {
        size_t i = static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c);
        if (!sparse) return cells[i];
        auto it = std::lower_bound(entries.begin(), entries.end(), i,
                                   [](const std::pair<size_t, host::Value>& e, size_t k) { return e.first < k; });
        return it != entries.end() && it->first == i ? it->second : background;
    }
    // Every element with the number of times it occurs: a dense array's cells one by one, a sparse array's
    // entries and then its background once for all the elements not listed.
    template <class Visit> void ForEach(Visit&& visit) const {
        if (!sparse) {
            for (const host::Value& v : cells) visit(v, size_t{1});
            return;
        }
        for (const auto& e : entries) visit(e.second, size_t{1});
        if (Size() > entries.size()) visit(background, Size() - entries.size());
    }
    static Array Single(host::Value v) {
        Array a;
        a.rows = a.columns = 1;
        a.cells.push_back(std::move(v));
        return a;
    }
};

// Operands hold an array by pointer: nearly every operand is a value or a reference, and an inline array would
// make each of them as big as the array's bookkeeping. An array is not changed once made, so copies share it.
using ArrayPtr = std::shared_ptr<const Array>;
using Operand = std::variant<host::Value, Reference, ArrayPtr>;

inline ArrayPtr Share(Array a) { return std::make_shared<const Array>(std::move(a)); }
// The array an operand holds, or null.
inline const Array* ArrayIn(const Operand& o) {
    const auto* p = std::get_if<ArrayPtr>(&o);
    return p ? p->get() : nullptr;
}
inline bool IsArray(const Operand& o) { return std::holds_alternative<ArrayPtr>(o); }

inline bool IsReference(const Operand& o) { return std::holds_alternative<Reference>(o); }
inline bool IsErrorValue(const Operand& o) {
    return std::holds_alternative<host::Value>(o) && std::get<host::Value>(o).IsError();
}

}  // namespace sim::formula
