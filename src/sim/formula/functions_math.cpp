// Aggregates and arithmetic: SUM, AVERAGE, COUNT, COUNTA, COUNTIF, SUMIF, MIN, MAX, SUMPRODUCT, ROUND, LARGE...
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "sim/format/decimal.h"
#include "sim/formula/array_ops.h"
#include "sim/formula/call.h"
#include "sim/formula/coercion.h"
#include "sim/formula/criteria.h"
#include "sim/formula/functions.h"
#include "sim/formula/whole_number.h"

namespace sim::formula {

namespace {

using host::ErrorValue;
using host::Value;

// Collects the numbers of arguments `first` to `last` as SUM, MIN, MAX and AVERAGE see them: numbers in
// references and arrays (their texts, logicals and empty cells are skipped), and values given directly coerced
// as arithmetic does. `add` takes a number and how many times it occurs. Returns the first error met.
std::optional<Value> CollectNumbers(Call& c, const std::function<void(double, size_t)>& add, size_t first = 0,
                                    size_t last = 255) {
    std::optional<Value> error;
    for (size_t i = first; i < c.Count() && i <= last && !error; ++i) {
        if (c.Missing(i)) continue;
        bool array = IsArray(c.Raw(i));
        c.ForEachValue(i, [&](const Value& v, bool from_reference, size_t times) {
            if (error) return;
            if (v.IsError()) {
                error = v;
            } else if (v.IsNumber()) {
                add(v.Number(), times);
            } else if (!from_reference && !array) {
                auto n = ToNumber(v);
                if (!n)
                    error.emplace(ErrorValue::Value);
                else if (!v.IsEmpty())
                    add(*n, times);
            }
        });
    }
    return error;
}

Operand Sum(Call& c) {
    double total = 0;
    if (auto e = CollectNumbers(c, [&](double x, size_t times) { total += x * static_cast<double>(times); })) return *e;
    return Value(total);
}

Operand Average(Call& c) {
    double total = 0;
    double n = 0;
    if (auto e = CollectNumbers(c, [&](double x, size_t times) {
            total += x * static_cast<double>(times);
            n += static_cast<double>(times);
        }))
        return *e;
    if (n == 0) return Value(ErrorValue::Div0);
    return Value(total / n);
}

Operand Extreme(Call& c, bool max) {
    double best = max ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    bool any = false;
    if (auto e = CollectNumbers(c, [&](double x, size_t) {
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
        c.ForEachValue(i, [&](const Value& v, bool from_reference, size_t times) {
            if (v.IsNumber())
                n += static_cast<double>(times);
            else if (!from_reference && (v.IsLogical() || (v.IsText() && ParseNumberText(v.Text()))) &&
                     !IsArray(c.Raw(i)))
                ++n;
        });
    }
    return Value(n);
}

// Counts the non-empty cells of references (a formula giving "" counts), the non-empty elements of arrays and
// every value given directly.
Operand CountA(Call& c) {
    double n = 0;
    for (size_t i = 0; i < c.Count(); ++i) {
        if (c.Missing(i)) continue;
        bool array = IsArray(c.Raw(i));
        c.ForEachValue(i, [&](const Value& v, bool from_reference, size_t times) {
            if (from_reference || !v.IsEmpty() || !array) n += static_cast<double>(times);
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

// SUMPRODUCT: the sum of the products of corresponding elements; arguments of different sizes give #VALUE!, an
// error in any of them that error, and elements that are not numbers count as 0. References are read as sparse
// arrays when large, so a whole-sheet argument costs what the sheet holds.
Operand SumProduct(Call& c) {
    std::vector<Operand> owned;  // arrays read from references and single values
    std::vector<const Array*> arrays;
    for (size_t i = 0; i < c.Count(); ++i) {
        const Operand& o = c.Raw(i);
        if (const auto* r = std::get_if<Reference>(&o)) {
            Operand a = c.engine().ArrayOf(*r);
            if (!IsArray(a)) return a;
            arrays.push_back(ArrayIn(owned.emplace_back(std::move(a))));
        } else if (const auto* a = ArrayIn(o)) {
            arrays.push_back(a);
        } else {
            arrays.push_back(ArrayIn(owned.emplace_back(Share(Array::Single(std::get<Value>(o))))));
        }
        if (arrays.back()->rows != arrays[0]->rows || arrays.back()->columns != arrays[0]->columns)
            return Value(ErrorValue::Value);
    }
    for (const Array* a : arrays) {
        std::optional<Value> error;
        a->ForEach([&](const Value& v, size_t) {
            if (!error && v.IsError()) error = v;
        });
        if (error) return *error;
    }
    Operand products = CombineAll(arrays, [](const std::vector<const Value*>& at) {
        double product = 1;
        for (const Value* v : at) product *= v->IsNumber() ? v->Number() : 0.0;
        return Value(product);
    });
    if (!IsArray(products)) return products;
    double total = 0;
    ArrayIn(products)->ForEach([&](const Value& v, size_t times) {
        if (v.IsNumber() && v.Number() != 0) total += v.Number() * static_cast<double>(times);
    });
    return Value(total);
}

// Rounds as the host does: half away from zero, on the 15 significant digits the host holds (2.675 -> 2.68).
Operand Round(Call& c) {
    long digits = std::clamp(Whole(c.Number(1)), -400L, 400L);
    format::Decimal d = format::ToDecimal(c.Number(0));
    format::RoundTo(d, static_cast<int>(digits));
    return Value(format::ToDouble(d));
}

// ROUNDUP and ROUNDDOWN: away from zero and toward zero, on the same 15 digits as ROUND (so 0.1+0.2 rounds up
// to 0.3 at one place, not to 0.4).
Operand RoundWith(Call& c, format::Rounding rounding) {
    long digits = std::clamp(Whole(c.Number(1)), -400L, 400L);
    format::Decimal d = format::ToDecimal(c.Number(0));
    format::RoundTo(d, static_cast<int>(digits), rounding);
    return Value(format::ToDouble(d));
}

Operand RoundUp(Call& c) { return RoundWith(c, format::Rounding::AwayFromZero); }
Operand RoundDown(Call& c) { return RoundWith(c, format::Rounding::TowardZero); }

// PRODUCT sees numbers as SUM does; with none at all it gives 0, not the empty product 1.
Operand Product(Call& c) {
    double product = 1;
    bool any = false;
    if (auto e = CollectNumbers(c, [&](double x, size_t times) {
            product *= std::pow(x, static_cast<double>(times));
            any = true;
        }))
        return *e;
    if (!any) return Value(0.0);
    if (!std::isfinite(product)) return Value(ErrorValue::Num);
    return Value(product);
}

Operand Sqrt(Call& c) {
    double x = c.Number(0);
    if (x < 0) return Value(ErrorValue::Num);
    return Value(std::sqrt(x));
}

// 0^0 and a negative base under a fractional exponent are #NUM!, 0 under a negative exponent #DIV/0!.
Operand Power(Call& c) {
    double base = c.Number(0), exponent = c.Number(1);
    if (base == 0 && exponent == 0) return Value(ErrorValue::Num);
    if (base == 0 && exponent < 0) return Value(ErrorValue::Div0);
    if (base < 0 && exponent != std::trunc(exponent)) return Value(ErrorValue::Num);
    double result = std::pow(base, exponent);
    if (!std::isfinite(result)) return Value(ErrorValue::Num);
    return Value(result);
}

Operand Sign(Call& c) {
    double x = c.Number(0);
    return Value(x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0);
}

// LARGE and SMALL: the k-th largest or smallest number of the first argument, seen as MAX sees it; k is
// rounded up to a whole rank, and a rank below 1 or past the count of numbers is #NUM!.
Operand Ranked(Call& c, bool largest) {
    std::vector<std::pair<double, size_t>> numbers;  // each number with how many times it occurs
    double count = 0;
    if (auto e = CollectNumbers(
            c,
            [&](double x, size_t times) {
                numbers.emplace_back(x, times);
                count += static_cast<double>(times);
            },
            0, 0))
        return *e;
    double k = std::ceil(c.Number(1));
    if (k < 1 || k > count) return Value(ErrorValue::Num);
    if (largest)
        std::sort(numbers.begin(), numbers.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    else
        std::sort(numbers.begin(), numbers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    double seen = 0;
    for (const auto& [x, times] : numbers) {
        seen += static_cast<double>(times);
        if (seen >= k) return Value(x);
    }
    return Value(ErrorValue::Num);
}

Operand Large(Call& c) { return Ranked(c, true); }
Operand Small(Call& c) { return Ranked(c, false); }

// COUNTBLANK: the empty cells of a reference and those whose value is an empty text ("" from a formula);
// a zero is not blank.
Operand CountBlank(Call& c) {
    const auto* r = std::get_if<Reference>(&c.Raw(0));
    if (!r) return Value(ErrorValue::Value);
    double n = 0;
    for (size_t k = 0; k < r->Count(); ++k) {
        long long visited = 0;  // the cells holding something, which ForEachValue visits
        c.engine().ForEachValue((*r)[k], [&](long, long, const Value& v) {
            ++visited;
            if (v.IsEmpty() || (v.IsText() && v.Text().empty())) ++n;
        });
        n += static_cast<double>((*r)[k].rect.Cells() - visited);
    }
    return Value(n);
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
        {"SUMPRODUCT", 1, 255, "A", false, SumProduct},
        {"ROUND", 2, 2, "N", false, Round},
        {"ABS", 1, 1, "N", false, Abs},
        {"INT", 1, 1, "N", false, Int},
        {"MOD", 2, 2, "N", false, Mod},
        {"ROUNDUP", 2, 2, "N", false, RoundUp},
        {"ROUNDDOWN", 2, 2, "N", false, RoundDown},
        {"PRODUCT", 1, 255, "R", false, Product},
        {"SQRT", 1, 1, "N", false, Sqrt},
        {"POWER", 2, 2, "N", false, Power},
        {"SIGN", 1, 1, "N", false, Sign},
        {"LARGE", 2, 2, "RN", false, Large},
        {"SMALL", 2, 2, "RN", false, Small},
        {"COUNTBLANK", 1, 1, "R", false, CountBlank},
    };
    return specs;
}

}  // namespace sim::formula
