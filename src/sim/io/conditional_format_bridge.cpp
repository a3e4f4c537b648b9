#include "sim/io/conditional_format_bridge.h"

#include <algorithm>
#include <map>

#include "host/constants.h"
#include "host/error.h"
#include "sim/format/conditional_formats.h"
#include "sim/io/style_bridge.h"

namespace sim::io {

namespace {

const std::pair<const char*, long> kOperators[] = {
    {"between", host::xlBetween},
    {"notBetween", host::xlNotBetween},
    {"equal", host::xlEqual},
    {"notEqual", host::xlNotEqual},
    {"greaterThan", host::xlGreater},
    {"lessThan", host::xlLess},
    {"greaterThanOrEqual", host::xlGreaterEqual},
    {"lessThanOrEqual", host::xlLessEqual},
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

std::vector<ReadRule> LoadConditionalFormats(Services& services, const Worksheet& file_sheet, SheetData& sheet,
                                             const Document& doc, std::vector<std::string>& warnings) {
    struct Entry {
        const ConditionalFormat* format;
        const ConditionalRule* rule;
    };
    std::vector<Entry> entries;
    for (const auto& cf : file_sheet.conditional_formats)
        for (const auto& r : cf.rules) entries.push_back({&cf, &r});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.rule->priority < b.rule->priority; });
    std::vector<ReadRule> read;
    std::size_t kept = 0;
    for (const auto& e : entries) {
        ReadRule entry;
        entry.priority = e.rule->priority;
        entry.element = static_cast<int>(e.format - file_sheet.conditional_formats.data());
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
                entry.stored = rule;
                entry.other_attributes = e.rule->other_attributes;
                entry.dxf = e.rule->dxf;
                entry.fill = rule->fill;
                entry.font_color = rule->font_color;
            } catch (const host::Error&) {
                // Formulas the engine cannot read, or more conditions than this host version allows.
            }
        }
        if (entry.stored.expired()) {
            ConditionalFormat cf;
            cf.ranges = e.format->ranges;
            cf.rules = {*e.rule};
            entry.kept = std::move(cf);
            ++kept;
        }
        read.push_back(std::move(entry));
    }
    if (kept)
        warnings.push_back(sheet.name + ": " + std::to_string(kept) +
                           " conditional format rule(s) of kinds the host does not model are kept as they are.");
    return read;
}

namespace {

int InternDxf(StyleTable& styles, const DifferentialFormat& d) {
    for (std::size_t i = 0; i < styles.dxfs.size(); ++i)
        if (styles.dxfs[i] == d) return static_cast<int>(i);
    styles.dxfs.push_back(d);
    return static_cast<int>(styles.dxfs.size() - 1);
}

}  // namespace

void SaveConditionalFormats(Services& services, const SheetData& sheet, const std::vector<ReadRule>& read,
                            Worksheet& out, StyleTable& styles) {
    struct Written {
        ConditionalFormat format;
        int read_priority = 0;  // 0 for a rule added since
        int element = -1;
    };
    std::vector<Written> written;
    std::map<const format::Rule*, std::size_t> position;
    for (std::size_t i = 0; i < read.size(); ++i)
        if (auto stored = read[i].stored.lock()) position[stored.get()] = i;
    std::size_t next_kept = 0;  // kept rules before this one are written
    auto emit_kept_until = [&](std::size_t end) {
        for (; next_kept < end; ++next_kept)
            if (read[next_kept].kept)
                written.push_back({*read[next_kept].kept, read[next_kept].priority, read[next_kept].element});
    };
    for (const auto& rule : format::RulesOf(services, sheet)) {
        if (rule->applies_to.empty() || !rule->formula1) continue;
        auto found = position.find(rule.get());
        std::size_t at = found == position.end() ? read.size() : found->second;
        if (at < read.size()) emit_kept_until(at);
        ConditionalFormat cf;
        for (const Area& a : rule->applies_to) cf.ranges.push_back({{a.top, a.left}, {a.bottom, a.right}});
        CellPos base{rule->applies_to.front().top, rule->applies_to.front().left};
        ConditionalRule r;
        r.type = rule->type == host::xlExpression ? "expression" : "cellIs";
        if (rule->type != host::xlExpression) r.op = OperatorName(rule->op.value_or(host::xlBetween));
        r.formulas.push_back(WithoutEquals(format::RuleFormulaText(services, rule->formula1, base)));
        if (rule->formula2)
            r.formulas.push_back(WithoutEquals(format::RuleFormulaText(services, rule->formula2, base)));
        const ReadRule* was = at < read.size() ? &read[at] : nullptr;
        if (was) r.other_attributes = was->other_attributes;
        if (was && was->dxf && was->fill == rule->fill && was->font_color == rule->font_color) {
            r.dxf = was->dxf;  // the format it was read with, as the file had it
        } else {
            DifferentialFormat d;
            if (rule->fill) d.fill = DifferentialFill(*rule->fill);
            if (rule->font_color) {
                d.font = Font::Unnamed();
                d.font->color = FileColorOf(*rule->font_color);
                d.font_set = {"color"};
            }
            r.dxf = InternDxf(styles, d);
        }
        cf.rules.push_back(std::move(r));
        written.push_back({std::move(cf), was ? was->priority : 0, was ? was->element : -1});
    }
    emit_kept_until(read.size());
    // Priorities as read while the rules keep their order and none was added; numbered from 1 otherwise.
    bool as_read = true;
    for (std::size_t i = 0; i < written.size(); ++i)
        as_read = as_read && written[i].read_priority > 0 &&
                  (i == 0 || written[i].read_priority > written[i - 1].read_priority);
    out.conditional_formats.clear();
    int priority = 1;
    for (auto& w : written)
        for (auto& r : w.format.rules) r.priority = as_read ? w.read_priority : priority++;
    if (as_read) {
        // Unchanged rules are grouped as the file grouped them, in its order of elements.
        std::stable_sort(written.begin(), written.end(),
                         [](const Written& a, const Written& b) { return a.element < b.element; });
        auto& formats = out.conditional_formats;
        for (std::size_t i = 0; i < written.size(); ++i) {
            Written& w = written[i];
            if (i > 0 && written[i - 1].element == w.element && formats.back().ranges == w.format.ranges) {
                for (auto& r : w.format.rules) formats.back().rules.push_back(std::move(r));
            } else {
                formats.push_back(std::move(w.format));
            }
        }
        return;
    }
    for (auto& w : written) out.conditional_formats.push_back(std::move(w.format));
}

}  // namespace sim::io
