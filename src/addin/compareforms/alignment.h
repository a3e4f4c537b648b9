// The realignment of a three-row sheet: finding how far one side must move (alignment_search.cpp) and moving
// it down by whole triples or right by whole columns (alignment_shift.cpp). Internal to the alignment tool.
#pragma once

#include <optional>

#include "addin/shell/context.h"
#include "host/range.h"
#include "host/value.h"

namespace addin {

// How two cell values compare for the alignment: texts without regard to case as the host compares them,
// numbers and logicals by value, an empty cell (or the empty text) only with another one. An error value in
// either cell cannot be compared.
enum class CellMatch { Equal, Different, Unreadable };
CellMatch CompareCells(const host::Value& a, const host::Value& b);
// Empty, or a text of nothing but blanks.
bool IsBlankCell(const host::Value& v);

// One side of the sheet moved by whole triples (rows) or whole columns.
struct AlignmentShift {
    long triples = 0;  // T: S = 3T rows down
    int row_side = 0;  // 0 the start rows move, 1 the partner rows
    long columns = 0;  // n columns right
    int column_side = 0;
    long key_row = 0;     // r0: start row of the key triple
    long key_column = 0;  // c0
};

// The sheet being realigned, with its extent as it changes.
struct AlignedSheet {
    host::Ref<host::Worksheet> sheet;
    long rows = 0;     // N
    long columns = 0;  // C
};

// Mode 21: the key cell's value looked for further down the other side's rows of its column.
AlignmentShift FindRowShift(const AlignedSheet& s, long key_row, long key_column);
// Mode 22: the same along the key triple's rows to the right.
AlignmentShift FindColumnShift(const AlignedSheet& s, long key_row, long key_column);
// Mode 23: from two chosen cells; nothing when the selection is not exactly two areas.
std::optional<AlignmentShift> FindTwoCellShift(const host::Ref<host::Range>& selection);

// Moves one side down by shift.triples triples from the key triple, marks the vacated rows and trims empty
// triples at the end; s.rows follows.
void ShiftRows(Context& ctx, AlignedSheet& s, const AlignmentShift& shift);
// Moves one side right by shift.columns columns from the key column in every triple, marks the vacated cells and
// trims empty columns at the end; s.columns follows.
void ShiftColumns(Context& ctx, AlignedSheet& s, const AlignmentShift& shift);

}  // namespace addin
