#include "sim/format/format_condition_objects.h"

#include "host/cell_format.h"
#include "host/constants.h"
#include "host/error.h"
#include "sim/book/book_objects.h"
#include "sim/book/palette.h"
#include "sim/book/range_object.h"

namespace sim::format {

namespace {

void CheckAlive(const SheetData& sheet) {
    if (!sheet.alive) throw host::ObjectRequired();
}

host::Value FillColorIndex(const FillRecord& fill) {
    if (fill.pattern == host::xlNone) return static_cast<long>(host::xlColorIndexNone);
    return ColorIndexOf(fill.color);
}

ColorSpec PaletteColor(long index) {
    if (index == host::xlColorIndexNone) return ColorSpec::None();
    if (index == host::xlColorIndexAutomatic) return ColorSpec::Automatic();
    if (!IsPaletteIndex(index)) throw host::MethodFailed("Unable to set the ColorIndex property of the Interior class");
    return ColorSpec::Indexed(static_cast<int32_t>(index));
}

// The interior a rule gives; setting any of it makes the rule give a fill.
class ConditionInterior : public host::Interior {
public:
    explicit ConditionInterior(RulePtr rule) : rule_(std::move(rule)) {}
    host::Value ColorIndex() override { return rule_->fill ? FillColorIndex(*rule_->fill) : host::Value(); }
    void SetColorIndex(long index) override {
        FillRecord& f = Fill();
        ColorSpec c = PaletteColor(index);
        if (c.kind == ColorSpec::Kind::None) {
            f = FillRecord{};
            return;
        }
        f.color = c;
        if (f.pattern == host::xlNone) f.pattern = host::xlSolid;
    }
    host::Value Pattern() override {
        return rule_->fill ? host::Value(static_cast<long>(rule_->fill->pattern)) : host::Value();
    }
    void SetPattern(long pattern) override {
        FillRecord& f = Fill();
        if (pattern == host::xlNone) {
            f = FillRecord{};
            return;
        }
        f.pattern = static_cast<int32_t>(pattern);
        if (f.color.kind == ColorSpec::Kind::None) f.color = ColorSpec::Automatic();
    }
    host::Value PatternColorIndex() override {
        return rule_->fill ? host::Value(ColorIndexOf(rule_->fill->pattern_color)) : host::Value();
    }
    void SetPatternColorIndex(long index) override {
        Fill().pattern_color = index == host::xlColorIndexNone ? ColorSpec::Automatic() : PaletteColor(index);
    }
    host::Value Color() override {
        return rule_->fill ? host::Value(RgbOf(rule_->fill->color, 0xFFFFFF)) : host::Value();
    }
    void SetColor(long rgb) override {
        FillRecord& f = Fill();
        f.color = ColorSpec::Rgb(static_cast<int32_t>(rgb));
        if (f.pattern == host::xlNone) f.pattern = host::xlSolid;
    }

private:
    FillRecord& Fill() {
        if (!rule_->fill) rule_->fill = FillRecord{};
        return *rule_->fill;
    }
    RulePtr rule_;
};

class ConditionFont : public host::Font {
public:
    explicit ConditionFont(RulePtr rule) : rule_(std::move(rule)) {}
    host::Value ColorIndex() override {
        return rule_->font_color ? host::Value(ColorIndexOf(*rule_->font_color)) : host::Value();
    }
    void SetColorIndex(long index) override { rule_->font_color = PaletteColor(index); }
    host::Value Color() override {
        return rule_->font_color ? host::Value(RgbOf(*rule_->font_color, 0)) : host::Value();
    }
    void SetColor(long rgb) override { rule_->font_color = ColorSpec::Rgb(static_cast<int32_t>(rgb)); }

private:
    RulePtr rule_;
};

class SimFormatCondition : public host::FormatCondition {
public:
    SimFormatCondition(ServicesRef services, std::shared_ptr<SheetData> sheet, RulePtr rule)
        : services_(std::move(services)), sheet_(std::move(sheet)), rule_(std::move(rule)) {}

    long Type() override { return Live().type; }
    long Operator() override {
        if (!Live().op) throw host::MethodFailed("Application-defined or object-defined error");
        return *rule_->op;
    }
    std::string Formula1() override { return Text(Live().formula1); }
    std::string Formula2() override {
        if (!Live().formula2) throw host::MethodFailed("Application-defined or object-defined error");
        return Text(rule_->formula2);
    }
    void Modify(long type, std::optional<long> op, const std::string& formula1, const std::string& formula2) override {
        Live();
        std::vector<Area> areas = rule_->applies_to;
        RulePtr fresh =
            AddRule(*services_, *sheet_, {}, type, op, formula1, formula2, ActiveCellFor(*services_, *sheet_));
        auto& rules = RulesOf(*services_, *sheet_);
        rules.pop_back();
        rule_->type = fresh->type;
        rule_->op = fresh->op;
        rule_->formula1 = fresh->formula1;
        rule_->formula2 = fresh->formula2;
        rule_->applies_to = std::move(areas);
    }
    host::Ref<host::Range> AppliesTo() override {
        if (services_->settings.MajorVersion() < 12) throw host::Unsupported("FormatCondition.AppliesTo");
        return MakeRange(services_, sheet_, Live().applies_to);
    }
    host::Ref<host::Interior> Interior() override {
        Live();
        return std::make_shared<ConditionInterior>(rule_);
    }
    host::Ref<host::Font> Font() override {
        Live();
        return std::make_shared<ConditionFont>(rule_);
    }
    long Priority() override {
        if (services_->settings.MajorVersion() < 12) throw host::Unsupported("FormatCondition.Priority");
        Live();
        auto& rules = RulesOf(*services_, *sheet_);
        return static_cast<long>(std::find(rules.begin(), rules.end(), rule_) - rules.begin()) + 1;
    }
    void Delete() override { DeleteRule(*services_, *sheet_, Live()); }

private:
    Rule& Live() {
        CheckAlive(*sheet_);
        auto& rules = RulesOf(*services_, *sheet_);
        if (std::find(rules.begin(), rules.end(), rule_) == rules.end()) throw host::ObjectRequired();
        return *rule_;
    }
    std::string Text(const formula::FormulaPtr& f) {
        return RuleFormulaText(*services_, f, ActiveCellFor(*services_, *sheet_));
    }

    ServicesRef services_;
    std::shared_ptr<SheetData> sheet_;
    RulePtr rule_;
};

class SimFormatConditions : public host::FormatConditions {
public:
    SimFormatConditions(ServicesRef services, std::shared_ptr<SheetData> sheet, std::vector<Area> areas)
        : services_(std::move(services)), sheet_(std::move(sheet)), areas_(std::move(areas)) {}

    long Count() override { return static_cast<long>(Rules().size()); }
    host::Ref<host::FormatCondition> Item(long index) override {
        auto rules = Rules();
        if (index < 1 || index > static_cast<long>(rules.size())) throw host::SubscriptOutOfRange();
        return std::make_shared<SimFormatCondition>(services_, sheet_, rules[static_cast<size_t>(index - 1)]);
    }
    host::Ref<host::FormatCondition> Add(long type, std::optional<long> op, const std::string& formula1,
                                         const std::string& formula2) override {
        CheckAlive(*sheet_);
        if (sheet_->protect_contents) throw host::MethodFailed("Add method of FormatConditions class failed");
        RulePtr rule =
            AddRule(*services_, *sheet_, areas_, type, op, formula1, formula2, ActiveCellFor(*services_, *sheet_));
        return std::make_shared<SimFormatCondition>(services_, sheet_, rule);
    }
    void Delete() override {
        CheckAlive(*sheet_);
        if (sheet_->protect_contents) throw host::MethodFailed("Delete method of FormatConditions class failed");
        RemoveAreas(*services_, *sheet_, areas_);
    }

private:
    std::vector<RulePtr> Rules() {
        CheckAlive(*sheet_);
        return RulesTouching(*services_, *sheet_, areas_);
    }
    ServicesRef services_;
    std::shared_ptr<SheetData> sheet_;
    std::vector<Area> areas_;
};

class DisplayInterior : public host::Interior {
public:
    explicit DisplayInterior(FillRecord fill) : fill_(fill) {}
    host::Value ColorIndex() override { return FillColorIndex(fill_); }
    host::Value Pattern() override { return static_cast<long>(fill_.pattern); }
    host::Value PatternColorIndex() override { return ColorIndexOf(fill_.pattern_color); }
    host::Value Color() override { return RgbOf(fill_.color, 0xFFFFFF); }

private:
    FillRecord fill_;
};

class DisplayFont : public host::Font {
public:
    explicit DisplayFont(ColorSpec color) : color_(color) {}
    host::Value ColorIndex() override { return ColorIndexOf(color_); }
    host::Value Color() override { return RgbOf(color_, 0); }

private:
    ColorSpec color_;
};

class SimDisplayFormat : public host::DisplayFormat {
public:
    SimDisplayFormat(ServicesRef services, std::shared_ptr<SheetData> sheet, CellPos cell)
        : services_(std::move(services)), sheet_(std::move(sheet)), cell_(cell) {}
    host::Ref<host::Interior> Interior() override { return std::make_shared<DisplayInterior>(Shown().fill); }
    host::Ref<host::Font> Font() override { return std::make_shared<DisplayFont>(Shown().font_color); }

private:
    Displayed Shown() {
        CheckAlive(*sheet_);
        return DisplayedFormat(*services_, *sheet_, cell_.row, cell_.column);
    }
    ServicesRef services_;
    std::shared_ptr<SheetData> sheet_;
    CellPos cell_;
};

}  // namespace

host::Ref<host::FormatConditions> MakeFormatConditions(ServicesRef services, std::shared_ptr<SheetData> sheet,
                                                       std::vector<Area> areas) {
    return std::make_shared<SimFormatConditions>(std::move(services), std::move(sheet), std::move(areas));
}

host::Ref<host::DisplayFormat> MakeDisplayFormat(ServicesRef services, std::shared_ptr<SheetData> sheet, CellPos cell) {
    return std::make_shared<SimDisplayFormat>(std::move(services), std::move(sheet), cell);
}

}  // namespace sim::format

namespace sim {

host::Ref<host::FormatConditions> SimRange::FormatConditions() {
    Sheet();
    return format::MakeFormatConditions(services_, sheet_, areas_);
}

host::Ref<host::DisplayFormat> SimRange::DisplayFormat() {
    Sheet();
    return format::MakeDisplayFormat(services_, sheet_, CellPos{First().top, First().left});
}

}  // namespace sim
