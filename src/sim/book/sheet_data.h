// The data of one worksheet: cells, row and column records, comments and sheet settings.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/constants.h"
#include "sim/book/area.h"
#include "sim/book/cell_grid.h"
#include "sim/book/comment_data.h"
#include "sim/book/rich_text.h"
#include "sim/book/shape_data.h"
#include "sim/book/style_table.h"

namespace sim {

struct BookData;
struct ReferenceIndex;

// The standard sizes of a new sheet on a Japanese-locale host: column width in characters, row height in points.
inline constexpr double kStandardColumnWidth = 8.43;
inline constexpr double kStandardRowHeight = 13.5;

// Height (rows) or width (columns), hidden state, format and outline (grouping) of a whole row or column.
struct LineRecord {
    double size = -1;     // negative: the sheet's standard height or width
    bool fitted = false;  // the size was fitted to the contents (a row's automatic height) rather than set
    bool hidden = false;
    StyleIndex style = kDefaultStyle;
    uint8_t outline_level = 0;  // 0 ungrouped, 1..7 nested groups
    bool collapsed = false;     // the group this line closes is collapsed

    bool Plain() const { return size < 0 && !hidden && style == kDefaultStyle && !outline_level && !collapsed; }
};

struct SheetData {
    uint64_t id = 0;
    std::string name;
    BookData* book = nullptr;  // the book that holds the sheet; it owns the sheet
    bool alive = true;         // false once deleted or its book closed; handles then fail

    long visibility = host::xlSheetVisible;
    bool protect_contents = false;
    std::string password;
    bool filter_mode = false;

    // Sizes of rows and columns that have none of their own (a book read from a file keeps the file's).
    double standard_width = kStandardColumnWidth;
    double standard_height = kStandardRowHeight;

    CellGrid cells;
    std::map<int32_t, LineRecord> rows;
    std::map<int32_t, LineRecord> columns;
    std::map<CellPos, CommentData> comments;
    std::vector<Area> merges;                        // merged areas, none overlapping
    std::map<CellPos, RichText> rich_text;           // fonts on parts of cell texts
    std::vector<std::shared_ptr<ShapeData>> shapes;  // drawing objects, back to front
    uint64_t shapes_added = 0;                       // numbers the default names of new shapes
    // Which cells the sheet's formulas refer to, built on demand for DirectDependents (dependents.h).
    std::shared_ptr<ReferenceIndex> reference_index;

    // The format a cell shows: its own, else its row's, else its column's.
    StyleIndex EffectiveStyle(int32_t row, int32_t column) const {
        if (const Cell* c = cells.Find(row, column)) return c->style;
        if (auto r = rows.find(row); r != rows.end() && r->second.style != kDefaultStyle) return r->second.style;
        if (auto c = columns.find(column); c != columns.end()) return c->second.style;
        return kDefaultStyle;
    }
};

}  // namespace sim
