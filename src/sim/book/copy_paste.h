// Copying cells: a block read from a source range (values, formulas, results, formats, comments, merges, rich
// text, and the row or column records of whole rows or columns) and pasted at a destination by one of the
// host's paste types. Reading and pasting cost the filled cells, never the area of a whole-sheet range.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "sim/book/area.h"
#include "sim/services.h"

namespace sim {

struct CopiedCell {
    int32_t row = 0;  // offset from the block's top-left cell
    int32_t column = 0;
    host::Value value;
    FormulaRef formula;
    host::Value result;  // the formula's value when it was read
    bool text_prefix = false;
    StyleIndex style = kDefaultStyle;  // in the source book's style table
};

struct CopiedBlock {
    int32_t rows = 1;
    int32_t columns = 1;
    const StyleTable* styles = nullptr;  // the source book's, for the cells' formats
    const BookData* book = nullptr;
    std::vector<CopiedCell> cells;                          // row by row
    std::vector<std::pair<CellPos, CommentData>> comments;  // offsets
    std::vector<Area> merges;                               // offsets, 0-based
    std::vector<std::pair<CellPos, RichText>> rich_text;    // offsets
    bool whole_rows = false;                                // row records travel with the block
    bool whole_columns = false;                             // column records travel with the block
    std::map<int32_t, LineRecord> row_records;              // offsets
    std::map<int32_t, LineRecord> column_records;           // offsets
};

CopiedBlock ReadBlock(Services& services, SheetData& source, const Area& area);

// Where a block lands for a destination range: at its top-left cell, repeated when the destination is a
// whole multiple of the block in both directions. Raises 1004 when the block does not fit the grid.
Area PasteArea(const Services& services, const CopiedBlock& block, const Area& destination);

// Pastes the block over `area` (from PasteArea) with xlPasteAll, xlPasteAllExceptBorders, xlPasteValues,
// xlPasteFormats, xlPasteFormulas or xlPasteComments. Formulas move relative to their new cells.
void PasteBlock(Services& services, SheetData& sheet, const Area& area, const CopiedBlock& block, long paste,
                bool skip_blanks);

}  // namespace sim
