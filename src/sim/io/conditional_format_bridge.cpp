#include "sim/io/conditional_format_bridge.h"

#include <algorithm>

#include "host/constants.h"
#include "host/error.h"
#include "sim/format/conditional_formats.h"
#include "sim/io/style_bridge.h"

namespace sim::io {

namespace {

const std::pair<const char*, long> kOperators[] = {
    {"between", host::xlBetween},         {"notBetween", host::xlNotBetween},
    {"equal", host::xlEqual},             {"notEqual", host::xlNotEqual},
    {"greaterThan", host::xlGreater},     {"lessThan", host::xlLess},
    {"greaterThanOrEqual", host::xlGreaterEqual}, {"lessThanOrEqual", host::xlLessEqual},
};

std::optional<long> OperatorOf(const std::string& name) {
    for (const auto& [n, v] : kOperators)
        if (name == n) return v;
    return std::nullopt;
}

std::string OperatorName(long op) {
    for (const auto& [n, v] : kOperators)
        if (op == v) return n;
    return "between";
}

// Whether the store can hold the rule: its kind, and a format of a fill and a font colour only.
bool Storable(const ConditionalRule& r, const Document& doc) {
    if (r.type != "expression" && !(r.type == "cellIs" && OperatorOf(r.op))) return false;
    if (r.formulas.empty() || !r.extra_xml.empty() || r.stop_if_true) return false;
    if (!r.dxf) return true;
    if (*r.dxf < 0 || static_cast<std::size_t>(*r.dxf) >= doc.styles.dxfs.size()) return false;
    const DifferentialFormat& d = doc.styles.dxfs[*r.dxf];
    if (d.border || d.num_fmt) return false;
    if (d.fill && !d.fill->gradient_xml.empty()) return false;
    for (const auto& given : d.font_set)
        if (given != "color") return false;
    return true;
}

std::vector<Area> AreasOf(const std::vector<RangeRef>& ranges) {
    std::vector<Area> out;
    for (const auto& r : ranges)
        out.push_back({static_cast<int32_t>(r.first.row), static_cast<int32_t>(r.first.column),
                       static_cast<int32_t>(r.last.row), static_cast<int32_t>(r.last.column)});
    return out;
}

std::string WithoutEquals(const std::string& text) { return text.size() && text[0] == '=' ? text.substr(1) : text; }

}  // namespace

void LoadConditionalFormats(Services& services, Worksheet& file_sheet, SheetData& sheet, const Document& doc,
                            std::vector<std::string>& warnings) {
    struct Entry {
        const ConditionalFormat* format;
        const ConditionalRule* rule;
    };
    std::vector<Entry> entries;
    for (const auto& cf : file_sheet.conditional_formats)
        for (const auto& r : cf.rules) entries.push_back({&cf, &r});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.rule->priority < b.rule->priority; });
    std::vector<ConditionalFormat> kept;
    for (const auto& e : entries) {
        bool stored = false;
        if (Storable(*e.rule, doc) && !e.format->ranges.empty()) {
            const RangeRef& first = e.format->ranges.front();
            CellPos base{static_cast<int32_t>(first.first.row), static_cast<int32_t>(first.first.column)};
            long type = e.rule->type == "expression" ? host::xlExpression : host::xlCellValue;
            const auto& f = e.rule->formulas;
            try {
                auto rule = format::AddRule(services, sheet, AreasOf(e.format->ranges), type, OperatorOf(e.rule->op),
                                            "=" + f[0], f.size() > 1 ? "=" + f[1] : std::string(), base);
                if (e.rule->dxf) {
                    const DifferentialFormat& d = doc.styles.dxfs[*e.rule->dxf];
                    if (d.fill) rule->fill = DifferentialFillRecord(*d.fill, doc);
                    if (d.font && d.font->color) rule->font_color = ColorSpecOf(d.font->color, doc);
                }
                stored = true;
            } catch (const host::Error&) {
                // Formulas the engine cannot read, or more conditions than this host version allows.
            }
        }
        if (!stored) {
            ConditionalFormat cf;
            cf.ranges = e.format->ranges;
            cf.rules = {*e.rule};
            kept.push_back(std::move(cf));
        }
    }
    if (!kept.empty())
        warnings.push_back(sheet.name + ": " + std::to_string(kept.size()) +
                           " conditional format rule(s) of kinds the host does not model are kept as they are.");
    file_sheet.conditional_formats = std::move(kept);
}

void SaveConditionalFormats(Services& services, const SheetData& sheet, Worksheet& out, StyleTable& styles) {
    std::vector<ConditionalFormat> written;
    int priority = 1;
    for (const auto& rule : format::RulesOf(services, sheet)) {
        if (rule->applies_to.empty() || !rule->formula1) continue;
        ConditionalFormat cf;
        for (const Area& a : rule->applies_to) cf.ranges.push_back({{a.top, a.left}, {a.bottom, a.right}});
        CellPos base{rule->applies_to.front().top, rule->applies_to.front().left};
        ConditionalRule r;
        r.type = rule->type == host::xlExpression ? "expression" : "cellIs";
        if (rule->type != host::xlExpression) r.op = OperatorName(rule->op.value_or(host::xlBetween));
        r.formulas.push_back(WithoutEquals(format::RuleFormulaText(services, rule->formula1, base)));
        if (rule->formula2) r.formulas.push_back(WithoutEquals(format::RuleFormulaText(services, rule->formula2, base)));
        DifferentialFormat d;
        if (rule->fill) d.fill = DifferentialFill(*rule->fill);
        if (rule->font_color) {
            d.font = Font::Unnamed();
            d.font->color = FileColorOf(*rule->font_color);
            d.font_set = {"color"};
        }
        r.dxf = static_cast<int>(styles.dxfs.size());
        styles.dxfs.push_back(std::move(d));
        r.priority = priority++;
        cf.rules.push_back(std::move(r));
        written.push_back(std::move(cf));
    }
    for (auto cf : out.conditional_formats) {
        for (auto& r : cf.rules) r.priority = priority++;
        written.push_back(std::move(cf));
    }
    out.conditional_formats = std::move(written);
}

}  // namespace sim::io
