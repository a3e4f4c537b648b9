// The range-name inventory: a new book that lists the active book's worksheets and, under each, the defined
// names that point to it, with their addresses. The inventoried book is not changed.
#pragma once

#include <string>

#include "addin/shell/context.h"

namespace addin {

inline constexpr const char* kInventorySheetName = "ActiveBook 全シート範囲名情報";

void BuildRangeNameInventory(Context& ctx);

// The worksheet part of a name's reference text ("='My Sheet'!$A$1" gives "My Sheet", "=Data!$A:$A" gives
// "Data"); empty when the reference names no sheet.
std::string ReferencedSheetName(const std::string& refers_to);

}  // namespace addin
