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

}  // namespace

void XlsxFileService::Load(const std::string& path, BookData& book, BookStore& store) {
    // Books closed since are forgotten.
    for (auto it = books_.begin(); it != books_.end();) {
        bool open = std::any_of(store.Books().begin(), store.Books().end(),
                                [&](const auto& b) { return b->id == it->first && b->open; });
        it = open ? std::next(it) : books_.erase(it);
    }
    Kept kept;
    try {
        // A failure leaves the book half filled; the caller closes it.
        kept.extras = ReadIntoBook(path, book, services_, kept.warnings);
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
    auto it = books_.find(book.id);
    const BookExtras* extras = it == books_.end() ? nullptr : it->second.extras.get();
    Document doc = SaveFromBook(book, extras, services_.windows.WindowsOf(book), services_);
    try {
        WriteReport report = WriteWorkbookFile(doc, path);
        if (it != books_.end())
            for (auto& w : report.warnings) it->second.warnings.push_back(std::move(w));
    } catch (const FileError& e) {
        throw host::MethodFailed(e.what());
    }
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
