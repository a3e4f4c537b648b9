// The open workbooks of the embedded host, in the order they were opened. Services (the formula engine,
// files, windows) find books and sheets here by name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sim/book/book_data.h"

namespace sim {

class BookStore {
public:
    // Adds an empty open book (no sheets yet) under the given name.
    std::shared_ptr<BookData> Add(std::string name);
    // Adds a sheet at a 0-based position of the book's tab order.
    std::shared_ptr<SheetData> AddSheet(BookData& book, std::string name, size_t position);
    // Closes a book: it leaves the store, and handles to it and its sheets fail from now on.
    void Close(BookData& book);

    const std::vector<std::shared_ptr<BookData>>& Books() const { return books_; }
    // By name without regard to case; null when not open.
    std::shared_ptr<BookData> Find(std::string_view name) const;
    std::shared_ptr<SheetData> FindSheet(std::string_view book_name, std::string_view sheet_name) const;
    std::shared_ptr<BookData> Owner(const SheetData& sheet) const;

    // "Book1", "Book2", ...: one counter per session, never reused.
    std::string NextNewBookName() { return "Book" + std::to_string(++new_book_counter_); }
    uint64_t NextId() { return ++last_id_; }

    // Moves on with every change of a cell, name, sheet or book; a result cached in an older generation is stale.
    uint64_t Generation() const { return generation_; }
    void Touch() { ++generation_; }

private:
    std::vector<std::shared_ptr<BookData>> books_;
    int new_book_counter_ = 0;
    uint64_t last_id_ = 0;
    uint64_t generation_ = 1;
};

}  // namespace sim
