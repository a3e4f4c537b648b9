#include "sim/book/workbook_objects.h"

#include "host/constants.h"
#include "host/error.h"
#include "host/text.h"
#include "sim/app/window_objects.h"
#include "sim/book/book_objects.h"
#include "sim/book/book_operations.h"

namespace sim {

SimWorkbook::SimWorkbook(ServicesRef services, std::shared_ptr<BookData> book)
    : services_(std::move(services)), book_(std::move(book)) {}

BookData& SimWorkbook::Book() const {
    CheckAlive(*book_);
    return *book_;
}

std::string SimWorkbook::Name() { return Book().name; }

std::string SimWorkbook::FullName() { return Book().FullName(services_->settings.path_separator); }

std::string SimWorkbook::Path() { return Book().path; }

host::Ref<host::Sheets> SimWorkbook::Sheets() {
    Book();
    return MakeSheets(services_, book_);
}

host::Ref<host::Sheets> SimWorkbook::Worksheets() { return Sheets(); }

host::Ref<host::Worksheet> SimWorkbook::ActiveSheet() {
    auto sheet = ActiveSheetOf(*services_, Book());
    return sheet ? MakeWorksheet(services_, sheet) : nullptr;
}

host::Ref<host::Names> SimWorkbook::Names() {
    Book();
    return MakeNames(services_, book_);
}

host::Ref<host::Windows> SimWorkbook::Windows() {
    Book();
    return MakeWindows(services_, book_);
}

void SimWorkbook::Activate() {
    auto w = services_->windows.TopWindowOf(Book());
    if (!w) throw host::MethodFailed("Activate method of Workbook class failed");
    services_->windows.Activate(*w);
}

void SimWorkbook::Close(std::optional<bool> save_changes) {
    BookData& book = Book();
    bool save = save_changes.value_or(false);
    if (!save_changes && !book.saved && services_->settings.display_alerts) {
        // The host asks; Cancel keeps the book open without an error.
        long answer = services_->prompts.confirm_close(book);
        if (answer == host::vbCancel) return;
        save = answer == host::vbYes;
        if (save && book.path.empty()) {
            auto path = services_->prompts.ask_save_path(book);
            if (!path) return;
            SaveAs(*path);
        }
    }
    if (save && !book.saved) Save();
    CloseBook(*services_, book);
}

namespace {

// Splits "folder/name.xlsx" at the last separator.
std::pair<std::string, std::string> SplitPath(const std::string& path, const std::string& separator) {
    auto at = path.rfind(separator);
    if (at == std::string::npos) return {"", path};
    return {path.substr(0, at), path.substr(at + separator.size())};
}

host::Error CannotAccess(const std::string& filename) {
    return host::MethodFailed("Cannot access '" + filename + "'.");
}

}  // namespace

void SimWorkbook::Save() {
    BookData& book = Book();
    if (book.path.empty() || !services_->files) throw CannotAccess(book.name);
    services_->files->Store(book, book.FullName(services_->settings.path_separator), book.file_format);
    book.saved = true;
}

void SimWorkbook::SaveAs(const std::string& filename, std::optional<long> file_format) {
    BookData& book = Book();
    if (!services_->files) throw CannotAccess(filename);
    services_->files->Store(book, filename, file_format.value_or(0));
    auto [folder, name] = SplitPath(filename, services_->settings.path_separator);
    book.path = folder;
    book.name = name;
    book.file_format = file_format.value_or(0);
    book.saved = true;
}

void SimWorkbook::SaveCopyAs(const std::string& filename) {
    BookData& book = Book();
    if (!services_->files) throw CannotAccess(filename);
    services_->files->Store(book, filename, 0);
}

bool SimWorkbook::Saved() { return Book().saved; }

void SimWorkbook::SetSaved(bool saved) { Book().saved = saved; }

bool SimWorkbook::ReadOnly() { return Book().read_only; }

long SimWorkbooks::Count() { return static_cast<long>(services_->books.Books().size()); }

host::Ref<host::Workbook> SimWorkbooks::Item(long index) {
    const auto& books = services_->books.Books();
    if (index < 1 || index > static_cast<long>(books.size())) throw host::SubscriptOutOfRange();
    return MakeWorkbook(services_, books[static_cast<size_t>(index - 1)]);
}

host::Ref<host::Workbook> SimWorkbooks::Item(const std::string& name) {
    auto book = services_->books.Find(name);
    if (!book) throw host::SubscriptOutOfRange();
    return MakeWorkbook(services_, book);
}

host::Ref<host::Workbook> SimWorkbooks::Add() {
    return MakeWorkbook(services_, AddNewBook(*services_, services_->settings.SheetsInNewWorkbook()));
}

host::Ref<host::Workbook> SimWorkbooks::Open(const std::string& filename, std::optional<long>,
                                             std::optional<bool> read_only) {
    const std::string& sep = services_->settings.path_separator;
    auto [folder, name] = SplitPath(filename, sep);
    if (auto open = services_->books.Find(name)) {
        // The same file again: the host just activates it. A namesake from elsewhere cannot open beside it.
        if (open->FullName(sep) == filename) {
            if (auto w = services_->windows.TopWindowOf(*open)) services_->windows.Activate(*w);
            return MakeWorkbook(services_, open);
        }
        throw host::MethodFailed("A document with the name '" + name + "' is already open.");
    }
    if (!services_->files) throw host::MethodFailed("Sorry, we couldn't find " + filename + ".");
    auto book = services_->books.Add(name);
    book->path = folder;
    // A file that fails half way leaves no half-read book open.
    struct CloseUnlessLoaded {
        BookStore& books;
        BookData& book;
        bool loaded = false;
        ~CloseUnlessLoaded() {
            if (!loaded) books.Close(book);
        }
    } guard{services_->books, *book};
    services_->files->Load(filename, *book, services_->books);
    guard.loaded = true;
    book->read_only = read_only.value_or(false);
    book->saved = true;
    if (book->sheet_counter < static_cast<int>(book->sheets.size()))
        book->sheet_counter = static_cast<int>(book->sheets.size());
    ShowNewBook(*services_, book, book->initial_active_sheet);
    services_->files->Opened(*book);
    return MakeWorkbook(services_, book);
}

}  // namespace sim
