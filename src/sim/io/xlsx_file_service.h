// The embedded host's workbook files: Workbooks.Open reads a file into a new book, Save and SaveAs write one.
// A book keeps what the store does not model from the file it came from, so saving it (under any name) writes
// that back; what could not be kept is listed in Warnings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sim/book/book_file_service.h"
#include "sim/io/book_bridge.h"
#include "sim/io/book_read_ahead.h"
#include "sim/io/document.h"
#include "sim/io/file_stamp.h"

namespace sim {
struct Services;
}

namespace sim::io {

class XlsxFileService : public BookFileService {
public:
    explicit XlsxFileService(Services& services) : services_(services) {}

    // Failures raise the host's error 1004 with a message that says what is wrong with the file.
    void Load(const std::string& path, BookData& book, BookStore& store) override;
    void Opened(BookData& book) override;
    void Store(const BookData& book, const std::string& path, long file_format) override;

    // Starts reading the file on a worker thread, for a Load of it expected soon (see BookReadAhead). A second
    // call for the same file does nothing.
    void ReadAhead(const std::string& path);

    // What reading or the last save of the book could not keep.
    std::vector<std::string> Warnings(const BookData& book) const;

private:
    struct Kept {
        std::unique_ptr<BookExtras> extras;
        std::vector<std::string> warnings;
    };
    // The last file a book was written to, with what the file was built from beyond the book's contents (the
    // windows' views) and how the file looked when written.
    struct Written {
        std::string path;
        std::uint64_t generation = 0;  // the store's generation: every change of a book moves it on
        std::vector<BookView> views;
        std::vector<std::vector<SheetView>> sheet_views;
        FileStamp stamp;
    };
    // Whether `doc`, built from `book` for `path`, is what the book last wrote there and the file is still as
    // written: then saving again would write the same file.
    bool StillAsWritten(const BookData& book, const std::string& path, const Document& doc) const;
    void RememberWritten(const BookData& book, const std::string& path, const Document& doc);
    // Drops what is kept of books closed since.
    void ForgetClosedBooks(const BookStore& store);

    Services& services_;
    std::map<std::uint64_t, Kept> books_;
    std::map<std::uint64_t, Written> written_;
    // Files being read ahead, by their canonical path; a Load takes its file's read. Last, so that the workers
    // stop before anything else goes.
    std::map<std::filesystem::path, std::unique_ptr<BookReadAhead>> ahead_;
};

// Installs the service into the host's services (the command line and tests do; without it the host can
// neither open nor save files). Returns it for its warnings.
std::shared_ptr<XlsxFileService> InstallXlsxFiles(Services& services);

}  // namespace sim::io
