// A workbook file read on a worker thread before the host is asked to open it. The command line knows both books
// of a comparison from the start, while the add-in opens the second only after its work on the first: reading the
// second meanwhile lets the two reads share the machine's cores. Opening then loads what was read, if the file is
// still the one read; otherwise it reads the file itself, so a file changed since, or one that cannot be read,
// opens (or fails) exactly as without the read ahead.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "sim/io/file_stamp.h"
#include "sim/io/recorded_read.h"

namespace sim::io {

class BookReadAhead {
public:
    // Starts reading `path` on a worker thread.
    explicit BookReadAhead(std::string path);
    // Stops the worker at the next batch of cells it reads and waits for it.
    ~BookReadAhead();
    BookReadAhead(const BookReadAhead&) = delete;
    BookReadAhead& operator=(const BookReadAhead&) = delete;

    // Waits for the worker. The read when it succeeded and the file has not changed since it began; nothing when
    // it failed or the file changed (the caller then reads the file itself).
    std::optional<RecordedRead> Take();

private:
    void Run();

    std::string path_;
    std::atomic<bool> stop_{false};
    // Written by the worker only; read once it is joined.
    std::optional<FileStamp> before_, after_;
    std::optional<RecordedRead> read_;
    std::thread worker_;  // last: started once everything it uses exists
};

}  // namespace sim::io
