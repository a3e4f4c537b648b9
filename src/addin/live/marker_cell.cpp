#include "addin/live/marker_cell.h"

#include <algorithm>

#include "addin/live/host_steps.h"
#include "addin/shell/guard.h"
#include "addin/shell/sheet_helpers.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/drawing.h"
#include "host/worksheet.h"

namespace addin {

namespace {

constexpr long kLastSearchRow = 1000;

bool IsRangeMode(const std::string& code) { return code == "31" || code == "32"; }

// A marker written into a cell must disturb nothing: the cell is empty, no cell depends on it, it is not
// merged and has no comment. For a merged cell the search can go on after the merged area's last column.
struct CellCheck {
    bool free = false;
    long next_column = 0;  // where the search goes on in this row
};

CellCheck CheckCell(const host::Ref<host::Range>& cell, long column) {
    CellCheck check{false, column + 1};
    bool merged = true;
    Quietly([&] {
        auto value = cell->MergeCells();
        merged = !(value.IsLogical() && !value.Logical());
    });
    if (merged) {
        Quietly([&] {
            auto area = Obj(cell->MergeArea());
            check.next_column = std::max(column + 1, area->Column() + area->ColumnsCount());
        });
        return check;
    }
    bool empty = false;
    Quietly([&] { empty = cell->Value().IsEmpty(); });
    if (!empty) return check;
    bool commented = true;
    Quietly([&] { commented = cell->Comment() != nullptr; });
    if (commented) return check;
    // The host answers DirectDependents with an error when no cell refers to this one.
    check.free = !Quietly([&] { Obj(cell->DirectDependents()); });
    return check;
}

}  // namespace

std::vector<host::Ref<host::Range>> CommentedCells(Context& ctx) {
    std::vector<host::Ref<host::Range>> cells;
    host::Ref<host::Range> commented;
    if (!Quietly(
            [&] { commented = Obj(Obj(ctx.xlApp->ActiveSheet())->Cells()->SpecialCells(host::xlCellTypeComments)); }))
        return cells;
    Quietly([&] {
        for (auto& area : commented->Areas()) {
            long rows = area->RowsCount(), columns = area->ColumnsCount();
            for (long r = 1; r <= rows; ++r)
                for (long c = 1; c <= columns; ++c) cells.push_back(area->Cells(r, c));
        }
    });
    return cells;
}

std::string CommentText(const host::Ref<host::Range>& cell) {
    std::string text;
    Quietly([&] { text = Obj(cell->Comment())->Text(); });
    return text;
}

std::string FindMarkerCell(Context& ctx, long start_column) {
    if (!IsRangeMode(ctx.state.slots.Get(slot::kModeCode))) {
        std::string found;
        bool first = true;
        for (auto& cell : CommentedCells(ctx)) {
            if (CommentText(cell).rfind(kMarkCommentPrefix, 0) != 0) continue;
            if (first) {
                first = false;
                found = AbsoluteAddress(cell);
                continue;
            }
            Quietly([&] { cell->ClearComments(); });
            Quietly([&] {
                auto value = cell->Value();
                if (value.IsText() && value.Text().find(kSheetRangeNameStem) != std::string::npos)
                    cell->ClearContents();
            });
        }
        if (!found.empty()) return found;
    }

    host::Ref<host::Worksheet> sheet;
    if (!Quietly([&] { sheet = Obj(ctx.xlApp->ActiveSheet()); })) return {};
    // The whole row up to the grid's last column: a marker must never land inside the user's table.
    long last_column = 256;
    Quietly([&] { last_column = Obj(sheet->Cells())->ColumnsCount(); });
    if (start_column < 1 || start_column > last_column) start_column = 1;
    for (long row = 1; row <= kLastSearchRow; ++row) {
        for (long column = start_column; column <= last_column;) {
            host::Ref<host::Range> cell;
            if (!Quietly([&] { cell = Obj(sheet->Cells(row, column)); })) {
                ++column;
                continue;
            }
            const CellCheck check = CheckCell(cell, column);
            if (!check.free) {
                column = check.next_column;
                continue;
            }
            std::string address = AbsoluteAddress(cell);
            Quietly([&] {
                auto comment = Obj(cell->AddComment(kMarkCommentPrefix));
                comment->SetAutoSize(true);
            });
            return address;
        }
    }
    return {};
}

}  // namespace addin
