#include "sim/format/conditional_formats.h"

#include <algorithm>
#include <optional>

#include "host/constants.h"
#include "host/error.h"
#include "sim/book/book_data.h"
#include "sim/formula/book_engine.h"
#include "sim/formula/coercion.h"
#include "sim/formula/parser.h"

namespace sim::format {

namespace {

formula::BookFormulaEngine& Engine(Services& services) { return formula::EngineOf(services); }

bool Covers(const Rule& rule, int32_t row, int32_t column) {
    return std::any_of(rule.applies_to.begin(), rule.applies_to.end(),
                       [&](const Area& a) { return a.Contains(row, column); });
}

bool IsTrue(const host::Value& v) { return v.IsLogical() && v.Logical(); }

}  // namespace

std::vector<RulePtr>& RulesOf(Services& services, const SheetData& sheet) {
    if (!services.conditional_formats) services.conditional_formats = std::make_shared<ConditionalFormatStore>();
    return services.conditional_formats->sheets[sheet.id];
}

std::vector<RulePtr> RulesTouching(Services& services, const SheetData& sheet, const std::vector<Area>& areas) {
    std::vector<RulePtr> out;
    for (const RulePtr& rule : RulesOf(services, sheet)) {
        bool touches = false;
        for (const Area& r : rule->applies_to)
            for (const Area& a : areas) touches = touches || Intersection(r, a).has_value();
        if (touches) out.push_back(rule);
    }
    return out;
}

std::vector<Area> Subtract(const std::vector<Area>& a, const Area& b) {
    std::vector<Area> out;
    for (const Area& x : a) {
        auto common = Intersection(x, b);
        if (!common) {
            out.push_back(x);
            continue;
        }
        if (x.top < common->top) out.push_back({x.top, x.left, common->top - 1, x.right});
        if (common->bottom < x.bottom) out.push_back({common->bottom + 1, x.left, x.bottom, x.right});
        if (x.left < common->left) out.push_back({common->top, x.left, common->bottom, common->left - 1});
        if (common->right < x.right) out.push_back({common->top, common->right + 1, common->bottom, x.right});
    }
    return out;
}

CellPos ActiveCellFor(Services& services, const SheetData& sheet) {
    auto active = services.windows.Active();
    if (active && active->active_sheet.get() == &sheet) return active->View(sheet).active_cell;
    if (sheet.book)
        if (auto top = services.windows.TopWindowOf(*sheet.book); top && top->active_sheet.get() == &sheet)
            return top->View(sheet).active_cell;
    return CellPos{1, 1};
}

RulePtr AddRule(Services& services, SheetData& sheet, const std::vector<Area>& areas, long type, std::optional<long> op,
                const std::string& formula1, const std::string& formula2, CellPos base) {
    const auto invalid = [] { return host::InvalidCall(); };
    if (type != host::xlCellValue && type != host::xlExpression) throw invalid();
    if (type == host::xlCellValue) {
        if (!op) op = host::xlBetween;
        if (*op < host::xlBetween || *op > host::xlLessEqual) throw invalid();
    }
    auto rule = std::make_shared<Rule>();
    rule->type = type;
    rule->op = type == host::xlCellValue ? op : std::nullopt;
    auto options = Engine(services).Options(formula::RefStyle::A1, base.row, base.column);
    bool needs_second = type == host::xlCellValue && (*op == host::xlBetween || *op == host::xlNotBetween);
    try {
        if (formula1.empty()) throw invalid();
        rule->formula1 = formula::ParseFormula(formula1, options);
        if (needs_second) {
            if (formula2.empty()) throw invalid();
            rule->formula2 = formula::ParseFormula(formula2, options);
        }
    } catch (const formula::SyntaxError&) {
        throw invalid();
    }
    for (const Area& a : areas) {
        std::vector<Area> rest{a};
        for (const Area& b : rule->applies_to) rest = Subtract(rest, b);
        rule->applies_to.insert(rule->applies_to.end(), rest.begin(), rest.end());
    }
    auto& rules = RulesOf(services, sheet);
    if (services.settings.MajorVersion() < 12) {
        // At most three conditions per cell: a range whose cells all carry the same rules is the common case.
        for (const Area& a : areas) {
            long count = 0;
            for (const RulePtr& r : rules) count += Covers(*r, a.top, a.left) ? 1 : 0;
            if (count >= 3) throw host::MethodFailed("Application-defined or object-defined error");
        }
    }
    rules.push_back(rule);
    if (sheet.book) sheet.book->MarkChanged();
    return rule;
}

void RemoveAreas(Services& services, SheetData& sheet, const std::vector<Area>& areas) {
    auto& rules = RulesOf(services, sheet);
    for (const RulePtr& r : rules)
        for (const Area& a : areas) r->applies_to = Subtract(r->applies_to, a);
    std::erase_if(rules, [](const RulePtr& r) { return r->applies_to.empty(); });
    if (sheet.book) sheet.book->MarkChanged();
}

void DeleteRule(Services& services, SheetData& sheet, const Rule& rule) {
    std::erase_if(RulesOf(services, sheet), [&](const RulePtr& r) { return r.get() == &rule; });
    if (sheet.book) sheet.book->MarkChanged();
}

std::string RuleFormulaText(Services& services, const formula::FormulaPtr& formula, CellPos active) {
    if (!formula) return {};
    return formula::PrintFormula(*formula,
                                 Engine(services).Printing(formula::RefStyle::A1, active.row, active.column, true));
}

bool Holds(Services& services, SheetData& sheet, const Rule& rule, int32_t row, int32_t column,
           const formula::SharedSlots* shared1, const formula::SharedSlots* shared2) {
    formula::Engine& engine = Engine(services).engine();
    formula::Place place{formula::BookWorkspace::Id(sheet), row, column, true};
    host::Value first = engine.EvaluateValue(*rule.formula1, place, shared1);
    if (rule.type == host::xlExpression) {
        if (first.IsNumber()) return first.Number() != 0;
        return IsTrue(first);
    }
    host::Value self = engine.CellValue(place.sheet, row, column);
    using formula::Op;
    switch (*rule.op) {
    case host::xlEqual:
        return IsTrue(formula::Compare(self, first, Op::Equal));
    case host::xlNotEqual:
        return IsTrue(formula::Compare(self, first, Op::NotEqual));
    case host::xlGreater:
        return IsTrue(formula::Compare(self, first, Op::Greater));
    case host::xlLess:
        return IsTrue(formula::Compare(self, first, Op::Less));
    case host::xlGreaterEqual:
        return IsTrue(formula::Compare(self, first, Op::GreaterEqual));
    case host::xlLessEqual:
        return IsTrue(formula::Compare(self, first, Op::LessEqual));
    case host::xlBetween:
    case host::xlNotBetween: {
        host::Value second = engine.EvaluateValue(*rule.formula2, place, shared2);
        if (first.IsError() || second.IsError() || self.IsError()) return false;
        // The bounds may come in either order.
        const host::Value& low = formula::CompareValues(first, second) <= 0 ? first : second;
        const host::Value& high = &low == &first ? second : first;
        bool inside = formula::CompareValues(self, low) >= 0 && formula::CompareValues(self, high) <= 0;
        return *rule.op == host::xlBetween ? inside : !inside;
    }
    default:
        return false;
    }
}

namespace {

// The calls the sheet's rules share, found again only when the rules' formulas changed.
const formula::SharedCalls& SharedCallsOf(Services& services, const SheetData& sheet,
                                          const std::vector<RulePtr>& rules) {
    SharedRuleCalls& known = services.conditional_formats->shared_calls[sheet.id];
    bool same = known.calls && known.formulas.size() == rules.size() * 2;
    for (size_t k = 0; same && k < rules.size(); ++k)
        same = known.formulas[2 * k] == rules[k]->formula1 && known.formulas[2 * k + 1] == rules[k]->formula2;
    if (!same) {
        known.formulas.clear();
        std::vector<const formula::Formula*> formulas;
        for (const RulePtr& rule : rules) {
            for (const formula::FormulaPtr& f : {rule->formula1, rule->formula2}) {
                known.formulas.push_back(f);
                formulas.push_back(f.get());
            }
        }
        known.calls = std::make_unique<formula::SharedCalls>(formulas);
    }
    return *known.calls;
}

}  // namespace

Displayed DisplayedFormat(Services& services, SheetData& sheet, int32_t row, int32_t column) {
    const StyleRecord& own = sheet.book->styles.Get(sheet.EffectiveStyle(row, column));
    Displayed shown{own.fill, own.font.color};
    bool old_host = services.settings.MajorVersion() < 12;
    bool fill_set = false, font_set = false;
    const std::vector<RulePtr>& rules = RulesOf(services, sheet);
    // The rules of a comparison read the partner cell in two of their conditions: it is looked up once.
    const formula::SharedCalls& shared = SharedCallsOf(services, sheet, rules);
    std::optional<formula::Engine::SharedCallScope> scope;
    if (shared.Count() > 0) scope.emplace(Engine(services).engine(), shared.Count());
    for (size_t k = 0; k < rules.size(); ++k) {
        const RulePtr& rule = rules[k];
        if (!Covers(*rule, row, column)) continue;
        formula::SharedSlots shared1, shared2;
        if (scope) {
            shared1 = scope->For(shared.SlotsOf(2 * k));
            shared2 = scope->For(shared.SlotsOf(2 * k + 1));
        }
        if (!Holds(services, sheet, *rule, row, column, scope ? &shared1 : nullptr, scope ? &shared2 : nullptr))
            continue;
        if (rule->fill && !fill_set) {
            shown.fill = *rule->fill;
            fill_set = true;
        }
        if (rule->font_color && !font_set) {
            shown.font_color = *rule->font_color;
            font_set = true;
        }
        if (old_host) break;  // only the first true condition applies
    }
    return shown;
}

namespace {

std::vector<Area> Scope(const SheetData& sheet, const std::vector<Area>& scope, const GridSize& grid) {
    // A single cell stands for the whole sheet, as for the other kinds of SpecialCells.
    if (scope.size() == 1 && scope[0].IsCell()) return {Area{1, 1, grid.rows, grid.columns}};
    return scope;
}

std::vector<Area> Within(const std::vector<Area>& areas, const std::vector<Area>& scope) {
    std::vector<Area> out;
    for (const Area& s : scope) {
        for (const Area& a : areas) {
            auto c = Intersection(a, s);
            if (!c) continue;
            std::vector<Area> rest{*c};
            for (const Area& seen : out) rest = Subtract(rest, seen);
            out.insert(out.end(), rest.begin(), rest.end());
        }
    }
    return out;
}

std::vector<Area> AllFormatConditions(Services& services, SheetData& sheet, const std::vector<Area>& scope,
                                      std::optional<long>) {
    std::vector<Area> covered;
    for (const RulePtr& rule : RulesOf(services, sheet))
        covered.insert(covered.end(), rule->applies_to.begin(), rule->applies_to.end());
    return Within(covered, Scope(sheet, scope, services.settings.Grid()));
}

// Cells whose rules are exactly those of the scope's first cell (before version 12 only).
std::vector<Area> SameFormatConditions(Services& services, SheetData& sheet, const std::vector<Area>& scope,
                                       std::optional<long>) {
    if (services.settings.MajorVersion() >= 12) throw host::MethodFailed("SpecialCells method of Range class failed");
    const Area& first = scope.front();
    std::vector<Area> same{Area{1, 1, services.settings.Grid().rows, services.settings.Grid().columns}};
    bool any = false;
    for (const RulePtr& rule : RulesOf(services, sheet)) {
        if (Covers(*rule, first.top, first.left)) {
            any = true;
            same = Within(same, rule->applies_to);
        } else {
            for (const Area& a : rule->applies_to) same = Subtract(same, a);
        }
    }
    if (!any) return {};
    return Within(same, Scope(sheet, scope, services.settings.Grid()));
}

}  // namespace

void Install(Services& services) {
    services.special_cell_finders[host::xlCellTypeAllFormatConditions] = AllFormatConditions;
    services.special_cell_finders[host::xlCellTypeSameFormatConditions] = SameFormatConditions;
}

}  // namespace sim::format
