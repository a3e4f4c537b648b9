#include "sim/formula/array_ops.h"

#include <algorithm>

namespace sim::formula {

namespace {

const host::Value& NotAvailable() {
    static const host::Value na(host::ErrorValue::NA);
    return na;
}

// A sparse result can be built from the arrays' entries alone when each array is a single element or a sparse
// array of the result's shape (nothing repeats along a direction, and no dense array hides elements).
bool Aligned(const std::vector<const Array*>& arrays, Shape shape) {
    for (const Array* a : arrays)
        if (a->Size() != 1 && !(a->sparse && a->rows == shape.rows && a->columns == shape.columns)) return false;
    return true;
}

const host::Value& BackgroundOf(const Array& a) { return a.sparse ? a.background : a.At(0, 0); }

}  // namespace

Shape Combined(Shape a, Shape b) { return Shape{std::max(a.rows, b.rows), std::max(a.columns, b.columns)}; }

const host::Value& ElementAt(const Array& a, long r, long c) {
    long rr = a.rows == 1 ? 0 : r;
    long cc = a.columns == 1 ? 0 : c;
    if (rr >= a.rows || cc >= a.columns) return NotAvailable();
    return a.At(rr, cc);
}

Operand CombineAll(const std::vector<const Array*>& arrays,
                   const std::function<host::Value(const std::vector<const host::Value*>&)>& f) {
    Shape shape{0, 0};
    bool any_sparse = false;
    for (const Array* a : arrays) {
        shape = Combined(shape, ShapeOf(*a));
        any_sparse |= a->sparse;
    }
    std::vector<const host::Value*> at(arrays.size());
    Array out;
    out.rows = shape.rows;
    out.columns = shape.columns;
    if (any_sparse && shape.Size() > kDenseArrayLimit && Aligned(arrays, shape)) {
        // Only positions some array lists can differ from the background.
        out.sparse = true;
        for (size_t k = 0; k < arrays.size(); ++k) at[k] = &BackgroundOf(*arrays[k]);
        out.background = f(at);
        std::vector<size_t> positions;
        for (const Array* a : arrays)
            if (a->sparse && a->Size() != 1)
                for (const auto& e : a->entries) positions.push_back(e.first);
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        for (size_t p : positions) {
            long r = static_cast<long>(p / static_cast<size_t>(shape.columns));
            long c = static_cast<long>(p % static_cast<size_t>(shape.columns));
            for (size_t k = 0; k < arrays.size(); ++k) at[k] = &ElementAt(*arrays[k], r, c);
            host::Value v = f(at);
            if (!(v == out.background)) out.entries.emplace_back(p, std::move(v));
        }
        return Share(std::move(out));
    }
    if (shape.Size() > kMaxDenseArray) return host::Value(host::ErrorValue::Num);
    out.cells.reserve(shape.Size());
    for (long r = 0; r < shape.rows; ++r) {
        for (long c = 0; c < shape.columns; ++c) {
            for (size_t k = 0; k < arrays.size(); ++k) at[k] = &ElementAt(*arrays[k], r, c);
            out.cells.push_back(f(at));
        }
    }
    return Share(std::move(out));
}

Operand Map(const Array& a, const Unary& f) {
    return CombineAll({&a}, [&](const std::vector<const host::Value*>& v) { return f(*v[0]); });
}

Operand Combine(const Array& a, const Array& b, const Binary& f) {
    return CombineAll({&a, &b}, [&](const std::vector<const host::Value*>& v) { return f(*v[0], *v[1]); });
}

}  // namespace sim::formula
