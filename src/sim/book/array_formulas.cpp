#include "sim/book/array_formulas.h"

#include <algorithm>
#include <map>

#include "host/error.h"
#include "sim/book/sheet_data.h"

namespace sim {

std::vector<std::shared_ptr<ArrayFormula>> ArraysTouching(const SheetData& sheet, const Area& area) {
    std::vector<std::shared_ptr<ArrayFormula>> found;
    sheet.cells.ForEach(area, [&](int32_t, const Cell& c) {
        if (!c.formula || !c.formula->array()) return;
        if (std::find(found.begin(), found.end(), c.formula->array()) == found.end())
            found.push_back(c.formula->array());
    });
    return found;
}

void CheckWholeArrays(const SheetData& sheet, const Area& area) {
    for (const auto& array : ArraysTouching(sheet, area))
        if (!area.Contains(array->area)) throw host::MethodFailed("You can't change part of an array.");
}

void ReleaseWholeArrays(SheetData& sheet, const Area& area) {
    CheckWholeArrays(sheet, area);
    sheet.cells.Update(area, [](int32_t, Cell& c) {
        if (c.formula) c.formula->set_array(nullptr);
    });
}

}  // namespace sim
