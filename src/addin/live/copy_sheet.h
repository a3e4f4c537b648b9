// Copies of a partner sheet's values: the inserted copy sheet ("⇔V(内_..." / "⇔V(外_...") that mode 3 and the
// three-table form compare against, and the copy of the active sheet into a new workbook.
#pragma once

#include <cstdint>
#include <string>

#include "addin/shell/context.h"

namespace addin {

// The first name tried for a copy sheet, cut to the host's 31 characters.
std::string CopySheetName(const std::string& receiving_book, const std::string& partner_book,
                          const std::string& partner_sheet);
// The name of try n (1..99) after the host refused the first: "⇔V" and n in place of the part before "(".
std::string RetryCopySheetName(const std::string& first_name, int attempt);

// Inserts a sheet before the active sheet of the active workbook (the receiving workbook), names it, and
// copies the partner sheet's values, formats and comments into it. Returns the new sheet's name, or the empty
// text when no sheet could be inserted or named, or the user declined to unprotect the partner sheet.
std::string CreateCopySheet(Context& ctx, const std::string& receiving_book, const std::string& start_sheet,
                            const std::string& partner_book, const std::string& partner_sheet);

// Adds a workbook with one sheet (it becomes active), leaving the host's setting for new workbooks as it was;
// nullptr when the host refused.
host::Ref<host::Workbook> AddOneSheetWorkbook(Context& ctx);

// Results of CopySheetToNewBook besides ConfirmUnprotect's 0 and 1 (the sheet copied whole).
enum : std::int16_t { kCopiedWholeSheetPasted = 2, kCopiedCellByCell = 3 };

// Copies the active sheet into a new workbook, which is left active. 99 when the user declined to unprotect.
std::int16_t CopySheetToNewBook(Context& ctx);

}  // namespace addin
