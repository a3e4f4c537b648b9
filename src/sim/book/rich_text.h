// Fonts on parts of a cell's text (Characters(start, length).Font): runs counted in UTF-16 units, as the host
// counts characters. A sheet keeps them beside its cells, keyed by position, with the text they were made for;
// once the cell holds another text the runs are stale and the whole cell shows its own font again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/book/format_records.h"

namespace sim {

struct FontRun {
    int32_t start = 0;   // 0-based UTF-16 unit
    int32_t length = 0;  // in UTF-16 units
    FontRecord font;
    bool operator==(const FontRun&) const = default;
};

struct RichText {
    std::string text;           // the cell text the runs were made for
    std::vector<FontRun> runs;  // in order, together covering the whole text
    // Reading aids of the text (phonetic runs and their settings) as the workbook file gave them; they belong to
    // this text and go when the cell holds another.
    std::string phonetic;

    bool operator==(const RichText&) const = default;
};

// One run over the whole text in the given font.
RichText PlainRichText(const std::string& text, const FontRecord& font);
// Changes the font of `length` units from `start` (0-based), splitting and joining runs as needed.
void ChangeRunFonts(RichText& rich, int32_t start, int32_t length, const std::function<void(FontRecord&)>& change);
// The fonts of the runs that overlap `length` units from `start`.
std::vector<FontRecord> RunFontsIn(const RichText& rich, int32_t start, int32_t length);

}  // namespace sim
