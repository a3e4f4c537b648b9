// Aggregates and arithmetic: SUM, AVERAGE, COUNT, COUNTA, COUNTIF, SUMIF, MIN, MAX, SUMPRODUCT, ROUND...
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "sim/formula/call.h"
#include "sim/formula/coercion.h"
#include "sim/formula/criteria.h"
#include "sim/formula/functions.h"
#include "sim/formula/whole_number.h"
#include "sim/format/decimal.h"

namespace sim::formula {

namespace {

using host::ErrorValue;
using host::Value;

// Collects the numbers of all arguments as SUM, MIN, MAX and AVERAGE see them: numbers in references and
// arrays (their texts, logicals and empty cells are skipped), and values given directly coerced as
// arithmetic does. Returns the first error met.
std::optional<Value> CollectNumbers(Call& c, const std::function<void(double)>& add) {
    std::optional<Value> error;
    for (size_t i = 0; i < c.Count() && !error; ++i) {
        if (c.Missing(i)) continue;
        c.ForEachValue(i, [&](const Value& v, bool from_reference) {
            if (error) return;
            if (v.IsError()) {
                error = v;
            } else if (v.IsNumber()) {
                add(v.Number());
            } else if (!from_reference && !std::holds_alternative<Array>(c.Raw(i))) {
                auto n = ToNumber(v);
                if (!n)
                    error.emplace(ErrorValue::Value);
                else if (!v.IsEmpty())
                    add(*n);
            }
        });
    }
    return error;
}

Operand Sum(Call& c) {
    double total = 0;
    if (auto e = CollectNumbers(c, [&](double x) { total += x; })) return *e;
    return Value(total);
}

Operand Average(Call& c) {
    double total = 0;
    long n = 0;
    if (auto e = CollectNumbers(c, [&](double x) { total += x, ++n; })) return *e;
    if (n == 0) return Value(ErrorValue::Div0);
    return Value(total / n);
}

Operand Extreme(Call& c, bool max) {
    double best = max ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    bool any = false;
    if (auto e = CollectNumbers(c, [&](double x) {
            best = max ? std::max(best, x) : std::min(best, x);
            any = true;
        }))
        return *e;
    return Value(any ? best : 0.0);
}

Operand Max(Call& c) { return Extreme(c, true); }
Operand Min(Call& c) { return Extreme(c, false); }

Operand Count(Call& c) {
    double n = 0;
    for (size_t i = 0; i < c.Count(); ++i) {
        if (c.Missing(i)) continue;
        c.ForEachValue(i, [&](const Value& v, bool from_reference) {
            if (v.IsNumber())
                ++n;
            else if (!from_reference && (v.IsLogical() || (v.IsText() && ParseNumberText(v.Text()))))
                ++n;
        });
    }
    return Value(n);
}

// Counts the non-empty cells of references (a formula giving "" counts) and every value given directly.
Operand CountA(Call& c) {
    double n = 0;
    for (size_t i = 0; i < c.Count(); ++i) {
        if (c.Missing(i)) continue;
        c.ForEachValue(i, [&](const Value& v, bool from_reference) {
            if (!from_reference && v.IsEmpty() && !std::holds_alternative<Array>(c.Raw(i))) {
                ++n;  // a value given directly counts even when it is empty
                return;
            }
            if (from_reference || !v.IsEmpty()) ++n;
        });
    }
    return Value(n);
}

Operand CountIf(Call& c) {
    const auto* r = std::get_if<Reference>(&c.Raw(0));
    if (!r) return Value(ErrorValue::Value);
    Criteria criteria(c.Value(1));
    double n = 0;
    long long filled = 0, cells = 0;
    for (size_t k = 0; k < r->Count(); ++k) {
        cells += (*r)[k].rect.Cells();
        c.engine().ForEachValue((*r)[k], [&](long, long, const Value& v) {
            ++filled;
            if (criteria.Matches(v)) ++n;
        });
    }
    if (criteria.Matches(Value())) n += static_cast<double>(cells - filled);
    return Value(n);
}

Operand SumIf(Call& c) {
    const auto* r = std::get_if<Reference>(&c.Raw(0));
    if (!r) return Value(ErrorValue::Value);
    const Reference* sum = r;
    if (c.Count() > 2 && !c.Missing(2)) {
        sum = std::get_if<Reference>(&c.Raw(2));
        if (!sum) return Value(ErrorValue::Value);
    }
    Criteria criteria(c.Value(1));
    const Area& range = r->first;
    const Area& target = sum->first;
    double total = 0;
    std::optional<Value> error;
    c.engine().ForEachValue(range, [&](long row, long col, const Value& v) {
        if (error || !criteria.Matches(v)) return;
        Value s = c.engine().CellValue(target.sheet, target.rect.top + (row - range.rect.top),
                                       target.rect.left + (col - range.rect.left));
        if (s.IsError())
            error = s;
        else if (s.IsNumber())
            total += s.Number();
    });
    if (error) return *error;
    return Value(total);
}

// SUMPRODUCT: the sum of the products of corresponding cells; arguments of different sizes give #VALUE!, an error
// in any of them that error, and cells that are not numbers count as 0. References are read by their filled cells
// only, so a whole-sheet argument costs what the sheet holds.
Operand SumProduct(Call& c) {
    struct Argument {
        const Reference* ref = nullptr;
        Array array;  // arrays and single values
        long rows = 1, columns = 1;
    };
    std::vector<Argument> args(c.Count());
    for (size_t i = 0; i < c.Count(); ++i) {
        const Operand& o = c.Raw(i);
        Argument& a = args[i];
        if (const auto* r = std::get_if<Reference>(&o)) {
            if (r->Count() > 1) return Value(ErrorValue::Value);
            a.ref = r;
            a.rows = r->first.rect.Rows();
            a.columns = r->first.rect.Columns();
        } else if (const auto* arr = std::get_if<Array>(&o)) {
            a.array = *arr;
            a.rows = arr->rows;
            a.columns = arr->columns;
        } else {
            a.array = Array{1, 1, {std::get<Value>(o)}};
        }
        if (a.rows != args[0].rows || a.columns != args[0].columns) return Value(ErrorValue::Value);
    }
    for (const Argument& a : args) {
        std::optional<Value> error;
        if (a.ref) {
            c.engine().ForEachValue(a.ref->first, [&](long, long, const Value& v) {
                if (!error && v.IsError()) error = v;
            });
        } else {
            for (const Value& v : a.array.cells)
                if (!error && v.IsError()) error = v;
        }
        if (error) return *error;
    }
    auto number_at = [&](const Argument& a, long r, long col) {
        Value v = a.ref ? c.engine().CellValue(a.ref->first.sheet, a.ref->first.rect.top + r,
                                               a.ref->first.rect.left + col)
                        : a.array.At(r, col);
        return v.IsNumber() ? v.Number() : 0.0;
    };
    auto product_at = [&](long r, long col, size_t skip, double first) {
        double product = first;
        for (size_t k = 0; k < args.size() && product != 0; ++k)
            if (k != skip) product *= number_at(args[k], r, col);
        return product;
    };
    double total = 0;
    auto driver = std::find_if(args.begin(), args.end(), [](const Argument& a) { return a.ref != nullptr; });
    if (driver != args.end()) {
        // A product is 0 wherever the driving reference has no number.
        const Area& area = driver->ref->first;
        size_t skip = static_cast<size_t>(driver - args.begin());
        c.engine().ForEachValue(area, [&](long row, long col, const Value& v) {
            if (v.IsNumber()) total += product_at(row - area.rect.top, col - area.rect.left, skip, v.Number());
        });
    } else {
        for (long r = 0; r < args[0].rows; ++r)
            for (long col = 0; col < args[0].columns; ++col) total += product_at(r, col, args.size(), 1.0);
    }
    return Value(total);
}

// Rounds as the host does: half away from zero, on the 15 significant digits the host holds (2.675 -> 2.68).
Operand Round(Call& c) {
    long digits = std::clamp(Whole(c.Number(1)), -400L, 400L);
    format::Decimal d = format::ToDecimal(c.Number(0));
    format::RoundTo(d, static_cast<int>(digits));
    return Value(format::ToDouble(d));
}

Operand Abs(Call& c) { return Value(std::fabs(c.Number(0))); }
Operand Int(Call& c) { return Value(std::floor(c.Number(0))); }

Operand Mod(Call& c) {
    double d = c.Number(1);
    if (d == 0) return Value(ErrorValue::Div0);
    double n = c.Number(0);
    return Value(n - d * std::floor(n / d));
}

}  // namespace

const std::vector<FunctionSpec>& MathFunctions() {
    static const std::vector<FunctionSpec> specs = {
        {"SUM", 1, 255, "R", false, Sum},
        {"AVERAGE", 1, 255, "R", false, Average},
        {"MAX", 1, 255, "R", false, Max},
        {"MIN", 1, 255, "R", false, Min},
        {"COUNT", 1, 255, "R", false, Count},
        {"COUNTA", 1, 255, "R", false, CountA},
        {"COUNTIF", 2, 2, "RV", false, CountIf},
        {"SUMIF", 2, 3, "RVR", false, SumIf},
        {"SUMPRODUCT", 1, 255, "R", false, SumProduct},
        {"ROUND", 2, 2, "N", false, Round},
        {"ABS", 1, 1, "N", false, Abs},
        {"INT", 1, 1, "N", false, Int},
        {"MOD", 2, 2, "N", false, Mod},
    };
    return specs;
}

}  // namespace sim::formula
