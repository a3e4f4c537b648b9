#include "sim/formula/convert.h"

#include "sim/formula/parser.h"
#include "sim/formula/printer.h"

namespace sim::formula {

namespace {

void MakeForm(Coord& c, bool absolute, long base, long limit) {
    auto v = Resolve(c, base, limit, false);
    if (!v) return;  // a reference off the grid stays as it is (#REF!)
    c = absolute ? Coord{*v, true} : Coord{*v - base, false};
}

}  // namespace

std::string ConvertFormulaText(const std::string& text, RefStyle from, RefStyle to, std::optional<long> to_absolute,
                               long base_row, long base_col, const GridSize& grid) {
    FormulaPtr parsed = ParseFormula(text, ParseOptions{from, base_row, base_col, grid});
    Formula f = *parsed;
    if (to_absolute) {
        bool row_abs = *to_absolute == 1 || *to_absolute == 2;
        bool col_abs = *to_absolute == 1 || *to_absolute == 3;
        for (Node& n : f.nodes) {
            if (n.kind != NodeKind::Reference) continue;
            RefSpec& ref = f.RefOf(n);
            if (ref.invalid) continue;
            for (Coord* c : {&ref.row1, &ref.row2}) MakeForm(*c, row_abs, base_row, grid.rows);
            for (Coord* c : {&ref.col1, &ref.col2}) MakeForm(*c, col_abs, base_col, grid.columns);
        }
    }
    return PrintFormula(f, PrintOptions{to, base_row, base_col, grid, false});
}

}  // namespace sim::formula
