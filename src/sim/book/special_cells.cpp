#include "sim/book/special_cells.h"

#include <algorithm>
#include <map>

#include "host/constants.h"
#include "host/error.h"
#include "sim/book/cell_contents.h"

namespace sim {

std::optional<Area> UsedArea(const SheetData& sheet) { return sheet.cells.Bounds(); }

std::vector<Area> CoalesceCells(const std::vector<CellPos>& cells) {
    std::vector<Area> out;
    // Areas that ended on the previous row, by their column span, as indexes into `out`.
    std::map<std::pair<int32_t, int32_t>, size_t> open_prev, open_cur;
    int32_t current_row = 0;
    auto close_run = [&](int32_t row, int32_t left, int32_t right) {
        auto it = open_prev.find({left, right});
        if (it != open_prev.end() && out[it->second].bottom == row - 1) {
            out[it->second].bottom = row;
            open_cur[{left, right}] = it->second;
        } else {
            out.push_back(Area{row, left, row, right});
            open_cur[{left, right}] = out.size() - 1;
        }
    };
    size_t i = 0;
    while (i < cells.size()) {
        int32_t row = cells[i].row;
        if (row != current_row) {
            open_prev = row == current_row + 1 ? std::move(open_cur) : decltype(open_prev){};
            open_cur.clear();
            current_row = row;
        }
        int32_t left = cells[i].column, right = left;
        ++i;
        while (i < cells.size() && cells[i].row == row && cells[i].column == right + 1) {
            ++right;
            ++i;
        }
        close_run(row, left, right);
    }
    return out;
}

namespace {

long KindOf(const host::Value& v) {
    if (v.IsText()) return host::xlTextValues;
    if (v.IsLogical()) return host::xlLogical;
    if (v.IsError()) return host::xlErrors;
    return host::xlNumbers;  // numbers; an unevaluated result counts as the 0 it would give
}

// The scope limited to the used range; a single cell stands for the whole used range.
std::vector<Area> EffectiveScope(const SheetData& sheet, const std::vector<Area>& scope) {
    auto used = UsedArea(sheet);
    if (!used) return {};
    if (scope.size() == 1 && scope[0].IsCell()) return {*used};
    std::vector<Area> out;
    for (const Area& a : scope)
        if (auto x = Intersection(a, *used)) out.push_back(*x);
    return out;
}

void SortUnique(std::vector<CellPos>& cells) {
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
}

// Blank cells of the area: the gaps between filled cells of each row.
void CollectBlanks(const SheetData& sheet, const Area& area, std::vector<CellPos>& out) {
    CheckBlockSize(area.Count() - static_cast<long long>(sheet.cells.CellCount()));
    std::vector<int32_t> filled;
    int32_t row = area.top;
    auto flush = [&](int32_t r) {
        int32_t next = area.left;
        for (int32_t c : filled) {
            for (; next < c; ++next) out.push_back({r, next});
            next = c + 1;
        }
        for (; next <= area.right; ++next) out.push_back({r, next});
        filled.clear();
    };
    sheet.cells.ForEach(area, [&](int32_t r, const Cell& c) {
        while (row < r) flush(row++);
        if (c.HasContents()) filled.push_back(c.column);
    });
    while (row <= area.bottom) flush(row++);
}

}  // namespace

std::vector<Area> SpecialCells(Services& services, SheetData& sheet, const std::vector<Area>& scope, long type,
                               std::optional<long> kinds) {
    long mask = kinds.value_or(host::xlNumbers | host::xlTextValues | host::xlLogical | host::xlErrors);
    std::vector<CellPos> cells;
    switch (type) {
    case host::xlCellTypeConstants:
    case host::xlCellTypeFormulas: {
        bool formulas = type == host::xlCellTypeFormulas;
        const std::vector<Area> areas = EffectiveScope(sheet, scope);
        // One area's formulas (a grid of comparisons) may be computed on several threads first.
        if (formulas && areas.size() == 1) services.formulas->ComputeAhead(sheet, areas[0]);
        for (const Area& a : areas) {
            sheet.cells.ForEach(a, [&](int32_t row, const Cell& c) {
                if (!c.HasContents() || c.HasFormula() != formulas) return;
                host::Value v = formulas ? services.formulas->Result(sheet, row, c) : c.value;
                if (KindOf(v) & mask) cells.push_back({row, c.column});
            });
        }
        break;
    }
    case host::xlCellTypeBlanks:
        for (const Area& a : EffectiveScope(sheet, scope)) CollectBlanks(sheet, a, cells);
        break;
    case host::xlCellTypeComments: {
        bool whole = scope.size() == 1 && scope[0].IsCell();
        for (const auto& [pos, comment] : sheet.comments) {
            if (whole) {
                cells.push_back(pos);
                continue;
            }
            for (const Area& a : scope)
                if (a.Contains(pos.row, pos.column)) cells.push_back(pos);
        }
        break;
    }
    case host::xlCellTypeLastCell: {
        auto used = UsedArea(sheet);
        return {used ? Area::Cell(used->bottom, used->right) : Area::Cell(1, 1)};
    }
    default: {
        auto finder = services.special_cell_finders.find(type);
        if (finder == services.special_cell_finders.end())
            throw host::Unsupported("Range.SpecialCells(" + std::to_string(type) + ")");
        std::vector<Area> found = finder->second(services, sheet, scope, kinds);
        if (found.empty()) throw host::NoCellsFound();
        std::sort(found.begin(), found.end(),
                  [](const Area& a, const Area& b) { return std::pair(a.top, a.left) < std::pair(b.top, b.left); });
        return found;
    }
    }
    if (cells.empty()) throw host::NoCellsFound();
    if (scope.size() > 1) SortUnique(cells);
    return CoalesceCells(cells);
}

}  // namespace sim
