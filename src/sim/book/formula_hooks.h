// The one place where the workbook model meets the formula engine. The model stores formulas in FormulaSlots
// and asks the engine for texts and results; an engine replaces PlainFormulaEngine to compile and evaluate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/value.h"
#include "sim/book/area.h"
#include "sim/book/cell.h"

namespace sim {

struct SheetData;

class FormulaEngine {
public:
    virtual ~FormulaEngine() = default;
    // A formula entered in A1 style ("=A1+1") at a cell.
    virtual FormulaRef EnterA1(SheetData& sheet, int32_t row, int32_t column, const std::string& text);
    // A formula entered in R1C1 style ("=R[-1]C+1") at a cell.
    virtual FormulaRef EnterR1C1(SheetData& sheet, int32_t row, int32_t column, const std::string& text);
    // The slot of another cell of a block written with one formula: the same formula moved to (row, column).
    virtual FormulaRef Share(const FormulaSlot& first, int32_t row, int32_t column);
    // A formula read from a file, with the result the file gave. Text the engine cannot read is kept as it is,
    // with that result, rather than refused.
    virtual FormulaRef EnterLoaded(SheetData& sheet, int32_t row, int32_t column, const std::string& text,
                                   const host::Value& cached);
    // The formula texts of a formula cell at (row, column).
    virtual std::string A1Text(const SheetData& sheet, int32_t row, int32_t column, const FormulaSlot& slot);
    virtual std::string R1C1Text(const SheetData& sheet, int32_t row, int32_t column, const FormulaSlot& slot);
    // The current result of a formula cell. Without an engine: the slot's cached result (Empty until loaded).
    virtual host::Value Result(SheetData& sheet, int32_t row, const Cell& cell);
    // The results of the area's formula cells are about to be read one after another: an engine may compute
    // them beforehand, on more than one thread. Nothing else changes.
    virtual void ComputeAhead(SheetData& sheet, const Area& area) {}
    // Cells of the area changed (contents written or cleared). Every change also moves the store's generation
    // on (BookStore::Generation), which is enough to tell a stale cached result.
    virtual void Changed(SheetData& sheet, const Area& area) {}
};

// Stores formulas as text and answers with cached results; R1C1 texts are kept as entered.
class PlainFormulaEngine : public FormulaEngine {};

struct Services;
// The formula engine the embedded host runs (sim/formula/book_engine.cpp).
std::unique_ptr<FormulaEngine> MakeFormulaEngine(Services& services);

}  // namespace sim
