#include "sim/book/cell_moves.h"

#include <map>
#include <vector>

#include "host/constants.h"
#include "host/error.h"
#include "host/text.h"
#include "sim/book/array_formulas.h"
#include "sim/book/book_data.h"
#include "sim/book/cell_contents.h"
#include "sim/book/formula_references.h"
#include "sim/book/sheet_geometry.h"

namespace sim {

namespace {

host::Error MergeCut() { return host::MethodFailed("This operation will cause some merged cells to unmerge."); }

bool OnSheet(const TextReference& ref, const SheetData& formula_sheet, const SheetData& shifted) {
    if (!ref.sheet) return &formula_sheet == &shifted;
    if (ref.book && !host::text::EqualsIgnoreCase(*ref.book, shifted.book->name)) return false;
    return host::text::EqualsIgnoreCase(*ref.sheet, shifted.name);
}

CellPos Moved(const CellShift& shift, int32_t row, int32_t column) {
    if (shift.moved.Contains(row, column)) return {row + shift.rows, column + shift.columns};
    return {row, column};
}

// Rewrites every formula of the book for the shift, before the cells move: each formula is read at its old
// cell, its references to the shifted sheet follow the shift, and it is entered again at its new cell.
void AdjustFormulas(Services& services, SheetData& shifted, const CellShift& shift) {
    GridSize grid = services.settings.Grid();
    Area all{1, 1, grid.rows, grid.columns};
    for (const auto& s : shifted.book->sheets) {
        SheetData& sheet = *s;
        // An array formula is entered again at its first cell (met first, row by row); its other cells share it.
        std::map<const ArrayFormula*, FormulaRef> arrays;
        sheet.cells.Update(all, [&](int32_t row, Cell& c) {
            if (!c.HasFormula()) return;
            bool here = &sheet == &shifted;
            if (here && shift.removed && shift.removed->Contains(row, c.column)) return;
            CellPos to = here ? Moved(shift, row, c.column) : CellPos{row, c.column};
            const std::shared_ptr<ArrayFormula> array = c.formula->array();
            if (array && (array->area.top != row || array->area.left != c.column)) {
                auto first = arrays.find(array.get());
                if (first == arrays.end()) return;
                host::Value cached = c.formula->cached;
                c.formula = services.formulas->Share(*first->second, to.row, to.column);
                c.formula->set_array(first->second->array());
                c.formula->cached = cached;
                return;
            }
            std::string text = services.formulas->A1Text(sheet, row, c.column, *c.formula);
            std::string moved_text = ShiftFormulaText(
                text, grid, shift, [&](const TextReference& ref) { return OnSheet(ref, sheet, shifted); });
            if (moved_text == text && to == CellPos{row, c.column}) return;
            // A formula whose references all move with it reads the same at its new cell: it keeps its compiled
            // form, still shared with the other cells of its block, instead of being parsed again.
            if (to != CellPos{row, c.column} &&
                services.formulas->A1Text(sheet, to.row, to.column, *c.formula) == moved_text)
                return;
            host::Value cached = c.formula->cached;
            FormulaRef entered = services.formulas->EnterA1(sheet, to.row, to.column, moved_text);
            entered->cached = cached;
            if (array) {
                Area area = array->area;
                area.top += to.row - row;
                area.bottom += to.row - row;
                area.left += to.column - c.column;
                area.right += to.column - c.column;
                entered->set_array(std::make_shared<ArrayFormula>(ArrayFormula{area, array->dynamic}));
                arrays[array.get()] = entered;
            }
            c.formula = std::move(entered);
        });
    }
}

void AdjustNames(Services& services, SheetData& shifted, const CellShift& shift) {
    GridSize grid = services.settings.Grid();
    for (const auto& name : shifted.book->names) {
        if (name->target.get() != &shifted) continue;
        std::vector<Area> areas;
        for (const Area& a : name->areas) {
            auto moved = ShiftArea(a, grid, shift);
            if (!moved) {
                areas.clear();
                break;
            }
            areas.push_back(*moved);
        }
        if (areas.empty()) {
            name->target = nullptr;
            name->formula = "=#REF!";
        }
        name->areas = std::move(areas);
    }
}

template <class T> void MoveKeyed(std::map<CellPos, T>& items, const CellShift& shift, const GridSize& grid) {
    std::map<CellPos, T> out;
    for (auto& [pos, item] : items) {
        if (shift.removed && shift.removed->Contains(pos.row, pos.column)) continue;
        CellPos to = Moved(shift, pos.row, pos.column);
        if (to.row <= grid.rows && to.column <= grid.columns) out.emplace(to, std::move(item));
    }
    items = std::move(out);
}

void MoveLines(std::map<int32_t, LineRecord>& lines, int32_t first_moved, int32_t by, int32_t last,
               std::optional<std::pair<int32_t, int32_t>> removed) {
    std::map<int32_t, LineRecord> out;
    for (auto& [i, rec] : lines) {
        if (removed && i >= removed->first && i <= removed->second) continue;
        int32_t to = i >= first_moved ? i + by : i;
        if (to >= 1 && to <= last) out.emplace(to, rec);
    }
    lines = std::move(out);
}

void MoveCells(SheetData& sheet, const CellShift& shift, const GridSize& grid) {
    if (shift.removed)
        sheet.cells.Update(*shift.removed, [](int32_t, Cell& c) {
            c.ClearContents();
            c.style = kDefaultStyle;
        });
    std::vector<std::pair<CellPos, Cell>> moving;
    sheet.cells.Update(shift.moved, [&](int32_t row, Cell& c) {
        moving.push_back({{row + shift.rows, c.column + shift.columns}, c});
        c.ClearContents();
        c.style = kDefaultStyle;
    });
    for (auto& [to, cell] : moving) {
        if (to.row > grid.rows || to.column > grid.columns) continue;
        cell.column = to.column;
        sheet.cells.Touch(to.row, to.column) = std::move(cell);
    }
}

// Shapes below (right of) the shifted edge move with the cells; xlFreeFloating ones stay.
void MoveShapes(SheetData& sheet, bool vertical, double edge, double by) {
    for (auto& shape : sheet.shapes) {
        if (shape->placement == host::xlFreeFloating) continue;
        double& position = vertical ? shape->top : shape->left;
        if (position >= edge) position = std::max(edge, position + by);
    }
}

void Apply(Services& services, SheetData& sheet, const CellShift& shift) {
    GridSize grid = services.settings.Grid();
    AdjustFormulas(services, sheet, shift);
    MoveCells(sheet, shift, grid);
    MoveKeyed(sheet.comments, shift, grid);
    MoveKeyed(sheet.rich_text, shift, grid);
    std::vector<Area> merges;
    for (const Area& m : sheet.merges)
        if (auto moved = ShiftArea(m, grid, shift)) merges.push_back(*moved);
    sheet.merges = std::move(merges);
    AdjustNames(services, sheet, shift);
    sheet.book->MarkChanged();
    services.formulas->Changed(sheet, shift.moved);
}

// A merged area that the moving block would cut through.
void CheckMerges(const SheetData& sheet, const Area& block, bool vertical) {
    for (const Area& m : sheet.merges) {
        if (!Intersection(m, block)) continue;
        bool inside = vertical ? (m.left >= block.left && m.right <= block.right)
                               : (m.top >= block.top && m.bottom <= block.bottom);
        if (!inside) throw MergeCut();
    }
}

// An array formula's block must move (or go) as a whole: one that the block cuts through is refused.
void CheckArrays(const SheetData& sheet, const Area& block) {
    for (const auto& array : ArraysTouching(sheet, block))
        if (!block.Contains(array->area)) throw host::MethodFailed("You can't change part of an array.");
}

void CheckChangeable(const SheetData& sheet, const char* member) {
    if (sheet.protect_contents) throw host::MethodFailed(std::string(member) + " method of Range class failed");
}

}  // namespace

void InsertCells(Services& services, SheetData& sheet, const Area& area, bool down) {
    CheckChangeable(sheet, "Insert");
    GridSize grid = services.settings.Grid();
    CellShift shift;
    if (down) {
        shift.moved = {area.top, area.left, grid.rows, area.right};
        shift.rows = area.Rows();
    } else {
        shift.moved = {area.top, area.left, area.bottom, grid.columns};
        shift.columns = area.Columns();
    }
    // Filled cells pushed off the grid would be lost: the host refuses.
    Area falling = down ? Area{grid.rows - shift.rows + 1, area.left, grid.rows, area.right}
                        : Area{area.top, grid.columns - shift.columns + 1, area.bottom, grid.columns};
    bool filled = false;
    sheet.cells.ForEach(falling, [&](int32_t, const Cell& c) { filled = filled || c.HasContents(); });
    if (filled)
        throw host::MethodFailed("To prevent possible loss of data, the host cannot shift nonblank cells off of the "
                                 "worksheet.");
    CheckMerges(sheet, shift.moved, down);
    CheckArrays(sheet, shift.moved);

    bool whole = down ? area.WholeRows(grid) : area.WholeColumns(grid);
    double edge = down ? RowTop(sheet, area.top) : ColumnLeft(sheet, area.left);
    Apply(services, sheet, shift);
    if (whole) {
        if (down) {
            MoveLines(sheet.rows, area.top, shift.rows, grid.rows, std::nullopt);
        } else {
            MoveLines(sheet.columns, area.left, shift.columns, grid.columns, std::nullopt);
        }
        double by = down ? RowTop(sheet, area.bottom + 1) - edge : ColumnLeft(sheet, area.right + 1) - edge;
        MoveShapes(sheet, down, edge, by);
    }
    // The new cells take the format of the cells before them (above or to the left).
    int32_t from = down ? area.top - 1 : area.left - 1;
    if (from < 1) return;
    if (whole) {
        auto& lines = down ? sheet.rows : sheet.columns;
        if (auto it = lines.find(from); it != lines.end())
            for (int32_t i = down ? area.top : area.left; i <= (down ? area.bottom : area.right); ++i)
                lines[i].style = it->second.style;
        Area source = down ? Area{from, 1, from, grid.columns} : Area{1, from, grid.rows, from};
        std::vector<std::pair<int32_t, StyleIndex>> styles;  // column (row) and format of each cell before
        sheet.cells.ForEach(source, [&](int32_t row, const Cell& c) {
            if (c.style != kDefaultStyle) styles.push_back({down ? c.column : row, c.style});
        });
        for (const auto& [line, style] : styles)
            for (int32_t i = down ? area.top : area.left; i <= (down ? area.bottom : area.right); ++i)
                (down ? sheet.cells.Touch(i, line) : sheet.cells.Touch(line, i)).style = style;
        return;
    }
    CheckBlockSize(area.Count());
    for (int32_t r = area.top; r <= area.bottom; ++r)
        for (int32_t c = area.left; c <= area.right; ++c) {
            StyleIndex style = down ? sheet.EffectiveStyle(from, c) : sheet.EffectiveStyle(r, from);
            if (style != kDefaultStyle) sheet.cells.Touch(r, c).style = style;
        }
}

void DeleteCells(Services& services, SheetData& sheet, const Area& area, bool up) {
    CheckChangeable(sheet, "Delete");
    GridSize grid = services.settings.Grid();
    CellShift shift;
    shift.removed = area;
    if (up) {
        shift.moved = {area.bottom + 1, area.left, grid.rows, area.right};
        shift.rows = -area.Rows();
    } else {
        shift.moved = {area.top, area.right + 1, area.bottom, grid.columns};
        shift.columns = -area.Columns();
    }
    Area block =
        up ? Area{area.top, area.left, grid.rows, area.right} : Area{area.top, area.left, area.bottom, grid.columns};
    CheckMerges(sheet, block, up);
    for (const Area& m : sheet.merges)
        if (Intersection(m, area) && !area.Contains(m)) throw MergeCut();
    CheckArrays(sheet, area);
    CheckArrays(sheet, shift.moved);

    bool whole = up ? area.WholeRows(grid) : area.WholeColumns(grid);
    double edge = up ? RowTop(sheet, area.top) : ColumnLeft(sheet, area.left);
    double end = up ? RowTop(sheet, area.bottom + 1) : ColumnLeft(sheet, area.right + 1);
    bool empty_moved = shift.moved.top > shift.moved.bottom || shift.moved.left > shift.moved.right;
    if (empty_moved) shift.moved = area;  // nothing follows the deleted cells; the area is only removed
    Apply(services, sheet, shift);
    if (whole) {
        if (up) {
            MoveLines(sheet.rows, area.bottom + 1, shift.rows, grid.rows, std::pair(area.top, area.bottom));
        } else {
            MoveLines(sheet.columns, area.right + 1, shift.columns, grid.columns, std::pair(area.left, area.right));
        }
        for (auto& shape : sheet.shapes) {
            double& position = up ? shape->top : shape->left;
            if (shape->placement != host::xlFreeFloating && position >= edge && position < end) position = edge;
        }
        MoveShapes(sheet, up, end, edge - end);
    }
}

}  // namespace sim
