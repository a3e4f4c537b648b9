#include "cli/filled_cells.h"

namespace cli {

std::vector<FilledArea> FilledAreas(const host::Ref<host::Range>& range, bool constants, bool formulas) {
    std::vector<FilledArea> out;
    for (long type : {host::xlCellTypeConstants, host::xlCellTypeFormulas}) {
        if (type == host::xlCellTypeConstants ? !constants : !formulas) continue;
        host::Ref<host::Range> found;
        try {
            found = range->SpecialCells(type);
        } catch (const host::Error& e) {
            if (host::IsNoCellsFound(e.Number(), e.Description())) continue;
            throw;
        }
        for (const auto& area : found->Areas())
            out.push_back({area, area->Row(), area->Column(), area->RowsCount(), area->ColumnsCount(),
                           type == host::xlCellTypeFormulas});
    }
    return out;
}

}  // namespace cli
