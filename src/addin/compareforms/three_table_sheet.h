// The three-table form: one sheet holding the start sheet's cells (block "zvk_A"), the partner's (block "zvk_B")
// and a difference table (block "zvk_C"), stacked, each D rows by W columns; and the realignment of the three
// windows that show its blocks.
#pragma once

#include <string>

#include "addin/shell/context.h"
#include "host/value.h"

namespace addin {

inline constexpr const char* kBlockA = "zvk_A";
inline constexpr const char* kBlockB = "zvk_B";
inline constexpr const char* kBlockC = "zvk_C";

inline constexpr long kBlockAMarkColor = 6;   // yellow
inline constexpr long kBlockBMarkColor = 4;   // bright green
inline constexpr long kBlockCMarkColor = 38;  // rose

// Builds the form on the start copy from the partner copy, both sheets of the active workbook; the partner
// copy is deleted. False when the host's grid is too small (the user was told, the frame ended), or when the
// partner's cells could not be pasted (the user was told, the start copy's workbook is closed).
bool BuildThreeTableSheet(Context& ctx, const std::string& start_sheet, const std::string& partner_sheet);

// The difference formula of block C's first cell for blocks of `rows` rows (R1C1).
std::string ThreeTableDifferenceFormula(long rows);

// The form's sheet name from the pair in CompareSlots: of two books the first 31 characters, of one book the
// last 31.
std::string ThreeTableSheetName(const Context& ctx);

// From the active window (one of the three of a three-table sheet): the same place of each block in windows
// ":1", ":2" and ":3", with the given zoom and the active window's panes; ":1" ends active.
void AlignThreeTableWindows(Context& ctx, const host::Value& zoom);

}  // namespace addin
