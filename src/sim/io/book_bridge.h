// Between the file model (Document) and the workbook store: loading a read file into an open book, and turning a
// book back into a Document to write. What the store does not model (kept markup and parts, conditional formats
// until the store keeps them, comment authors, window views until a window shows the book) stays in BookExtras.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sim/book/book_data.h"
#include "sim/book/book_store.h"
#include "sim/io/document.h"

namespace sim {
struct WindowData;
struct Services;
}

namespace sim::io {

struct BookExtras {
    // The file as read, without its cells: kept parts and markup, names, styles' differential formats, views.
    Document file;
    // Which of file.sheets each sheet of the book came from, by sheet id.
    std::map<std::uint64_t, std::size_t> sheet_of;
};

// Fills an empty book from a Document. Warnings are added for what the store cannot hold.
// Formulas go through the services' engine, which compiles what it can read and keeps the results the file gave;
// conditional formats go to the services' rule store where it can hold them.
std::unique_ptr<BookExtras> LoadIntoBook(Document doc, BookData& book, Services& services,
                                         std::vector<std::string>& warnings);

// The window settings of the file (zoom, panes, selection, top-left cell) applied to a window showing the book.
void ApplyViews(const BookExtras& extras, const BookData& book, WindowData& window);

// A Document of the book, with the kept parts of the file it came from (if any) and the views of its windows.
// Formula texts and results come from the services' engine, conditional formats from its rule store.
Document SaveFromBook(const BookData& book, const BookExtras* extras,
                      const std::vector<std::shared_ptr<WindowData>>& windows, Services& services);

// Views of the book's sheets as the file keeps them, one workbook window per window (book_views.cpp).
void ViewsFromWindows(const BookData& book, const std::vector<std::shared_ptr<WindowData>>& windows, Document& doc);

}  // namespace sim::io
