#include "sim/book/sheets_object.h"

#include "host/error.h"
#include "sim/book/book_objects.h"
#include "sim/book/book_operations.h"
#include "sim/book/worksheet_object.h"

namespace sim {

namespace {

host::Error SubscriptOutOfRange() { return host::SubscriptOutOfRange(); }

}  // namespace

SimSheets::SimSheets(ServicesRef services, std::shared_ptr<BookData> book)
    : services_(std::move(services)), book_(std::move(book)) {}

BookData& SimSheets::Book() const {
    CheckAlive(*book_);
    return *book_;
}

long SimSheets::Count() { return static_cast<long>(Book().sheets.size()); }

host::Ref<host::Worksheet> SimSheets::Item(long index) {
    BookData& book = Book();
    if (index < 1 || index > static_cast<long>(book.sheets.size())) throw SubscriptOutOfRange();
    return MakeWorksheet(services_, book.sheets[static_cast<size_t>(index - 1)]);
}

host::Ref<host::Worksheet> SimSheets::Item(const std::string& name) {
    auto sheet = Book().FindSheet(name);
    if (!sheet) throw SubscriptOutOfRange();
    return MakeWorksheet(services_, sheet);
}

host::Ref<host::Worksheet> SimSheets::Add(host::Ref<host::Worksheet> before, host::Ref<host::Worksheet> after,
                                          long count) {
    BookData& book = Book();
    size_t position;
    if (auto anchor = std::dynamic_pointer_cast<SimWorksheet>(before ? before : after)) {
        const auto& sheet = anchor->SheetPtr();
        CheckAlive(*sheet);
        if (sheet->book != &book) throw host::MethodFailed("Add method of Sheets class failed");
        position = static_cast<size_t>(book.IndexOf(*sheet)) - (before ? 1 : 0);
    } else if (before || after) {
        throw host::MethodFailed("Add method of Sheets class failed");
    } else {
        auto active = ActiveSheetOf(*services_, book);
        position = active ? static_cast<size_t>(book.IndexOf(*active)) - 1 : 0;
    }
    if (count < 1) throw host::MethodFailed("Add method of Sheets class failed");
    // Each new sheet goes in at the same place, so the last one added ends up first and active.
    std::shared_ptr<SheetData> added;
    for (long i = 0; i < count; ++i) added = InsertNewSheet(*services_, book, position);
    ActivateSheet(*services_, added);
    return MakeWorksheet(services_, added);
}

void SimSheets::Copy() {
    BookData& book = Book();
    auto target = services_->books.Add(services_->books.NextNewBookName());
    for (const auto& s : book.sheets) CopySheetInto(*services_, *s, *target, target->sheets.size());
    target->sheet_counter = static_cast<int>(target->sheets.size());
    target->saved = true;
    ShowNewBook(*services_, target);
}

}  // namespace sim
