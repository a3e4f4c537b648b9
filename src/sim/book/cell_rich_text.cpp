#include "sim/book/cell_rich_text.h"

namespace sim {

std::optional<std::string> CharactersText(const SheetData& sheet, CellPos cell) {
    const Cell* c = sheet.cells.Find(cell.row, cell.column);
    if (!c || c->HasFormula() || !c->value.IsText()) return std::nullopt;
    return c->value.Text();
}

const RichText* LiveRichText(const SheetData& sheet, CellPos cell) {
    auto it = sheet.rich_text.find(cell);
    if (it == sheet.rich_text.end()) return nullptr;
    auto text = CharactersText(sheet, cell);
    return text && *text == it->second.text ? &it->second : nullptr;
}

}  // namespace sim
