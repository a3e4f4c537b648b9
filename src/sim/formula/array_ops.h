// Element-wise work on arrays, as the host does it in array formulas, array constants and the arguments that take
// arrays: two arrays combine to the larger of their sizes in each direction; an array of one row (or one column)
// repeats along that direction; elements beyond a smaller array's size are #N/A.
#pragma once

#include <cstddef>
#include <functional>

#include "sim/formula/operand.h"

namespace sim::formula {

// Arrays up to this many elements are dense; larger arrays read from references are sparse.
constexpr size_t kDenseArrayLimit = 65536;
// The most elements an array may have when it must be built element by element (about four million); a larger
// one gives #NUM! (the host runs out of resources). Sparse arrays are bounded by the sheet instead.
constexpr size_t kMaxDenseArray = size_t{1} << 22;

struct Shape {
    long rows = 1;
    long columns = 1;
    size_t Size() const { return static_cast<size_t>(rows) * static_cast<size_t>(columns); }
};

inline Shape ShapeOf(const Array& a) { return Shape{a.rows, a.columns}; }
// The shape arrays of these shapes combine to.
Shape Combined(Shape a, Shape b);
// Element (r, c) of the combined shape taken from `a`: repeated along a single row or column, #N/A beyond.
const host::Value& ElementAt(const Array& a, long r, long c);

using Unary = std::function<host::Value(const host::Value&)>;
using Binary = std::function<host::Value(const host::Value&, const host::Value&)>;
// Each is computed once for a sparse array's background and once per listed element.
Operand Map(const Array& a, const Unary& f);
Operand Combine(const Array& a, const Array& b, const Binary& f);
// Any number of arrays: f receives the elements at one position, in order.
Operand CombineAll(const std::vector<const Array*>& arrays,
                   const std::function<host::Value(const std::vector<const host::Value*>&)>& f);

}  // namespace sim::formula
