#include "sim/book/book_store.h"

#include <algorithm>

#include "host/text.h"

namespace sim {

std::shared_ptr<BookData> BookStore::Add(std::string name) {
    auto book = std::make_shared<BookData>();
    book->id = NextId();
    book->name = std::move(name);
    book->store_generation = &generation_;
    books_.push_back(book);
    Touch();
    return book;
}

std::shared_ptr<SheetData> BookStore::AddSheet(BookData& book, std::string name, size_t position) {
    auto sheet = std::make_shared<SheetData>();
    sheet->id = NextId();
    sheet->name = std::move(name);
    sheet->book = &book;
    position = std::min(position, book.sheets.size());
    book.sheets.insert(book.sheets.begin() + static_cast<long>(position), sheet);
    Touch();
    return sheet;
}

void BookStore::Close(BookData& book) {
    book.open = false;
    book.store_generation = nullptr;
    Touch();
    for (auto& s : book.sheets) s->alive = false;
    for (auto& n : book.names) n->alive = false;
    std::erase_if(books_, [&](const auto& b) { return b.get() == &book; });
}

std::shared_ptr<BookData> BookStore::Find(std::string_view name) const {
    for (const auto& b : books_)
        if (host::text::EqualsIgnoreCase(b->name, name)) return b;
    return nullptr;
}

std::shared_ptr<SheetData> BookStore::FindSheet(std::string_view book_name, std::string_view sheet_name) const {
    auto book = Find(book_name);
    return book ? book->FindSheet(sheet_name) : nullptr;
}

std::shared_ptr<BookData> BookStore::Owner(const SheetData& sheet) const {
    for (const auto& b : books_)
        if (b.get() == sheet.book) return b;
    return nullptr;
}

}  // namespace sim
