// CELL and INFO.
#include <cmath>

#include "host/reference_text.h"
#include "host/text.h"
#include "sim/formula/call.h"
#include "sim/formula/coercion.h"
#include "sim/formula/functions.h"

namespace sim::formula {

namespace {

using host::ErrorValue;
using host::Value;

// CELL(info, [reference]): "row", "col", "address", "contents", "type", "filename" of the reference's first
// cell (the formula's own cell without one). The address carries the book and sheet when the cell lies on
// another sheet than the formula.
Operand Cell(Call& c) {
    const std::string& info_text = c.Text(0);
    auto info = [&info_text](std::string_view name) { return host::text::EqualsIgnoreAsciiCase(info_text, name); };
    Area area{c.place().sheet, Rect{c.place().row, c.place().col, c.place().row, c.place().col}};
    if (c.Count() > 1 && !c.Missing(1)) {
        const Operand& o = c.Raw(1);
        if (IsErrorValue(o)) return o;
        const auto* r = std::get_if<Reference>(&o);
        if (!r) return Value(ErrorValue::Value);
        area = r->first;
    }
    if (!area.sheet) return Value(ErrorValue::Value);
    long row = area.rect.top, col = area.rect.left;
    Workspace& ws = c.engine().workspace();
    if (info("row")) return Value(static_cast<double>(row));
    if (info("col")) return Value(static_cast<double>(col));
    if (info("address")) {
        std::string address = CellAddressA1(row, col);
        if (!(area.sheet == c.place().sheet))
            address = host::reference::SheetPrefix(ws.SheetName(area.sheet), ws.BookName(area.sheet)) + address;
        return Value(address);
    }
    if (info("contents")) return c.engine().CellValue(area.sheet, row, col);
    if (info("type")) {
        CellContent content = ws.Cell(area.sheet, row, col);
        if (content.kind == CellContent::Kind::Empty) return Value("b");
        return Value(c.engine().CellValue(area.sheet, row, col).IsText() ? "l" : "v");
    }
    if (info("filename")) {
        std::string full = ws.BookFullName(area.sheet), book = ws.BookName(area.sheet);
        if (full == book) return Value("");  // a book never saved has no file name yet
        std::string folder = full.substr(0, full.size() - book.size());
        return Value(folder + "[" + book + "]" + ws.SheetName(area.sheet));
    }
    return Value(ErrorValue::Value);
}

Operand Info(Call& c) {
    const std::string& type = c.Text(0);
    if (host::text::EqualsIgnoreAsciiCase(type, "osversion")) return Value(c.engine().workspace().OsVersion());
    if (host::text::EqualsIgnoreAsciiCase(type, "release")) return Value("16.0");
    return Value(ErrorValue::NA);
}

}  // namespace

const std::vector<FunctionSpec>& InfoFunctions() {
    static const std::vector<FunctionSpec> specs = {
        {"CELL", 1, 2, "SR", true, Cell},
        {"INFO", 1, 1, "S", true, Info},
    };
    return specs;
}

}  // namespace sim::formula
