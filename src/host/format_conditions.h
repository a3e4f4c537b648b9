// Conditional formats of a range, and what a cell displays after them.
#pragma once

#include <optional>
#include <string>

#include "host/fwd.h"
#include "host/value.h"

namespace host {

class FormatCondition {
public:
    virtual ~FormatCondition() = default;
    virtual long Type() HOST_UNSUPPORTED("FormatCondition.Type");
    virtual long Operator() HOST_UNSUPPORTED("FormatCondition.Operator");
    // Formulas in A1 form relative to the active cell of the current selection, as the host shows them.
    virtual std::string Formula1() HOST_UNSUPPORTED("FormatCondition.Formula1");
    virtual std::string Formula2() HOST_UNSUPPORTED("FormatCondition.Formula2");
    virtual void Modify(long type, std::optional<long> op, const std::string& formula1,
                        const std::string& formula2 = {}) HOST_UNSUPPORTED("FormatCondition.Modify");
    virtual Ref<host::Range> AppliesTo() HOST_UNSUPPORTED("FormatCondition.AppliesTo");
    virtual Ref<host::Interior> Interior() HOST_UNSUPPORTED("FormatCondition.Interior");
    virtual Ref<host::Font> Font() HOST_UNSUPPORTED("FormatCondition.Font");
    virtual Ref<host::Borders> Borders() HOST_UNSUPPORTED("FormatCondition.Borders");
    virtual long Priority() HOST_UNSUPPORTED("FormatCondition.Priority");
    virtual void Delete() HOST_UNSUPPORTED("FormatCondition.Delete");
};

// The conditional formats that apply to a range, in priority order.
class FormatConditions {
public:
    virtual ~FormatConditions() = default;
    virtual long Count() HOST_UNSUPPORTED("FormatConditions.Count");
    virtual Ref<host::FormatCondition> Item(long index) HOST_UNSUPPORTED("FormatConditions.Item");
    virtual Ref<host::FormatCondition> Add(long type, std::optional<long> op = std::nullopt,
                                           const std::string& formula1 = {}, const std::string& formula2 = {})
        HOST_UNSUPPORTED("FormatConditions.Add");
    virtual void Delete() HOST_UNSUPPORTED("FormatConditions.Delete");
};

// The format a cell shows with its conditional formats applied.
class DisplayFormat {
public:
    virtual ~DisplayFormat() = default;
    virtual Ref<host::Interior> Interior() HOST_UNSUPPORTED("DisplayFormat.Interior");
    virtual Ref<host::Font> Font() HOST_UNSUPPORTED("DisplayFormat.Font");
};

}  // namespace host
