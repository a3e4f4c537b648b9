#include "sim/io/book_read_ahead.h"

#include "sim/io/xlsx_reader.h"

namespace sim::io {

namespace {

// Thrown through the reader to end a read no one will take.
struct ReadStopped {};

// Records the batches, and ends the read between two of them once asked to.
class StoppableRecorder : public RecordingSink {
public:
    StoppableRecorder(RecordedRead& read, const std::atomic<bool>& stop) : RecordingSink(read), stop_(stop) {}
    void BeginSheet(const Document& doc, Worksheet& sheet) override {
        StopIfAsked();
        RecordingSink::BeginSheet(doc, sheet);
    }
    void TakeCells(Worksheet& sheet) override {
        StopIfAsked();
        RecordingSink::TakeCells(sheet);
    }

private:
    void StopIfAsked() const {
        if (stop_.load(std::memory_order_relaxed)) throw ReadStopped{};
    }
    const std::atomic<bool>& stop_;
};

}  // namespace

std::optional<FileStamp> StampOf(const std::string& path) {
    std::error_code error;
    FileStamp stamp;
    stamp.size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    stamp.modified = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    return stamp;
}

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
        StoppableRecorder recorder(read, stop_);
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
