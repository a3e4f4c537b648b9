// Operations on books and sheets that involve more than one service (the store, the windows, the prompts).
// The host objects call these; each raises the host's errors.
#pragma once

#include <memory>
#include <string>

#include "sim/services.h"

namespace sim {

// Raises error 424 when the sheet was deleted or its book closed.
void CheckAlive(const SheetData& sheet);
void CheckAlive(const BookData& book);

// A new book "BookN" with `sheet_count` sheets "Sheet1".."SheetN", shown in a new active window.
std::shared_ptr<BookData> AddNewBook(Services& services, long sheet_count);
// Opens a window on a book just loaded or built and makes it active.
void ShowNewBook(Services& services, const std::shared_ptr<BookData>& book, size_t active_sheet_index = 0);
// Closes the book and its windows.
void CloseBook(Services& services, BookData& book);

// The sheet a book shows: the active sheet of its frontmost window, else its first visible sheet.
std::shared_ptr<SheetData> ActiveSheetOf(Services& services, const BookData& book);
// Makes the sheet the active sheet of its book's frontmost window and that window the active one.
void ActivateSheet(Services& services, const std::shared_ptr<SheetData>& sheet);

// Adds a new sheet "SheetN" at a 0-based position; it becomes the active sheet.
std::shared_ptr<SheetData> InsertNewSheet(Services& services, BookData& book, size_t position);
// Deletes the sheet (the last visible sheet cannot go). False when the user declined.
bool DeleteSheet(Services& services, const std::shared_ptr<SheetData>& sheet);
// Copies the sheet into `book` at a 0-based position, named as the host names copies; the copy is active.
std::shared_ptr<SheetData> CopySheetInto(Services& services, const SheetData& source, BookData& book, size_t position);
// Renames the sheet by the host's rules; a refused name raises 1004 and keeps the old name.
void RenameSheet(SheetData& sheet, const std::string& name);
// Sets visible, hidden or very hidden; the last visible sheet cannot be hidden.
void SetSheetVisibility(Services& services, const std::shared_ptr<SheetData>& sheet, long visibility);

}  // namespace sim
