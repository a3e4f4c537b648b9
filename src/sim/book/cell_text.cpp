#include "sim/book/cell_text.h"

#include "sim/book/book_data.h"
#include "sim/book/cell_contents.h"
#include "sim/format/number_format.h"

namespace sim {

std::string CellText(Services& services, SheetData& sheet, int32_t row, int32_t column) {
    host::Value value = ReadValue(services, sheet, row, column);
    if (!sheet.book) return value.ToDisplayText();
    const std::string& format = sheet.book->styles.Get(sheet.EffectiveStyle(row, column)).number_format;
    return format::DisplayText(value, format == "General" ? std::string_view() : std::string_view(format));
}

}  // namespace sim
