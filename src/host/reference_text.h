// Reference texts as the host writes them in formulas: column letters, and sheet and book names quoted where
// the host's formula parser needs quotes. Shared by the add-in (which builds reference texts for its
// comparison formulas) and the embedded host (which prints and saves formulas), so both quote alike.
#pragma once

#include <string>
#include <string_view>

namespace host::reference {

// "A", "Z", "AA", ... "XFD"; "" for a column below 1.
std::string ColumnLetters(long column);
// The same appended to a text, for writers of many addresses.
void AppendColumnLetters(std::string& out, long column);
// 1 for "A" (either case) ... 16384 for "XFD", 18278 for "ZZZ"; 0 when the text is not one to three letters.
long ColumnNumber(std::string_view letters);

// Whether the host writes a sheet name in quotes: unless it is made only of letters (of any script), marks,
// decimal digits, "_" and ".", does not start with a digit or ".", and does not read as a cell reference
// ("A1", "XFD1048576", "R", "C", "R1C1") or a logical. Blanks, full-width punctuation (「」（）【】・％),
// apostrophes and texts that are not valid UTF-8 all need quotes.
bool NeedsQuotes(std::string_view sheet);

// The sheet name as it stands in a formula: "Sheet1", "'My Sheet'", "'O''Brien'" (inner apostrophes doubled).
std::string QuotedSheet(std::string_view sheet);

// The prefix of a reference: "Sheet1!", "'O''Brien'!", "[Book1.xlsx]Sheet1!", "'[Bob''s.xlsx]Sheet1'!".
// With a book the whole "[Book]Sheet" is quoted when either part needs it.
std::string SheetPrefix(std::string_view sheet, std::string_view book = {});

// The prefix of a reference over a run of sheets (3-D): "Jan:Mar!", "'Jan:Mar 2'!", "'[Book 1.xlsx]Jan:Mar'!";
// the whole "[Book]First:Last" is quoted when any part needs it.
std::string SheetRangePrefix(std::string_view first, std::string_view last, std::string_view book = {});

}  // namespace host::reference
