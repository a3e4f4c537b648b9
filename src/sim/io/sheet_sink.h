// Where a sheet's cells go while its part is read. Without a sink the reader collects every cell in the
// Worksheet; with one, it hands them over a batch of whole rows at a time, so that opening a book never holds
// a second list of all its cells beside the cell store.
#pragma once

#include "sim/io/document.h"

namespace sim::io {

class SheetSink {
public:
    virtual ~SheetSink() = default;
    // A worksheet's part is about to be read; `sheet` has its name and state. The document's styles are read.
    virtual void BeginSheet(const Document& doc, Worksheet& sheet) = 0;
    // The next cells of the sheet begun last: `sheet.cells` (whole rows, sorted by row, then column, no cell
    // twice, after every cell handed over before), with the `formulas` and `rich_texts` they point at. The sink
    // may move from them; the reader empties the lists afterwards.
    virtual void TakeCells(Worksheet& sheet) = 0;
    // Forget the cells of the sheet begun last: its part turned out to list cells out of order, and all of them
    // come again, sorted, in one batch.
    virtual void DiscardCells() = 0;
};

}  // namespace sim::io
