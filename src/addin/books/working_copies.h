// Opening the books of a comparison, and working copies of them in the folder "tmp_quorlex" under the user's
// documents folder, for comparisons that must not (or cannot) work on the books themselves.
#pragma once

#include <cstdint>
#include <string>

#include "addin/shell/context.h"

namespace addin {

inline constexpr const char* kWorkingFolderName = "tmp_quorlex";

// The working folder: the documents folder, the host's path separator and "tmp_quorlex".
std::string WorkingFolder(Context& ctx);
// "tmp1_quorlex.xls" / "tmp2_quorlex.xls" for kind 1, "copy1_quorlex.xls" / "copy2_quorlex.xls" otherwise.
std::string WorkingCopyFileName(std::int16_t book_number, std::int16_t kind);

// Opens or activates book 1 or 2 of the comparison in CompareSlots and records in slots 4 to 6 or 14 to 16 the
// book the comparison really uses (the book itself, or its working copy when the mode or the names ask for one).
// "OK", or "NG" after telling the user that the opening was abandoned.
std::string OpenComparisonBook(Context& ctx, std::int16_t mode, std::int16_t book_number);

// Makes the working copy of a book (a file copy when both books share one file name, else a copy of the
// active book's sheets), opens it and returns its full path; the empty text on failure.
std::string MakeWorkingCopy(Context& ctx, const std::string& source_path, std::int16_t book_number, std::int16_t kind);

}  // namespace addin
