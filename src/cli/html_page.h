// The one writer of HTML pages: a self-contained page (no network resource; styles and the little script
// inline) of one or more tabs, each holding one grid or two side by side, drawn as the host shows the sheets:
// fills (conditional fills included), fonts, a frozen header row of column letters and a frozen column of row
// numbers. `quorlex show --html` draws one sheet, `quorlex diff --html` each sheet pair aligned, with inserted,
// deleted and changed cells marked.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace cli {

// How a row, column or cell of a comparison is marked.
enum class Mark { kNone, kInserted, kDeleted, kChanged, kGap };

struct PageCell {
    std::string text;
    std::optional<std::uint32_t> fill;  // RGB
    std::optional<std::uint32_t> font;  // RGB
    bool bold = false, italic = false;
    bool number = false;       // aligned right, as the host shows numbers
    bool conditional = false;  // the fill comes from a conditional format
    std::string formula;       // shown as the cell's tooltip
    Mark mark = Mark::kNone;
};

struct PageGrid {
    std::string caption;
    std::vector<std::string> column_labels;  // "A", "B" ...; "" for a gap
    std::vector<Mark> column_marks;
    std::vector<std::string> row_labels;  // "1", "2" ...; "" for a gap, "…" for rows left out
    std::vector<Mark> row_marks;
    std::vector<PageCell> cells;  // row by row, row_labels.size() x column_labels.size()
    PageCell& At(std::size_t row, std::size_t column) { return cells[row * column_labels.size() + column]; }
};

struct PageTab {
    std::string label;
    std::string summary;
    std::vector<PageGrid> grids;  // one, or two side by side
};

// Pixel metrics of the grids, fixed so that a screenshot can be read back (tests find a cell by them).
inline constexpr int kPageHeaderHeight = 56, kPageTabsHeight = 30, kPagePadding = 8, kPageSummaryHeight = 24;
inline constexpr int kPageCellWidth = 97, kPageCellHeight = 21, kPageRowLabelWidth = 45, kPageGridGap = 16;
inline constexpr int kPageCaptionHeight = 20;

void WritePage(std::ostream& out, const std::string& title, const std::string& counts,
               const std::vector<PageTab>& tabs);

std::string HtmlEscape(const std::string& text);

}  // namespace cli
