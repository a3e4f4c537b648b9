// The seam to workbook files: reading a file into a new open book and writing a book to a file.
// The file-format service implements it; without one, opening and saving fail as the host fails.
#pragma once

#include <optional>
#include <string>

namespace sim {

struct BookData;
class BookStore;

class BookFileService {
public:
    virtual ~BookFileService() = default;
    // Reads the file into `book` (an empty book already added to the store, named after the file).
    virtual void Load(const std::string& path, BookData& book, BookStore& store) = 0;
    // Called once a loaded book shows in its window, for what a file keeps per window (zoom, panes, selection).
    virtual void Opened(BookData& book) {}
    // Writes the book to the file in the given format (0: decided by the file name).
    virtual void Store(const BookData& book, const std::string& path, long file_format) = 0;
};

}  // namespace sim
