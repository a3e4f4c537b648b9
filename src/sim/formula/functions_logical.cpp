// IF, AND, OR, NOT, IFERROR and the IS functions.
#include "sim/formula/call.h"
#include "sim/formula/coercion.h"
#include "sim/formula/functions.h"

namespace sim::formula {

namespace {

using host::ErrorValue;
using host::Value;

Operand If(Call& c) {
    const Value& test = c.Value(0);
    if (test.IsError()) return test;
    auto b = ToLogical(test);
    if (!b) return Value(ErrorValue::Value);
    if (*b) return c.Count() > 1 ? (c.Missing(1) ? Operand(Value(0.0)) : c.Lazy(1)) : Operand(Value(true));
    if (c.Count() > 2) return c.Missing(2) ? Operand(Value(0.0)) : c.Lazy(2);
    return Value(false);
}

// AND and OR read logicals and numbers; texts and empty cells in references are skipped, a text given
// directly is #VALUE! unless it reads TRUE or FALSE; with nothing to read the result is #VALUE!.
Operand Logical(Call& c, bool is_and) {
    bool any = false;
    bool result = is_and;
    std::optional<ErrorValue> error;
    for (size_t i = 0; i < c.Count() && !error; ++i) {
        if (c.Missing(i)) continue;
        c.ForEachValue(i, [&](const Value& v, bool from_reference, size_t) {
            if (error) return;
            if (v.IsError()) {
                error = v.Error();
                return;
            }
            if (!v.IsLogical() && !v.IsNumber() && (!v.IsText() || from_reference)) return;  // skipped
            std::optional<bool> b = ToLogical(v);
            if (!b) {
                error = ErrorValue::Value;
                return;
            }
            any = true;
            result = is_and ? (result && *b) : (result || *b);
        });
    }
    if (error) return Value(*error);
    if (!any) return Value(ErrorValue::Value);
    return Value(result);
}

Operand And(Call& c) { return Logical(c, true); }
Operand Or(Call& c) { return Logical(c, false); }
Operand Not(Call& c) { return Value(!c.Logical(0)); }

Operand IfError(Call& c) {
    if (c.Value(0).IsError()) return c.Lazy(1);
    return c.Value(0);
}

Operand IsErr(Call& c) { return Value(c.Value(0).IsError() && c.Value(0).Error() != ErrorValue::NA); }
Operand IsError(Call& c) { return Value(c.Value(0).IsError()); }
Operand IsNa(Call& c) { return Value(c.Value(0).IsError() && c.Value(0).Error() == ErrorValue::NA); }
Operand IsNumber(Call& c) { return Value(c.Value(0).IsNumber()); }
Operand IsText(Call& c) { return Value(c.Value(0).IsText()); }
Operand IsLogical(Call& c) { return Value(c.Value(0).IsLogical()); }

Operand IsBlank(Call& c) {
    const Operand& o = c.Raw(0);
    if (const auto* r = std::get_if<Reference>(&o)) {
        const Area& a = r->first;
        return Value(c.engine().workspace().Cell(a.sheet, a.rect.top, a.rect.left).kind == CellContent::Kind::Empty);
    }
    return Value(false);
}

Operand Na(Call&) { return Value(ErrorValue::NA); }
Operand True(Call&) { return Value(true); }
Operand False(Call&) { return Value(false); }

}  // namespace

const std::vector<FunctionSpec>& LogicalFunctions() {
    static const std::vector<FunctionSpec> specs = {
        {"IF", 1, 3, "CL", false, If},
        {"AND", 1, 255, "R", false, And},
        {"OR", 1, 255, "R", false, Or},
        {"NOT", 1, 1, "B", false, Not},
        {"IFERROR", 2, 2, "EL", false, IfError},
        {"ISERR", 1, 1, "E", false, IsErr},
        {"ISERROR", 1, 1, "E", false, IsError},
        {"ISNA", 1, 1, "E", false, IsNa},
        {"ISNUMBER", 1, 1, "E", false, IsNumber},
        {"ISTEXT", 1, 1, "E", false, IsText},
        {"ISLOGICAL", 1, 1, "E", false, IsLogical},
        {"ISBLANK", 1, 1, "R", false, IsBlank},
        {"NA", 0, 0, "", false, Na},
        {"TRUE", 0, 0, "", false, True},
        {"FALSE", 0, 0, "", false, False},
    };
    return specs;
}

}  // namespace sim::formula
