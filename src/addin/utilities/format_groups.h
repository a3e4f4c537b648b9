// Range arithmetic on conditional formats: the group of cells whose formats are exactly those of the active
// cell, and the walk over all such groups of a sheet. Hosts before version 12 compute a group themselves
// (SpecialCells with xlCellTypeSameFormatConditions); later hosts, where formats may overlap, get it from here.
#pragma once

#include <string>
#include <vector>

#include "addin/shell/context.h"

namespace addin {

// Number of conditional formats of the active sheet's cells. Host errors propagate.
long CountSheetFormatConditions(Context& ctx);

// Selects the group of the active cell and returns the number of its conditional formats (0: none, and with
// show_message 1 the user is told so).
long SelectSameFormatRange(Context& ctx, std::int16_t show_message);

// The cells that condition i of the range applies to (the range is selected first). Host errors propagate.
host::Ref<host::Range> FormatConditionArea(Context& ctx, const host::Ref<host::Range>& range, long i);

// The cells of a that are not in b; nullptr when none are left. Ranges on different sheets give a.
// Host errors propagate.
host::Ref<host::Range> SubtractRange(Context& ctx, const host::Ref<host::Range>& a, const host::Ref<host::Range>& b);

// One relative A1 address per group of the active sheet (the group's first cell), in walking order.
std::vector<std::string> ListFormatConditionGroups(Context& ctx);

}  // namespace addin
