// What an aligned comparison of two books prints: readable text (coloured on a terminal) or JSON Lines.
#pragma once

#include <ostream>

#include "cli/book_diff.h"

namespace cli {

// A heading per sheet pair, then its deleted and inserted rows, deleted and inserted columns and changed
// cells (both addresses and values), and a count line; then the sheets without a partner.
void PrintDiffText(std::ostream& out, const BookDiff& diff, bool colour);

// One object per line:
//   {"kind":"row","op":"deleted","sheet1":S,"row1":N}      {"kind":"row","op":"inserted","sheet2":S,"row2":N}
//   {"kind":"column","op":"deleted","sheet1":S,"column1":"C"}
//   {"kind":"column","op":"inserted","sheet2":S,"column2":"D"}
//   {"kind":"cell","sheet1":S,"sheet2":S,"address1":"B7","address2":"B8","value1":V,"value2":V}
//   {"kind":"sheet","op":"deleted","sheet1":S,"visible":B}  {"kind":"sheet","op":"inserted","sheet2":S,"visible":B}
//   {"kind":"sheet","op":"not compared","sheet1":S,"sheet2":S}  (a hidden sheet facing one it was not compared with)
void PrintDiffJson(std::ostream& out, const BookDiff& diff);

// The notes on sheet pairs whose rows or columns were partly paired by position (the alignment's budget).
void PrintDiffNotes(std::ostream& out, const BookDiff& diff);

}  // namespace cli
