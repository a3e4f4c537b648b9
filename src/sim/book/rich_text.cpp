#include "sim/book/rich_text.h"

#include <algorithm>

#include "host/text.h"

namespace sim {

RichText PlainRichText(const std::string& text, const FontRecord& font) {
    RichText rich{text, {}};
    int32_t n = static_cast<int32_t>(host::text::Length(text));
    if (n > 0) rich.runs.push_back({0, n, font});
    return rich;
}

void ChangeRunFonts(RichText& rich, int32_t start, int32_t length, const std::function<void(FontRecord&)>& change) {
    int32_t end = start + length;
    std::vector<FontRun> out;
    for (const FontRun& run : rich.runs) {
        int32_t run_end = run.start + run.length;
        int32_t a = std::max(run.start, start), b = std::min(run_end, end);
        if (a >= b) {
            out.push_back(run);
            continue;
        }
        if (run.start < a) out.push_back({run.start, a - run.start, run.font});
        FontRun middle{a, b - a, run.font};
        change(middle.font);
        out.push_back(middle);
        if (b < run_end) out.push_back({b, run_end - b, run.font});
    }
    // Neighbours in the same font become one run again.
    rich.runs.clear();
    for (FontRun& run : out) {
        if (!rich.runs.empty() && rich.runs.back().font == run.font) {
            rich.runs.back().length += run.length;
        } else {
            rich.runs.push_back(std::move(run));
        }
    }
}

std::vector<FontRecord> RunFontsIn(const RichText& rich, int32_t start, int32_t length) {
    std::vector<FontRecord> out;
    for (const FontRun& run : rich.runs)
        if (run.start < start + length && start < run.start + run.length) out.push_back(run.font);
    return out;
}

}  // namespace sim
