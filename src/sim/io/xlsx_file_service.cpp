#include "sim/io/xlsx_file_service.h"

#include <algorithm>

#include "host/error.h"
#include "sim/io/file_error.h"
#include "sim/io/xlsx_writer.h"
#include "sim/services.h"

namespace sim::io {

namespace {

host::Error OpenFailed(const FileError& e, const std::string& path) {
    if (e.Kind() == FileErrorKind::NotFound)
        return host::MethodFailed("Sorry, we couldn't find " + path +
                                  ". Is it possible it was moved, renamed or deleted?");
    // When a comparison opens two books, the message must say which one could not be read.
    std::string message = e.what();
    if (message.find(path) == std::string::npos) message = "'" + path + "' cannot be opened. " + message;
    return host::MethodFailed(message);
}

// The same file under any spelling of its path (relative, with "..", through a link).
std::filesystem::path Canonical(const std::string& path) {
    std::error_code error;
    auto canonical = std::filesystem::weakly_canonical(path, error);
    return error ? std::filesystem::path(path) : canonical;
}

}  // namespace

void XlsxFileService::ReadAhead(const std::string& path) {
    auto key = Canonical(path);
    if (!ahead_.count(key)) ahead_.emplace(key, std::make_unique<BookReadAhead>(path));
}

void XlsxFileService::ForgetClosedBooks(const BookStore& store) {
    auto open = [&](std::uint64_t id) {
        return std::any_of(store.Books().begin(), store.Books().end(),
                           [&](const auto& b) { return b->id == id && b->open; });
    };
    std::erase_if(books_, [&](const auto& entry) { return !open(entry.first); });
    std::erase_if(written_, [&](const auto& entry) { return !open(entry.first); });
}

void XlsxFileService::Load(const std::string& path, BookData& book, BookStore& store) {
    ForgetClosedBooks(store);
    Kept kept;
    try {
        // A failure leaves the book half filled; the caller closes it.
        std::optional<RecordedRead> read;
        if (auto ahead = ahead_.find(Canonical(path)); ahead != ahead_.end()) {
            read = ahead->second->Take();
            ahead_.erase(ahead);
        }
        kept.extras = read ? LoadRecordedIntoBook(std::move(*read), book, services_, kept.warnings)
                           : ReadIntoBook(path, book, services_, kept.warnings);
    } catch (const FileError& e) {
        throw OpenFailed(e, path);
    }
    books_[book.id] = std::move(kept);
}

void XlsxFileService::Opened(BookData& book) {
    auto it = books_.find(book.id);
    if (it == books_.end()) return;
    if (auto window = services_.windows.TopWindowOf(book)) ApplyViews(*it->second.extras, book, *window);
}

void XlsxFileService::Store(const BookData& book, const std::string& path, long) {
    ForgetClosedBooks(services_.books);
    auto it = books_.find(book.id);
    const BookExtras* extras = it == books_.end() ? nullptr : it->second.extras.get();
    const auto windows = services_.windows.WindowsOf(book);
    // A book saved again, unchanged, to the file it was just written to (a copy saved under a name and then once
    // more under the same name): the file already holds exactly this.
    const Document views = ViewsOfBook(book, extras, windows);
    if (StillAsWritten(book, path, views)) return;
    written_.erase(book.id);
    Document doc = SaveFromBook(book, extras, windows, services_);
    try {
        WriteReport report = WriteWorkbookFile(doc, path);
        if (it != books_.end())
            for (auto& w : report.warnings) it->second.warnings.push_back(std::move(w));
    } catch (const FileError& e) {
        throw host::MethodFailed(e.what());
    }
    RememberWritten(book, path, views);
}

namespace {

std::vector<std::vector<SheetView>> SheetViews(const Document& doc) {
    std::vector<std::vector<SheetView>> views;
    views.reserve(doc.sheets.size());
    for (const Worksheet& sheet : doc.sheets) views.push_back(sheet.views);
    return views;
}

}  // namespace

bool XlsxFileService::StillAsWritten(const BookData& book, const std::string& path, const Document& doc) const {
    auto it = written_.find(book.id);
    if (it == written_.end()) return false;
    const Written& w = it->second;
    if (w.path != path || w.generation != services_.books.Generation() || w.views != doc.views ||
        w.sheet_views != SheetViews(doc))
        return false;
    return StampOf(path) == w.stamp;
}

void XlsxFileService::RememberWritten(const BookData& book, const std::string& path, const Document& doc) {
    Written w;
    auto stamp = StampOf(path);
    if (!stamp) return;
    w.stamp = *stamp;
    w.path = path;
    w.generation = services_.books.Generation();
    w.views = doc.views;
    w.sheet_views = SheetViews(doc);
    written_[book.id] = std::move(w);
}

std::vector<std::string> XlsxFileService::Warnings(const BookData& book) const {
    auto it = books_.find(book.id);
    return it == books_.end() ? std::vector<std::string>{} : it->second.warnings;
}

std::shared_ptr<XlsxFileService> InstallXlsxFiles(Services& services) {
    auto service = std::make_shared<XlsxFileService>(services);
    services.files = service;
    return service;
}

}  // namespace sim::io
