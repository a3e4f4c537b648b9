// A workbook file read with its cells set aside batch by batch, exactly as the reader hands them to a sheet sink
// (see SheetSink): a book read before it is opened keeps them so (BookReadAhead), and loading replays the batches
// into the store in their order (LoadRecordedIntoBook).
#pragma once

#include <cstddef>
#include <vector>

#include "sim/io/document.h"

namespace sim::io {

struct RecordedStep {
    enum class Kind { BeginSheet, TakeCells, DiscardCells };
    Kind kind = Kind::BeginSheet;
    std::size_t sheet = 0;  // BeginSheet: index into the document's sheets
    // TakeCells: the batch as the sink was handed it.
    std::vector<Cell> cells;
    std::vector<Formula> formulas;
    std::vector<RichString> rich_texts;
};

struct RecordedRead {
    Document doc;  // as ReadWorkbookFile with a sink gives it: the sheets without their cells
    std::vector<RecordedStep> steps;
};

}  // namespace sim::io
