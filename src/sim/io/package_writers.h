// Writers of the single parts of a workbook file; xlsx_writer.cpp puts them together.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sim/io/document.h"

namespace sim::io {

// The shared string table being built while sheets are written: each distinct text once.
class SharedStringTable {
public:
    int Add(const std::string& text);
    // A text with runs of its own fonts or phonetic runs; the item must outlive the table.
    int AddRich(const std::string& text, const RichString& rich);
    std::size_t References() const { return references_; }
    bool Empty() const { return entries_.empty(); }
    std::string Write() const;

private:
    struct Entry {
        std::string text;
        const RichString* rich = nullptr;
    };
    // A deque keeps each text in place, so the index can look texts up by view without a second copy.
    std::deque<Entry> entries_;
    std::unordered_map<std::string_view, int> plain_;
    std::size_t references_ = 0;
};

std::string WriteStyles(const StyleTable& styles);

class XmlWriter;
// <t> with xml:space="preserve" where blanks at the ends need it; runs as <r><rPr/><t/></r>.
void WriteTextElement(XmlWriter& w, const std::string& text);
void WriteRuns(XmlWriter& w, const std::vector<TextRun>& runs);

struct SheetPartLinksOut {
    std::string drawing_id;         // "" when the sheet has no drawing
    std::string legacy_drawing_id;  // "" when the sheet has no comments
};
std::string WriteSheetPart(const Worksheet& sheet, SharedStringTable& strings, const SheetPartLinksOut& links);
// The same markup handed to `put` a piece at a time, so that the part's whole text is never held.
void WriteSheetPart(const Worksheet& sheet, SharedStringTable& strings, const SheetPartLinksOut& links,
                    const std::function<void(std::string_view)>& put);

std::string WriteComments(const std::vector<Comment>& comments);
// The comment boxes, with the sheet's kept form controls.
std::string WriteCommentDrawing(const Worksheet& sheet, int sheet_number);
std::string WriteDrawing(const Worksheet& sheet);

// sheet_ids: relationship ids of Document::sheets in order; kept_sheet_ids those of Document::kept_sheets.
std::string WriteWorkbookPart(const Document& doc, const std::vector<std::string>& sheet_ids,
                              const std::vector<std::string>& kept_sheet_ids);

}  // namespace sim::io
