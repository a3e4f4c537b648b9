#include "sim/book/worksheet_function_object.h"

#include <limits>

#include "host/error.h"
#include "sim/book/book_operations.h"
#include "sim/book/range_object.h"

namespace sim {

namespace {

template <class F>
void ForEachFilledCell(const std::vector<host::Ref<host::Range>>& ranges, const char* function, F&& f) {
    for (const auto& r : ranges) {
        auto range = std::dynamic_pointer_cast<SimRange>(r);
        if (!range)
            throw host::MethodFailed(std::string("Unable to get the ") + function +
                                     " property of the WorksheetFunction class");
        SheetData& sheet = *range->SheetPtr();
        CheckAlive(sheet);
        for (const Area& a : range->AreaList())
            sheet.cells.ForEach(a, [&](int32_t row, const Cell& c) { f(sheet, row, c); });
    }
}

}  // namespace

double SimWorksheetFunction::CountA(const std::vector<host::Ref<host::Range>>& ranges) {
    double n = 0;
    ForEachFilledCell(ranges, "CountA", [&](SheetData&, int32_t, const Cell& c) { n += c.HasContents(); });
    return n;
}

double SimWorksheetFunction::Max(const std::vector<host::Ref<host::Range>>& ranges) {
    double best = -std::numeric_limits<double>::infinity();
    bool error = false;
    ForEachFilledCell(ranges, "Max", [&](SheetData& sheet, int32_t row, const Cell& c) {
        host::Value v = c.HasFormula() ? services_->formulas->Result(sheet, row, c) : c.value;
        if (v.IsError()) error = true;
        if (v.IsNumber() && v.Number() > best) best = v.Number();
    });
    if (error) throw host::MethodFailed("Unable to get the Max property of the WorksheetFunction class");
    return best == -std::numeric_limits<double>::infinity() ? 0 : best;
}

}  // namespace sim
