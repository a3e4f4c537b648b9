// Range members for merged cells.
#include "sim/book/book_data.h"
#include "sim/book/merges.h"
#include "sim/book/range_object.h"
#include "sim/book/style_edit.h"

namespace sim {

host::Ref<host::Range> SimRange::MergeArea() {
    SheetData& sheet = Sheet();
    auto merged = MergedAreaAt(sheet, First().top, First().left);
    return Make({merged ? *merged : Area::Cell(First().top, First().left)});
}

// True when every cell lies in a merged area, False when none does, Null otherwise.
host::Value SimRange::MergeCells() {
    SheetData& sheet = Sheet();
    long long merged = 0, total = 0;
    for (const Area& a : areas_) {
        merged += MergedCellCount(sheet, a);
        total += a.Count();
    }
    if (merged == 0) return false;
    if (merged == total) return true;
    return {};
}

void SimRange::SetMergeCells(bool on) {
    if (on) {
        Merge();
    } else {
        UnMerge();
    }
}

void SimRange::Merge() {
    SheetData& sheet = Sheet();
    for (const Area& a : areas_) sim::Merge(*services_, sheet, a);
}

void SimRange::UnMerge() {
    SheetData& sheet = Sheet();
    size_t before = sheet.merges.size();
    for (const Area& a : areas_)
        if (!MergesTouching(sheet, a).empty()) CheckFormattable(sheet, "MergeCells property of the Range class");
    for (const Area& a : areas_) UnmergeWithin(sheet, a);
    if (sheet.merges.size() != before) sheet.book->MarkChanged();
}

}  // namespace sim
