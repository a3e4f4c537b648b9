// The formula engine behind the workbook model: the model's formula seam implemented with the engine, over a
// workspace that reads the open books of the embedded host.
#pragma once

#include <array>
#include <memory>
#include <unordered_map>

#include "sim/book/cell_grid.h"
#include "sim/book/formula_hooks.h"
#include "sim/formula/engine.h"
#include "sim/formula/printer.h"
#include "sim/formula/tokenizer.h"
#include "sim/services.h"

namespace sim::formula {

// The open books as the engine sees them. A SheetId is the address of the sheet's SheetData.
class BookWorkspace : public Workspace {
public:
    explicit BookWorkspace(Services& services) : services_(services) {}
    // For an engine on another thread: cell lookups remember the rows they found in hints of the workspace's
    // own, never in the sheets' grids (see CellGrid::RowHint).
    struct OwnHints {};
    BookWorkspace(Services& services, OwnHints) : services_(services), own_hints_(true) {}

    Services& services() const { return services_; }
    static SheetId Id(const SheetData& sheet) { return SheetId{&sheet}; }
    static SheetData& Sheet(SheetId id) { return *static_cast<SheetData*>(const_cast<void*>(id.handle)); }

    GridSize Grid() const override;
    std::uint64_t Generation() const override { return services_.books.Generation(); }
    CellContent Cell(SheetId sheet, long row, long col) override;
    void ForEachCell(SheetId sheet, const Rect& rect,
                     const std::function<void(long, long, const CellContent&)>& visit) override;
    SheetId FindSheet(SheetId from, std::string_view book, std::string_view sheet) override;
    bool BookOpen(std::string_view book) override;
    std::vector<SheetId> SheetRun(SheetId from, std::string_view book, std::string_view first,
                                  std::string_view last) override;
    const NameDefinition* FindName(SheetId from, std::string_view book, std::string_view sheet,
                                   std::string_view name) override;
    std::string SheetName(SheetId sheet) override { return Sheet(sheet).name; }
    std::string BookName(SheetId sheet) override;
    std::string BookFullName(SheetId sheet) override;

private:
    struct CachedName {
        std::uint64_t generation = 0;
        NameDefinition definition;
    };
    CellGrid::RowHint& HintFor(const CellGrid& grid);

    Services& services_;
    std::unordered_map<const NameData*, CachedName> names_;
    bool own_hints_ = false;
    struct GridHint {
        const CellGrid* grid = nullptr;
        CellGrid::RowHint hint;
    };
    std::array<GridHint, 8> hints_;
    size_t next_hint_ = 0;
};

class BookFormulaEngine : public sim::FormulaEngine {
public:
    explicit BookFormulaEngine(Services& services) : workspace_(services), engine_(workspace_) {}

    FormulaRef EnterA1(SheetData& sheet, int32_t row, int32_t column, const std::string& text) override;
    FormulaRef EnterR1C1(SheetData& sheet, int32_t row, int32_t column, const std::string& text) override;
    FormulaRef EnterLoaded(SheetData& sheet, int32_t row, int32_t column, const std::string& text,
                           const host::Value& cached) override;
    FormulaRef Share(const FormulaSlot& first, int32_t row, int32_t column) override;
    std::string A1Text(const SheetData& sheet, int32_t row, int32_t column, const FormulaSlot& slot) override;
    std::string R1C1Text(const SheetData& sheet, int32_t row, int32_t column, const FormulaSlot& slot) override;
    host::Value Result(SheetData& sheet, int32_t row, const sim::Cell& cell) override;
    // Settles the area's formula cells on two threads, each with a restricted engine of its own over a workspace
    // of its own (see Engine::Restrict); what they give up is computed when read, as without this.
    void ComputeAhead(SheetData& sheet, const sim::Area& area) override;

    Engine& engine() { return engine_; }
    BookWorkspace& workspace() { return workspace_; }
    ParseOptions Options(RefStyle style, long row, long column) const {
        return ParseOptions{style, row, column, workspace_.Grid()};
    }
    PrintOptions Printing(RefStyle style, long row, long column, bool wrap = false) const {
        return PrintOptions{style, row, column, workspace_.Grid(), wrap};
    }

private:
    FormulaRef Enter(int32_t row, int32_t column, const std::string& text, RefStyle style);

    BookWorkspace workspace_;
    Engine engine_;
};

// The engine of the workbook model behind Services (see Services::formulas).
BookFormulaEngine& EngineOf(Services& services);

}  // namespace sim::formula
