// Aggregates and arithmetic: SUM, AVERAGE, COUNT, COUNTA, COUNTIF, SUMIF, MIN, MAX, SUMPRODUCT, ROUND...
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "sim/formula/call.h"
#include "sim/formula/coercion.h"
#include "sim/formula/criteria.h"
#include "sim/formula/functions.h"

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

// The values of a reference's first area or an array, as a block.
std::optional<Array> Block(Call& c, const Operand& o) {
    if (const auto* a = std::get_if<Array>(&o)) return *a;
    if (const auto* v = std::get_if<Value>(&o)) return Array{1, 1, {*v}};
    const Reference& r = std::get<Reference>(o);
    if (r.Count() > 1) return std::nullopt;
    const Area& area = r.first;
    Array out;
    out.rows = area.rect.Rows();
    out.columns = area.rect.Columns();
    out.cells.resize(static_cast<size_t>(area.rect.Cells()));
    c.engine().ForEachValue(area, [&](long row, long col, const Value& v) {
        out.cells[static_cast<size_t>((row - area.rect.top) * out.columns + (col - area.rect.left))] = v;
    });
    return out;
}

Operand SumProduct(Call& c) {
    std::vector<Array> blocks;
    for (size_t i = 0; i < c.Count(); ++i) {
        auto b = Block(c, c.Raw(i));
        if (!b) return Value(ErrorValue::Value);
        if (!blocks.empty() && (b->rows != blocks[0].rows || b->columns != blocks[0].columns))
            return Value(ErrorValue::Value);
        blocks.push_back(std::move(*b));
    }
    double total = 0;
    for (size_t k = 0; k < blocks[0].cells.size(); ++k) {
        double product = 1;
        for (const Array& b : blocks) {
            const Value& v = b.cells[k];
            if (v.IsError()) return v;
            product *= v.IsNumber() ? v.Number() : 0.0;
        }
        total += product;
    }
    return Value(total);
}

// Rounds as the host does: half away from zero, on the decimal digits the host shows (2.675 -> 2.68).
double RoundHalfAway(double x, long digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    double shown = std::strtod(buf, nullptr);
    double scale = std::pow(10.0, static_cast<double>(digits));
    double scaled = shown * scale;
    std::snprintf(buf, sizeof buf, "%.15g", scaled);
    scaled = std::strtod(buf, nullptr);
    double r = std::round(scaled) / scale;
    return r == 0 ? 0.0 : r;
}

Operand Round(Call& c) {
    return Value(RoundHalfAway(c.Number(0), static_cast<long>(std::trunc(c.Number(1)))));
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
