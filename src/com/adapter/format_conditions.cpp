// Conditional formats and the format a cell displays.
#include "host/format_conditions.h"
#include "com/adapter/automation_object.h"

namespace com {
namespace {

class ComFormatCondition : public host::FormatCondition, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    long Type() override { return Get<long>(L"Type"); }
    long Operator() override { return Get<long>(L"Operator"); }
    std::string Formula1() override { return Get<std::string>(L"Formula1"); }
    std::string Formula2() override { return Get<std::string>(L"Formula2"); }
    void Modify(long type, std::optional<long> op, const std::string& formula1, const std::string& formula2) override {
        Call(L"Modify", type, op, Optional(formula1), Optional(formula2));
    }
    host::Ref<host::Range> AppliesTo() override { return Object<host::Range>(L"AppliesTo"); }
    host::Ref<host::Interior> Interior() override { return Object<host::Interior>(L"Interior"); }
    host::Ref<host::Font> Font() override { return Object<host::Font>(L"Font"); }
    host::Ref<host::Borders> Borders() override { return Object<host::Borders>(L"Borders"); }
    long Priority() override { return Get<long>(L"Priority"); }
    void Delete() override { Call(L"Delete"); }
};

class ComFormatConditions : public host::FormatConditions, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    long Count() override { return Get<long>(L"Count"); }
    host::Ref<host::FormatCondition> Item(long index) override { return Object<host::FormatCondition>(L"Item", index); }
    host::Ref<host::FormatCondition> Add(long type, std::optional<long> op, const std::string& formula1,
                                         const std::string& formula2) override {
        return Object<host::FormatCondition>(L"Add", type, op, Optional(formula1), Optional(formula2));
    }
    void Delete() override { Call(L"Delete"); }
};

class ComDisplayFormat : public host::DisplayFormat, public AutomationObject {
public:
    using AutomationObject::AutomationObject;
    host::Ref<host::Interior> Interior() override { return Object<host::Interior>(L"Interior"); }
    host::Ref<host::Font> Font() override { return Object<host::Font>(L"Font"); }
};

}  // namespace

QUORLEX_DEFINE_WRAP(FormatCondition, ComFormatCondition)
QUORLEX_DEFINE_WRAP(FormatConditions, ComFormatConditions)
QUORLEX_DEFINE_WRAP(DisplayFormat, ComDisplayFormat)

}  // namespace com
