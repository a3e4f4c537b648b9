#include "sim/book/replace.h"

#include "host/constants.h"
#include "host/text.h"
#include "sim/book/book_data.h"
#include "sim/book/cell_contents.h"

namespace sim {

std::string ReplaceAll(const std::string& text, const std::string& what, const std::string& replacement,
                       bool match_case) {
    if (what.empty()) return text;
    std::u16string hay = host::text::ToUtf16(match_case ? text : host::text::ToUpper(text));
    std::u16string needle = host::text::ToUtf16(match_case ? what : host::text::ToUpper(what));
    std::u16string original = host::text::ToUtf16(text);
    std::u16string with = host::text::ToUtf16(replacement);
    std::u16string out;
    size_t done = 0;
    for (size_t at = hay.find(needle); at != std::u16string::npos; at = hay.find(needle, done)) {
        out.append(original, done, at - done);
        out += with;
        done = at + needle.size();
    }
    out.append(original, done, std::u16string::npos);
    return host::text::FromUtf16(out);
}

void ReplaceInCells(Services& services, SheetData& sheet, const std::vector<Area>& areas, const std::string& what,
                    const std::string& replacement, const host::ReplaceOptions& options) {
    if (what.empty()) return;
    struct Change {
        int32_t row, column;
        std::string text;
        bool text_format;
        bool text_prefix;
    };
    std::vector<Change> changes;
    for (const Area& a : areas)
        sheet.cells.ForEach(a, [&](int32_t row, const Cell& c) {
            if (!c.HasContents()) return;
            // The prefix apostrophe of a text is a mark, not content: Replace neither sees nor removes it.
            std::string text = c.text_prefix ? c.value.ToDisplayText() : ReadFormula(services, sheet, row, c.column);
            std::string replaced;
            if (options.look_at == host::xlWhole) {
                bool same = options.match_case ? text == what : host::text::EqualsIgnoreCase(text, what);
                replaced = same ? replacement : text;
            } else {
                replaced = ReplaceAll(text, what, replacement, options.match_case);
            }
            if (replaced != text)
                changes.push_back(
                    {row, c.column, replaced, sheet.book->styles.Get(c.style).number_format == "@", c.text_prefix});
        });
    for (const Change& ch : changes) {
        // A cell formatted as text keeps what is typed into it as text.
        CellEntry entry = ReadFormulaEntry(ch.text);
        if (ch.text_prefix)
            entry = CellEntry{ch.text, std::nullopt, true};
        else if (ch.text_format && !entry.text_prefix)
            entry = CellEntry{ch.text, std::nullopt, false};
        WriteCell(services, sheet, ch.row, ch.column, entry);
    }
}

}  // namespace sim
