// Puts the three comparison conditions on a pair of sheets or ranges, so that the differing cells show their
// side's colour and follow every later edit of either side.
#pragma once

#include <string>

#include "addin/live/comparison_formulas.h"
#include "addin/shell/context.h"
#include "host/range.h"

namespace addin {

// Direction flags: "1" marks the start side only, "0" both sides, "2" both with the second side as copy sheet.
inline constexpr const char* kOneWay = "1";
inline constexpr const char* kTwoWay = "0";
inline constexpr const char* kCopySheetInsert = "2";

// Title of the message that a sheet has no free cell for its marker.
inline constexpr const char* kNoMarkerCellTitle = "[ZVK] マーカーセル ";

// Both sheets in one workbook; the other side is reached through its sheet range name.
void BuildSameBookFormats(Context& ctx, const std::string& direction, const std::string& book_name,
                          const std::string& start_sheet, const std::string& partner_sheet,
                          host::Ref<host::Range> start_range, host::Ref<host::Range> partner_range);

// Sheets in two open workbooks; each marked sheet gets a marker cell holding the external reference to the other
// side's sheet range name, and the conditions go through INDIRECT of that cell. When a sheet to be marked has no
// free cell for its marker, the user is told and nothing is marked: false.
bool BuildCrossBookFormats(Context& ctx, const std::string& direction, const std::string& start_full_name,
                           const std::string& start_book, const std::string& start_sheet,
                           const std::string& partner_full_name, const std::string& partner_book,
                           const std::string& partner_sheet, host::Ref<host::Range> start_range,
                           host::Ref<host::Range> partner_range);

// Selects the range (its first cell becomes the active cell, which the relative formulas refer to), deletes
// its conditional formats and adds the three comparison conditions with the given difference colour.
void AddComparisonConditions(Context& ctx, host::Ref<host::Range> range, const ComparisonFormulas& formulas,
                             long color_index);

}  // namespace addin
