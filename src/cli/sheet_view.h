// What a sheet shows a person: values and fills, the fills of conditional formats included.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/html_page.h"
#include "host/host.h"

namespace cli {

struct ShownCell {
    long row = 0, column = 0;
    std::string address;  // "B3"
    std::string text;     // as displayed
    host::Value value;
    std::string formula;       // empty for a constant
    std::optional<long> fill;  // the palette index shown, or nothing
    bool conditional = false;  // the fill comes from a conditional format
    std::optional<long> font;  // the font's palette index shown, or nothing (automatic)
    bool bold = false, italic = false;
};

struct SheetView {
    long first_row = 1, first_column = 1, rows = 0, columns = 0;
    std::vector<ShownCell> cells;  // non-empty or filled cells, row by row
    // The block asked for when the view was cut to fewer rows or columns (0 when nothing was cut).
    long asked_rows = 0, asked_columns = 0;
    // True when the block was too large to look at every cell: only cells with contents are listed.
    bool contents_only = false;
};

// Blocks up to this many cells are read cell by cell (empty cells showing a conditional fill included); larger
// ones list only the cells with contents, so that reading costs in proportion to the filled cells.
inline constexpr long long kCellByCellLimit = 1000000;

// Reads the block (default: from A1 to the end of the used range). With a limit the view is cut to at most
// limit_rows by limit_columns and says how much was asked.
SheetView ReadSheetView(const host::Ref<host::Worksheet>& sheet, const std::string& range, long limit_rows = 0,
                        long limit_columns = 0);

// One cell as displayed (1-based row and column).
ShownCell ReadShownCell(const host::Ref<host::Worksheet>& sheet, long row, long column);
// A shown cell as the page writer draws it.
PageCell ToPageCell(const ShownCell& cell);

void PrintSheetTerminal(std::ostream& out, const SheetView& view, bool colour);
void PrintSheetHtml(std::ostream& out, const SheetView& view, const std::string& title);
void PrintSheetJson(std::ostream& out, const SheetView& view);

}  // namespace cli
