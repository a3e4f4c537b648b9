// The difference report sheet: its fixed header cells, the hidden machinery that finds the differing cells of a
// sheet pair (a grid sheet of comparison formulas that reach into both sheets through two prefix cells of the
// report), the block of one pair with the address and both values of each differing cell, the block of a sheet
// without a partner, and the finishing touches.
#pragma once

#include <cstdint>
#include <string>

#include "addin/books/sheet_pairing.h"
#include "addin/shell/context.h"
#include "addin/shell/guard.h"

namespace addin {

// E1 of a report sheet (D1 holds the marker "quorlex_SR").
inline constexpr int kReportVersion = 40;
// The first row below the fixed cells where blocks start.
inline constexpr long kFirstBlockRow = 4;

inline constexpr const char* kNoDifference = "[差異ナシ]";
inline constexpr const char* kHiddenSheet = "【非表示】シートです";
inline constexpr const char* kVisibleSheet = "Visible";
inline constexpr const char* kAddressHeading = "[Address]";

// H3 and I3, in R1C1 form: the prefix "'[Book]Sheet'!" of the pair's sheet in book 1 (H3, from B3 and H1) or
// book 2 (I3, from C3 and I1); apostrophes inside the names are doubled, so any name reads back.
std::string ReportPrefixFormulaR1C1();
// The comparison formula of the grid sheet, relative to A1: the number 1 where the two sheets' cells differ
// (either one an error, values unequal under the host's comparison, or exactly one of them empty), else "".
std::string DifferenceGridFormula(const std::string& report_sheet);
// The skip notice of a pair whose list does not fit below the block's head row.
std::string SkipNotice(long count);

// Writes the fixed cells on the active sheet (the report sheet) and selects A1.
void WriteReportHeader(Context& ctx);

// Borders and the text format of a block's head row on the active sheet: the selection gets thin borders, A:C
// of the row medium ones with a thin inside line, B:C of the row the text format.
void FormatReportHeadRow(Context& ctx, long row);

// Lists the differing cells of one pair at head row `row` of the report sheet of the active workbook, hands
// them to the fixed marking of the mode, and returns the next free row (the block's last row + 2). Modes 40
// and 41 only empty, or select on the active sheet, the last pair's differing areas, and return 0.
// When the grid cannot be read (any failure but "No cells were found.") or the list cannot be written, the
// host's error goes to `failure`, nothing is marked, the block gets no rows and `row` is returned: a pair whose
// differences are unknown must never read as a pair without differences.
long WriteDifferenceList(Context& ctx, std::int16_t mode, long row, const std::string& report_sheet,
                         const std::string& grid_sheet, const std::string& sheet1, const std::string& sheet2,
                         ErrorState* failure = nullptr);

// The message of a comparison whose grid failed (title "[ZVK] エラー発生 "): what stopped and the host's error.
void ShowGridFailure(Context& ctx, const ErrorState& failure);

// The block of a pairing row that is not compared, at `row` of the active sheet (three rows with the empty one).
void WriteUnpairedSheetBlock(Context& ctx, long row, const SheetPairRow& pair);

// Removes "<working folder><separator>" from the listed values from B5 to column C of `next_row`, so formula
// texts read from working copies show their references as in the books themselves.
void RemoveWorkingFolderFromReport(Context& ctx, long next_row);

}  // namespace addin
