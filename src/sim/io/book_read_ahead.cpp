#include "sim/io/book_read_ahead.h"

#include "sim/io/sheet_sink.h"
#include "sim/io/xlsx_reader.h"

namespace sim::io {

namespace {

// Thrown through the reader to end a read no one will take.
struct ReadStopped {};

// Keeps the batches the reader hands over as they come, and ends the read between two of them once asked to.
class RecordingSink : public SheetSink {
public:
    RecordingSink(RecordedRead& read, const std::atomic<bool>& stop) : read_(read), stop_(stop) {}

    void BeginSheet(const Document& doc, Worksheet& sheet) override {
        StopIfAsked();
        RecordedStep step;
        step.sheet = static_cast<std::size_t>(&sheet - doc.sheets.data());
        read_.steps.push_back(std::move(step));
    }
    void TakeCells(Worksheet& sheet) override {
        StopIfAsked();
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
    void StopIfAsked() const {
        if (stop_.load(std::memory_order_relaxed)) throw ReadStopped{};
    }
    RecordedRead& read_;
    const std::atomic<bool>& stop_;
};

}  // namespace

BookReadAhead::BookReadAhead(std::string path) : path_(std::move(path)), worker_([this] { Run(); }) {}

BookReadAhead::~BookReadAhead() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

void BookReadAhead::Run() {
    before_ = StampOf(path_);
    if (!before_) return;
    try {
        RecordedRead read;
        RecordingSink recorder(read, stop_);
        read.doc = ReadWorkbookFile(path_, {}, &recorder);
        read_ = std::move(read);
    } catch (...) {
        // Whatever went wrong is met again, and reported, when the file is opened the usual way.
        return;
    }
    after_ = StampOf(path_);
}

std::optional<RecordedRead> BookReadAhead::Take() {
    if (worker_.joinable()) worker_.join();
    if (!read_ || !before_ || after_ != before_ || StampOf(path_) != before_) return std::nullopt;
    std::optional<RecordedRead> taken = std::move(read_);
    read_.reset();
    return taken;
}

}  // namespace sim::io
