// The page of an aligned comparison: a tab per sheet pair with the two sheets side by side, their rows and
// columns aligned, inserted, deleted and changed cells marked, and the counts on top.
#pragma once

#include <ostream>
#include <string>

#include "cli/book_diff.h"

namespace cli {

// Sheet pairs with more aligned cells than this show only the rows that differ, with two rows around each.
inline constexpr long long kPageCellsPerSheet = 200000;

// Reads what the cells show from the open books.
void WriteDiffPage(std::ostream& out, BookPair& books, const BookDiff& diff, const std::string& title);

}  // namespace cli
