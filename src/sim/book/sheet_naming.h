// The host's rules for sheet names and the names it gives new and copied sheets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sim {

struct BookData;
struct SheetData;

// What is wrong with a sheet name, as a clause for a message ("is longer than 31 characters"), or nothing:
// a name has 1 to 31 characters (UTF-16 units), none of []:*?/\, and does not start or end with an apostrophe.
std::optional<std::string> SheetNameFault(std::string_view name);
// A name the user may give a sheet: no fault, and not the reserved "History" (which a file may hold).
bool IsValidSheetName(std::string_view name);
// Whether another sheet of the book already has the name (without regard to case).
bool SheetNameTaken(const BookData& book, std::string_view name, const SheetData* except = nullptr);
// "SheetN" for a new sheet: the book's counter moves on to the next number that is free.
std::string NextNewSheetName(BookData& book);
// The name of a copy of `name` in the book: "Sheet1 (2)", "Sheet1 (3)" ...; a copy of "Sheet1 (2)" is named
// from "Sheet1"; the base is cut so that the whole name keeps to 31 characters.
std::string CopySheetName(const BookData& book, std::string_view name);

}  // namespace sim
