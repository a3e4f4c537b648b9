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
#include "sim/io/conditional_format_bridge.h"
#include "sim/io/document.h"
#include "sim/io/recorded_read.h"

namespace sim {
struct WindowData;
struct Services;
}  // namespace sim

namespace sim::io {

// A defined name as read: written back with the file's text while the name still refers to what it did.
struct ReadName {
    std::weak_ptr<NameData> name;
    DefinedName file;  // as the file had it: its text, comment and other attributes
    const SheetData* target = nullptr;
    std::string target_name;  // the target sheet's name when read
    std::vector<Area> areas;
    std::string formula;
};

struct BookExtras {
    // The file as read, without its cells: kept parts and markup, names, styles' differential formats, views.
    Document file;
    // Which of file.sheets each sheet of the book came from, by sheet id.
    std::map<std::uint64_t, std::size_t> sheet_of;
    // The conditional format rules of each sheet as read, by sheet id (the kept ones among them).
    std::map<std::uint64_t, std::vector<ReadRule>> rules;
    std::map<const NameData*, ReadName> names;
    // The fonts of the file's text runs by the record the store keeps for them (nothing for a run that gave no
    // font of its own), so that runs the host did not change are written as the file had them.
    std::map<FontRecord, std::optional<Font>> run_fonts;
    // The cell metadata entry of the file's metadata part that marks dynamic array formulas (their cm), 0 for none.
    int dynamic_array_metadata = 0;
};

// Fills an empty book from a Document. Warnings are added for what the store cannot hold.
// Formulas go through the services' engine, which compiles what it can read and keeps the results the file gave;
// conditional formats go to the services' rule store where it can hold them.
std::unique_ptr<BookExtras> LoadIntoBook(Document doc, BookData& book, Services& services,
                                         std::vector<std::string>& warnings);

// Reads a workbook file straight into an empty book: each sheet's cells go to the store as they are read, so no
// list of all cells is made on the way. Throws FileError as ReadWorkbookFile does; the book is then half filled
// and must be closed.
std::unique_ptr<BookExtras> ReadIntoBook(const std::string& path, BookData& book, Services& services,
                                         std::vector<std::string>& warnings);

// Fills an empty book from a file read before (on another thread), its batches of cells going to the store in the
// order the reader handed them over: the book is the one ReadIntoBook would have filled from the same file.
std::unique_ptr<BookExtras> LoadRecordedIntoBook(RecordedRead read, BookData& book, Services& services,
                                                 std::vector<std::string>& warnings);

// The window settings of the file (zoom, panes, selection, top-left cell) applied to a window showing the book.
void ApplyViews(const BookExtras& extras, const BookData& book, WindowData& window);

// A Document of the book, with the kept parts of the file it came from (if any) and the views of its windows.
// Formula texts and results come from the services' engine, conditional formats from its rule store.
Document SaveFromBook(const BookData& book, const BookExtras* extras,
                      const std::vector<std::shared_ptr<WindowData>>& windows, Services& services);

// What SaveFromBook gives of the views alone (the workbook windows and each sheet's views; the sheets hold
// nothing else), without going over the cells: to tell whether a save would write the file it wrote before.
Document ViewsOfBook(const BookData& book, const BookExtras* extras,
                     const std::vector<std::shared_ptr<WindowData>>& windows);

// Views of the book's sheets as the file keeps them, one workbook window per window (book_views.cpp).
// A sheet's view in the book's first window that still shows what the file gave is written as the file had it
// (selections of every pane, grid lines, ...).
void ViewsFromWindows(const BookData& book, const std::vector<std::shared_ptr<WindowData>>& windows,
                      const BookExtras* extras, Document& doc);

}  // namespace sim::io
