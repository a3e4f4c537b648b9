// Range members that rearrange cells: Sort, AutoFill, Insert, Delete, Replace, and DirectDependents.
#include "host/constants.h"
#include "host/error.h"
#include "sim/book/autofill.h"
#include "sim/book/book_objects.h"
#include "sim/book/cell_moves.h"
#include "sim/book/dependents.h"
#include "sim/book/range_object.h"
#include "sim/book/replace.h"
#include "sim/book/sort.h"

namespace sim {

namespace {

host::Error MultipleAreas(const char* member) {
    return host::MethodFailed(std::string(member) + " method of Range class failed");
}

}  // namespace

void SimRange::Sort(const host::SortOptions& options) {
    SheetData& sheet = Sheet();
    if (areas_.size() != 1) throw MultipleAreas("Sort");
    auto key = std::dynamic_pointer_cast<SimRange>(options.key1);
    if (!key || key->SheetPtr() != sheet_ || options.orientation != host::xlTopToBottom)
        throw host::MethodFailed("Sort method of Range class failed");
    SortSpec entry_def;
    entry_def.key_column = key->First().left;
    entry_def.descending = options.order1 == host::xlDescending;
    entry_def.header = options.header;
    entry_def.match_case = options.match_case;
    SortRows(*services_, sheet, First(), entry_def);
}

void SimRange::AutoFill(host::Ref<host::Range> destination, long type) {
    SheetData& sheet = Sheet();
    auto target = std::dynamic_pointer_cast<SimRange>(destination);
    if (!target || target->SheetPtr() != sheet_ || areas_.size() != 1 || target->AreaList().size() != 1)
        throw host::MethodFailed("AutoFill method of Range class failed");
    FillCells(*services_, sheet, First(), target->First(), type);
}

// Without a shift the host decides by the range's shape: whole rows and ranges no taller than wide move down.
// Whole rows and whole columns can only move one way, so their shift argument is not looked at.
void SimRange::Insert(std::optional<long> shift) {
    SheetData& sheet = Sheet();
    if (areas_.size() != 1) throw MultipleAreas("Insert");
    const Area& a = First();
    const bool whole_lines = a.WholeRows(Grid()) || a.WholeColumns(Grid());
    if (shift && !whole_lines && *shift != host::xlShiftDown && *shift != host::xlShiftToRight)
        throw MultipleAreas("Insert");
    bool down = shift ? *shift == host::xlShiftDown : a.Rows() <= a.Columns();
    if (a.WholeRows(Grid())) down = true;
    if (a.WholeColumns(Grid()) && !a.WholeRows(Grid())) down = false;
    InsertCells(*services_, sheet, a, down);
}

void SimRange::Delete(std::optional<long> shift) {
    SheetData& sheet = Sheet();
    if (areas_.size() != 1) throw MultipleAreas("Delete");
    const Area& a = First();
    const bool whole_lines = a.WholeRows(Grid()) || a.WholeColumns(Grid());
    if (shift && !whole_lines && *shift != host::xlShiftUp && *shift != host::xlShiftToLeft)
        throw MultipleAreas("Delete");
    bool up = shift ? *shift == host::xlShiftUp : a.Rows() <= a.Columns();
    if (a.WholeRows(Grid())) up = true;
    if (a.WholeColumns(Grid()) && !a.WholeRows(Grid())) up = false;
    DeleteCells(*services_, sheet, a, up);
}

bool SimRange::Replace(const std::string& what, const std::string& replacement, const host::ReplaceOptions& options) {
    ReplaceInCells(*services_, Sheet(), areas_, what, replacement, options);
    return true;
}

host::Ref<host::Range> SimRange::DirectDependents() {
    SheetData& sheet = Sheet();
    return MakeRange(services_, sheet_, sim::DirectDependents(*services_, sheet, areas_));
}

}  // namespace sim
