// Defined names: the host's naming rules, reference texts and order.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/book/area.h"
#include "sim/book/book_data.h"

namespace sim {

class BookStore;

// A name starts with a letter, "_" or "\", goes on with letters, digits, "_", ".", "\" or "?", has at most 255
// characters and does not read as a cell reference ("A1", "R1C1", "R", "C"). Letters of any script count,
// and so do symbols such as "⇔".
bool IsValidDefinedName(std::string_view name);

// "x" for a workbook-level name, "Sheet1!x" ("'My Sheet'!x") for a sheet-level one.
std::string QualifiedName(const NameData& name);
// The reference as the host shows it: "=Sheet1!$A$1:$B$2", "='My Sheet'!$1:$1048576", "=#REF!$1:$1048576" once
// the sheet is gone, "=[Book2]Sheet1!$A$1" for another book.
std::string ReferenceText(const NameData& name, const BookData& book, const GridSize& grid);

// The name of the book that the text names, in the scope's view: a sheet-level name of `scope` first, then a
// workbook-level one. Nothing when undefined.
std::shared_ptr<NameData> FindName(const BookData& book, std::string_view name, const SheetData* scope);
// Defines (or redefines) a name. A range reference gets target and areas; other formulas keep their text.
std::shared_ptr<NameData> DefineName(BookData& book, std::string_view name, std::shared_ptr<SheetData> scope,
                                     std::shared_ptr<SheetData> target, std::vector<Area> areas,
                                     std::string formula = {});
void DeleteName(BookData& book, const NameData& name);
// The host's order: by name without regard to case; a workbook-level name before sheet-level namesakes,
// those in tab order.
std::vector<std::shared_ptr<NameData>> SortedNames(const BookData& book);

// A reference text ("=Sheet1!$A$1:$B$2", "='My Sheet'!A:A,'My Sheet'!C3", "=[Book2]Sheet1!A1") read in the
// view of `book`: its sheet and areas; nothing when it is not a reference to live cells of one sheet.
struct SheetAreas {
    std::shared_ptr<SheetData> sheet;
    std::vector<Area> areas;
};
std::optional<SheetAreas> ParseSheetReference(std::string_view text, const BookData& book, const BookStore& store,
                                              const GridSize& grid, std::shared_ptr<SheetData> default_sheet);

}  // namespace sim
