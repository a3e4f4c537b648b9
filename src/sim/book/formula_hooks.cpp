#include "sim/book/formula_hooks.h"

#include <memory>

namespace sim {

FormulaRef FormulaEngine::EnterA1(SheetData&, int32_t row, int32_t column, const std::string& text) {
    auto slot = std::make_shared<FormulaSlot>();
    slot->text = text;
    slot->origin_row = row;
    slot->origin_column = column;
    return slot;
}

FormulaRef FormulaEngine::Share(const FormulaSlot& first, int32_t, int32_t) {
    auto slot = std::make_shared<FormulaSlot>();
    slot->text = first.text;
    slot->origin_row = first.origin_row;
    slot->origin_column = first.origin_column;
    slot->compiled = first.compiled;
    return slot;
}

FormulaRef FormulaEngine::EnterR1C1(SheetData& sheet, int32_t row, int32_t column, const std::string& text) {
    return EnterA1(sheet, row, column, text);
}

FormulaRef FormulaEngine::EnterLoaded(SheetData& sheet, int32_t row, int32_t column, const std::string& text,
                                      const host::Value& cached) {
    FormulaRef slot = EnterA1(sheet, row, column, text);
    slot->cached = cached;
    return slot;
}

std::string FormulaEngine::A1Text(const SheetData&, int32_t, int32_t, const FormulaSlot& slot) { return slot.text; }

std::string FormulaEngine::R1C1Text(const SheetData&, int32_t, int32_t, const FormulaSlot& slot) { return slot.text; }

host::Value FormulaEngine::Result(SheetData&, int32_t, const Cell& cell) {
    return cell.formula ? cell.formula->cached : cell.value;
}

}  // namespace sim
