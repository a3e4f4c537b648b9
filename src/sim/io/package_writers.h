// Writers of the single parts of a workbook file; xlsx_writer.cpp puts them together.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sim/io/document.h"

namespace sim::io {

// The shared string table being built while sheets are written: each distinct text once.
class SharedStringTable {
public:
    SharedStringTable() = default;
    SharedStringTable(const SharedStringTable&) = delete;
    SharedStringTable& operator=(const SharedStringTable&) = delete;

    int Add(std::string_view text);
    // A text with runs of its own fonts or phonetic runs; the item must outlive the table.
    int AddRich(std::string_view text, const RichString& rich);
    std::size_t References() const { return references_; }
    bool Empty() const { return entries_.empty(); }
    std::string Write() const;

private:
    struct Entry {
        std::string_view text;  // in blocks_
        const RichString* rich = nullptr;
    };
    // A slot of the index of plain texts: the low half of the text's hash and its entry + 1 (0: empty).
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t entry = 0;
    };
    std::string_view Keep(std::string_view text);
    void Grow();

    std::vector<Entry> entries_;
    // The texts, copied into blocks that never move, so that entries and index can point into them.
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* free_ = nullptr;
    std::size_t left_ = 0;
    std::size_t kept_ = 0;  // characters of all texts
    // Open addressing with linear probing, at most half full; a power of two in size.
    std::vector<Slot> slots_;
    std::size_t plain_ = 0;
    std::size_t references_ = 0;
};

std::string WriteStyles(const StyleTable& styles);

class XmlWriter;
// <t> with xml:space="preserve" where blanks at the ends need it; runs as <r><rPr/><t/></r>.
void WriteTextElement(XmlWriter& w, std::string_view text);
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
