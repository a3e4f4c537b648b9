#include "sim/book/merges.h"

#include <algorithm>

#include "sim/book/book_data.h"
#include "sim/book/cell_contents.h"

namespace sim {

std::optional<Area> MergedAreaAt(const SheetData& sheet, int32_t row, int32_t column) {
    for (const Area& m : sheet.merges)
        if (m.Contains(row, column)) return m;
    return std::nullopt;
}

std::vector<Area> MergesTouching(const SheetData& sheet, const Area& area) {
    std::vector<Area> out;
    for (const Area& m : sheet.merges)
        if (Intersection(m, area)) out.push_back(m);
    return out;
}

long long MergedCellCount(const SheetData& sheet, const Area& area) {
    long long n = 0;
    for (const Area& m : sheet.merges)
        if (auto x = Intersection(m, area)) n += x->Count();
    return n;
}

void Merge(Services& services, SheetData& sheet, const Area& area) {
    Area whole = area;
    for (bool grown = true; grown;) {
        grown = false;
        for (const Area& m : MergesTouching(sheet, whole)) {
            Area joined{std::min(whole.top, m.top), std::min(whole.left, m.left), std::max(whole.bottom, m.bottom),
                        std::max(whole.right, m.right)};
            if (joined != whole) {
                whole = joined;
                grown = true;
            }
        }
    }
    if (whole.IsCell()) return;
    CheckEditable(sheet, whole);
    if (whole.right > whole.left) ClearContents(services, sheet, {whole.top, whole.left + 1, whole.top, whole.right});
    if (whole.bottom > whole.top)
        ClearContents(services, sheet, {whole.top + 1, whole.left, whole.bottom, whole.right});
    UnmergeWithin(sheet, whole);
    sheet.merges.push_back(whole);
    sheet.book->MarkChanged();
}

void UnmergeWithin(SheetData& sheet, const Area& area) {
    std::erase_if(sheet.merges, [&](const Area& m) { return Intersection(m, area).has_value(); });
}

}  // namespace sim
