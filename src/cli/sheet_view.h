// What a sheet shows a person: values and fills, the fills of conditional formats included.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/host.h"

namespace cli {

struct ShownCell {
    long row = 0, column = 0;
    std::string address;  // "B3"
    std::string text;     // as displayed
    host::Value value;
    std::string formula;          // empty for a constant
    std::optional<long> fill;     // the palette index shown, or nothing
    bool conditional = false;     // the fill comes from a conditional format
};

struct SheetView {
    long first_row = 1, first_column = 1, rows = 0, columns = 0;
    std::vector<ShownCell> cells;  // non-empty or filled cells, row by row
};

// Reads the block (default: from A1 to the end of the used range, at most max_rows by max_columns).
SheetView ReadSheetView(const host::Ref<host::Worksheet>& sheet, const std::string& range, long max_rows = 200,
                        long max_columns = 40);

void PrintSheetTerminal(std::ostream& out, const SheetView& view, bool colour);
void PrintSheetHtml(std::ostream& out, const SheetView& view, const std::string& title);
void PrintSheetJson(std::ostream& out, const SheetView& view);

}  // namespace cli
