// A workbook file read with its cells set aside batch by batch, exactly as the reader hands them to a sheet sink:
// a book read before it is opened keeps them so, and loading replays the batches into the store in their order.
#pragma once

#include <cstddef>
#include <vector>

#include "sim/io/document.h"
#include "sim/io/sheet_sink.h"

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

// A sink that keeps what it is handed in `read.steps`.
class RecordingSink : public SheetSink {
public:
    explicit RecordingSink(RecordedRead& read) : read_(read) {}

    void BeginSheet(const Document& doc, Worksheet& sheet) override {
        RecordedStep step;
        step.sheet = static_cast<std::size_t>(&sheet - doc.sheets.data());
        read_.steps.push_back(std::move(step));
    }
    void TakeCells(Worksheet& sheet) override {
        RecordedStep step;
        step.kind = RecordedStep::Kind::TakeCells;
        step.cells = std::move(sheet.cells);
        step.formulas = std::move(sheet.formulas);
        step.rich_texts = std::move(sheet.rich_texts);
        // The reader fills the same lists again with a batch of about the same size.
        sheet.cells.reserve(step.cells.size());
        read_.steps.push_back(std::move(step));
    }
    void DiscardCells() override {
        RecordedStep step;
        step.kind = RecordedStep::Kind::DiscardCells;
        read_.steps.push_back(std::move(step));
    }

private:
    RecordedRead& read_;
};

}  // namespace sim::io
