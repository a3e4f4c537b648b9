#include "sim/book/formula_hooks.h"

#include <memory>

namespace sim {

FormulaRef FormulaEngine::EnterA1(SheetData&, int32_t row, int32_t column, const std::string& text) {
    return FormulaRef::Make(FormulaSlot(text, row, column, nullptr));
}

FormulaRef FormulaEngine::Share(const FormulaSlot& first, int32_t, int32_t) { return FormulaRef::MakeShared(first); }

FormulaRef FormulaEngine::EnterR1C1(SheetData& sheet, int32_t row, int32_t column, const std::string& text) {
    return EnterA1(sheet, row, column, text);
}

FormulaRef FormulaEngine::EnterLoaded(SheetData& sheet, int32_t row, int32_t column, const std::string& text,
                                      const host::Value& cached) {
    FormulaRef slot = EnterA1(sheet, row, column, text);
    slot->cached = cached;
    return slot;
}

std::string FormulaEngine::A1Text(const SheetData&, int32_t, int32_t, const FormulaSlot& slot) { return slot.text(); }

std::string FormulaEngine::R1C1Text(const SheetData&, int32_t, int32_t, const FormulaSlot& slot) { return slot.text(); }

host::Value FormulaEngine::Result(SheetData&, int32_t, const Cell& cell) {
    return cell.formula ? cell.formula->cached : cell.value;
}

}  // namespace sim
