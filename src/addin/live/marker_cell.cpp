#include "addin/live/marker_cell.h"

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
constexpr long kLastSearchColumn = 256;

bool IsRangeMode(const std::string& code) {
    return code == "31" || code == "32";
}

// Empty, no cell depends on it, not merged and without a comment: a marker written here disturbs nothing.
bool IsFreeCell(const host::Ref<host::Range>& cell) {
    bool empty = false;
    Quietly([&] { empty = cell->Value().IsEmpty(); });
    if (!empty)
        return false;
    bool commented = true;
    Quietly([&] { commented = cell->Comment() != nullptr; });
    if (commented)
        return false;
    bool merged = true;
    Quietly([&] {
        auto value = cell->MergeCells();
        merged = !(value.IsLogical() && !value.Logical());
    });
    if (merged)
        return false;
    // The host answers DirectDependents with an error when no cell refers to this one.
    return !Quietly([&] { Obj(cell->DirectDependents()); });
}

} // namespace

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
                for (long c = 1; c <= columns; ++c)
                    cells.push_back(area->Cells(r, c));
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
            if (CommentText(cell).rfind(kMarkCommentPrefix, 0) != 0)
                continue;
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
        if (!found.empty())
            return found;
    }

    if (start_column < 1 || start_column > kLastSearchColumn)
        start_column = 1;
    host::Ref<host::Worksheet> sheet;
    if (!Quietly([&] { sheet = Obj(ctx.xlApp->ActiveSheet()); }))
        return {};
    for (long row = 1; row <= kLastSearchRow; ++row) {
        for (long column = start_column; column <= kLastSearchColumn; ++column) {
            host::Ref<host::Range> cell;
            if (!Quietly([&] { cell = Obj(sheet->Cells(row, column)); }))
                continue;
            if (!IsFreeCell(cell))
                continue;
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

} // namespace addin
