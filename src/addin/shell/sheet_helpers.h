// Sheet helpers shared by the commands: progress text, unprotect prompt, locating an open book, the add-in's
// comment marks, recognising report and three-table sheets, and the two public methods' work.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "addin/shell/context.h"

namespace addin {

inline constexpr const char* kMarkCommentPrefix = "quorlex-";
inline constexpr const char* kSheetRangeNameStem = "zvk⇔";
inline constexpr const char* kReportMarker = "quorlex_SR";

// "処理中 ■■□□□ 40％" in the status bar: width cells, the filled share by percent.
void ShowProgress(Context& ctx, long percent, long width);
std::string ProgressText(long percent, long width);

// Title of ConfirmUnprotect's question.
inline constexpr const char* kUnprotectTitle = "[ZVK]　正しく表示するには保護解除が必要です　";

// Codes of ConfirmUnprotect.
enum : std::int16_t { kNotProtected = 0, kUnprotected = 1, kStillProtected = 2, kUnprotectDeclined = 99 };
std::int16_t ConfirmUnprotect(Context& ctx);

// Codes of FindOpenBook.
enum : std::uint8_t {
    kBookNotFound = 0,
    kBookOpenSameFile = 1,
    kBookOpenNamesake = 2,
    kBookFileNotOpen = 3,
    kWindowOtherName = 10,
    kWindowSameCaption = 11,
    kWindowOfBook = 12,
};
std::uint8_t FindOpenBook(Context& ctx, const std::string& text);

// Removes the add-in's comment marks of the active sheet (with keep_first non-zero the first one stays);
// returns how many marked cells were found.
long ClearMarkComments(Context& ctx, std::int16_t keep_first);

// The report version in E1 when D1 marks a difference report sheet; else 0. Host errors propagate.
std::int16_t ReportSheetVersion(Context& ctx);

// 0: not a three-table sheet; 2: three-table sheet shown in its three windows; 1: otherwise.
std::uint8_t ThreeTableWindowCheck(Context& ctx);

// Selects the active sheet's formula cells and returns their areas' relative A1 addresses (empty when none).
std::vector<std::string> SelectFormulaAreas(Context& ctx);

// Turns the formulas of a range into visible text (their formula texts): "=" replaced by "'=", then the inner
// "'=" mended back, which the host's Replace does without seeing the apostrophe that makes the cell text.
void FormulasToText(Context& ctx, host::Ref<host::Range> range);

}  // namespace addin
