// The three-row edit sheet: triple k is the start row 3k-2, the partner row 3k-1 and the difference row 3k,
// which holds a formula in every column. What the builder, the alignment tools and the view toggles share:
// the form test, the sheet's extent, its marks, and the host's grid limits.
#pragma once

#include <cstdint>
#include <string>

#include "addin/shell/context.h"
#include "host/range.h"

namespace addin {

// The difference formula of every difference cell: start minus partner, empty when they agree or cannot be
// subtracted. ISERROR, not ISERR: #N/A cannot be subtracted either.
inline constexpr const char* kDifferenceFormulaR1C1 =
    "=IF(iserror(R[-2]C-R[-1]C)=false,if(R[-2]C=R[-1]C,\"\",R[-2]C-R[-1]C),\"\")";
// Pairs each start cell (relative A1 with the active cell on a start row) with the partner cell below it. An
// error on either side, #N/A included, is a difference.
inline constexpr const char* kPairDiffersExpression = "=OR(ISERROR(A1)=TRUE,ISERROR(A2)=TRUE,COUNTA(A1)<>COUNTA(A2))";

inline constexpr long kStartMarkColor = 6;    // yellow
inline constexpr long kPartnerMarkColor = 4;  // bright green
inline constexpr long kVacatedColor = 35;     // light green
// The grey shading of the difference rows.
inline constexpr long kShadeColor = 15;
inline constexpr long kShadePatternColor = 2;

// Whether a row of the sheet is the start, partner or difference row of its triple.
inline bool IsStartRow(long row) { return row % 3 == 1; }
inline bool IsPartnerRow(long row) { return row % 3 == 2; }
// The start row of the triple holding the row.
inline long TripleStart(long row) { return row - (row + 2) % 3; }
// The triple's number (1 for rows 1 to 3).
inline long TripleOf(long row) { return (row + 2) / 3; }

// 1 when the active sheet has the standard three-row form: every formula row a block of its own, as many
// formulas in each. 0 otherwise; with show_message 1 a sheet whose test raised a host error (no formulas, a
// protected sheet) gets the form message.
std::int16_t IsThreeRowForm(Context& ctx, std::int16_t show_message);

// The last row (column) of the range, from its end backwards, whose whole sheet row (column) on the active sheet
// holds anything; 0 when none does.
long LastFilledRow(Context& ctx, const host::Ref<host::Range>& range);
long LastFilledColumn(Context& ctx, const host::Ref<host::Range>& range);

// Deletes every defined name of the active workbook; a name that refuses is skipped.
void DeleteAllNames(Context& ctx);

// Rows and columns of a three-row sheet, counted from its formula cells: N is three times the formulas of
// column A, C the formulas of row 3. Zero for what could not be counted.
struct ThreeRowExtent {
    long rows = 0;
    long columns = 0;
};
ThreeRowExtent MeasureThreeRowSheet(Context& ctx, const host::Ref<host::Worksheet>& sheet);

// The rectangle of the sheet from (top, left) to (bottom, right), and whole rows first to last ("3:5").
// Host errors propagate to the caller's guard.
host::Ref<host::Range> Block(const host::Ref<host::Worksheet>& sheet, long top, long left, long bottom, long right);
host::Ref<host::Range> WholeRows(const host::Ref<host::Worksheet>& sheet, long first, long last);

// Whether the sheet lies on the large grid (1,048,576 x 16,384): its row 1 has more than 256 cells.
bool OnLargeGrid(const host::Ref<host::Worksheet>& sheet);
// The rows and columns of the grid the sheet lies on.
struct GridSize {
    long rows = 0;
    long columns = 0;
};
GridSize GridOf(const host::Ref<host::Worksheet>& sheet);
// Whether a sheet of that many rows and columns fits the grid.
bool FitsGrid(long rows, long columns, bool large_grid);
// The message when a sheet would not fit the grid.
void ShowGridLimitMessage(Context& ctx);

// Puts the comparison marks on the sheet (the active sheet) afresh: the two conditional formats of the start
// rows (yellow) and of the partner rows (green), each relative to its triple's other row.
void RenewComparisonMarks(Context& ctx, const host::Ref<host::Worksheet>& sheet);

// Gives cells the look of a vacated place: light green, solid.
void MarkVacated(const host::Ref<host::Range>& cells);
// Gives cells the grey shading of the difference rows.
void ShadeDifferenceCells(const host::Ref<host::Range>& cells);

}  // namespace addin
