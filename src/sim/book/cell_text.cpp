#include "sim/book/cell_text.h"

#include "sim/book/cell_contents.h"

namespace sim {

std::string CellText(Services& services, SheetData& sheet, int32_t row, int32_t column) {
    return ReadValue(services, sheet, row, column).ToDisplayText();
}

}  // namespace sim
