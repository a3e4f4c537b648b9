// Conditional formats of the embedded host: rules kept per sheet in priority order, each with its formulas
// (compiled relative to the cell that was active when it was added), the areas it applies to and the format it
// gives; and what a cell displays once its rules are applied.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "sim/book/area.h"
#include "sim/book/format_records.h"
#include "sim/formula/engine.h"
#include "sim/formula/formula.h"
#include "sim/formula/shared_calls.h"
#include "sim/services.h"

namespace sim::format {

struct Rule {
    long type = 1;                 // xlCellValue or xlExpression
    std::optional<long> op;        // xlBetween ... xlLessEqual for cell-value rules
    formula::FormulaPtr formula1;  // relative references count from the cell the rule is evaluated for
    formula::FormulaPtr formula2;
    std::vector<Area> applies_to;         // disjoint areas
    std::optional<FillRecord> fill;       // set when the rule gives an interior
    std::optional<ColorSpec> font_color;  // set when the rule gives a font colour
};

using RulePtr = std::shared_ptr<Rule>;

// The calls a sheet's rules share (see formula::SharedCalls), for the formulas they were found in.
struct SharedRuleCalls {
    std::vector<formula::FormulaPtr> formulas;  // each rule's formula1 and formula2, in rule order
    std::unique_ptr<formula::SharedCalls> calls;
};

// The rules of every sheet, by sheet id; created on first use.
struct ConditionalFormatStore {
    std::map<uint64_t, std::vector<RulePtr>> sheets;
    std::map<uint64_t, SharedRuleCalls> shared_calls;  // by sheet id, made again when the rules' formulas change
};

std::vector<RulePtr>& RulesOf(Services& services, const SheetData& sheet);
// The rules that apply to some cell of the areas, in priority order.
std::vector<RulePtr> RulesTouching(Services& services, const SheetData& sheet, const std::vector<Area>& areas);

// Adds a rule for the areas with formulas read relative to (base_row, base_column). Raises 1004 for formula
// text the host refuses and, before version 12, when a cell would get a fourth condition.
RulePtr AddRule(Services& services, SheetData& sheet, const std::vector<Area>& areas, long type, std::optional<long> op,
                const std::string& formula1, const std::string& formula2, CellPos base);
// Takes the areas out of every rule (splitting what remains); rules left without cells are removed.
void RemoveAreas(Services& services, SheetData& sheet, const std::vector<Area>& areas);
void DeleteRule(Services& services, SheetData& sheet, const Rule& rule);

// The formula of a rule as the host shows it for the active cell.
std::string RuleFormulaText(Services& services, const formula::FormulaPtr& formula, CellPos active);
// The cell the host's conditional-format formulas are read and shown relative to: the active cell of the top
// window of the sheet's book when it shows that sheet, else A1.
CellPos ActiveCellFor(Services& services, const SheetData& sheet);

// Whether the rule's condition holds for the cell. `shared1` and `shared2`, when given, are the slots of the
// calls formula1 and formula2 share with the other rules evaluated for the cell.
bool Holds(Services& services, SheetData& sheet, const Rule& rule, int32_t row, int32_t column,
           const formula::SharedSlots* shared1 = nullptr, const formula::SharedSlots* shared2 = nullptr);

// What the cell shows: its own fill and font colour with the true rules applied. From version 12 every true rule
// applies and an earlier rule wins a property that two set; before 12 only the first true rule applies.
struct Displayed {
    FillRecord fill;
    ColorSpec font_color;
};
Displayed DisplayedFormat(Services& services, SheetData& sheet, int32_t row, int32_t column);

// The cells of a outside b, as disjoint areas.
std::vector<Area> Subtract(const std::vector<Area>& a, const Area& b);

// Registers the conditional-format kinds of SpecialCells with the services.
void Install(Services& services);

}  // namespace sim::format
