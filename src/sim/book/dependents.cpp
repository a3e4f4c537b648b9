#include "sim/book/dependents.h"

#include <algorithm>

#include "host/error.h"
#include "host/text.h"
#include "sim/book/book_data.h"
#include "sim/book/formula_references.h"
#include "sim/book/special_cells.h"

namespace sim {

namespace {

// Whether a reference with this prefix points at the sheet the formula stands on.
bool OnOwnSheet(const TextReference& ref, const SheetData& sheet) {
    if (ref.book && !host::text::EqualsIgnoreCase(*ref.book, sheet.book->name)) return false;
    return !ref.sheet || host::text::EqualsIgnoreCase(*ref.sheet, sheet.name);
}

const ReferenceIndex& IndexOf(Services& services, SheetData& sheet) {
    uint64_t generation = services.books.Generation();
    if (sheet.reference_index && sheet.reference_index->generation == generation) return *sheet.reference_index;
    auto index = std::make_shared<ReferenceIndex>();
    index->generation = generation;
    GridSize grid = services.settings.Grid();
    sheet.cells.ForEach(Area{1, 1, grid.rows, grid.columns}, [&](int32_t row, const Cell& c) {
        if (!c.HasFormula()) return;
        std::string text = services.formulas->A1Text(sheet, row, c.column, *c.formula);
        for (const TextReference& ref : FindReferences(text, grid))
            if (OnOwnSheet(ref, sheet)) index->references.push_back({{row, c.column}, ref.Covered(grid)});
    });
    sheet.reference_index = std::move(index);
    return *sheet.reference_index;
}

}  // namespace

std::vector<Area> DirectDependents(Services& services, SheetData& sheet, const std::vector<Area>& areas) {
    std::vector<CellPos> cells;
    for (const auto& [cell, referred] : IndexOf(services, sheet).references)
        for (const Area& a : areas)
            if (Intersection(a, referred)) {
                cells.push_back(cell);
                break;
            }
    if (cells.empty()) throw host::NoCellsFound();
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return CoalesceCells(cells);
}

}  // namespace sim
