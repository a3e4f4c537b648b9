// Readers of the single parts of a workbook file; xlsx_reader.cpp puts them together.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sim/io/document.h"

namespace sim::io {

struct SharedString {
    std::string text;
    std::vector<TextRun> runs;  // empty for plain text
};

StyleTable ReadStyles(const std::string& xml, const std::string& part_name);
std::vector<SharedString> ReadSharedStrings(const std::string& xml, const std::string& part_name);

// What the workbook part lists: sheets with their relationship ids, names, windows, settings.
struct WorkbookListing {
    struct SheetEntry {
        std::string name;
        std::string state = "visible";
        std::string relationship_id;
    };
    std::vector<SheetEntry> sheets;
    std::vector<DefinedName> names;
    std::vector<BookView> views;
    bool date1904 = false;
    std::string workbook_pr_attributes;
    std::string calc_pr_xml;
    std::vector<KeptElement> kept;
    std::string namespaces;
};
WorkbookListing ReadWorkbookPart(const std::string& xml, const std::string& part_name);

// Fills a worksheet from its part. Relationship ids of the sheet's drawing and comment drawing are returned.
struct SheetPartLinks {
    std::string drawing_id;
    std::string legacy_drawing_id;
};
SheetPartLinks ReadSheetPart(const std::string& xml, const std::string& part_name,
                             const std::vector<SharedString>& strings, bool date1904, Worksheet& sheet,
                             std::vector<std::string>& warnings);

// Comments of a sheet from the comments part; the comment drawing (VML) adds visibility and box positions.
std::vector<Comment> ReadComments(const std::string& xml, const std::string& part_name);
// Returns false when the drawing holds shapes other than comment boxes (form controls), which are not kept.
bool ApplyCommentDrawing(const std::string& vml, std::vector<Comment>& comments);

// Shapes of a drawing part; anchors that are not simple shapes are kept verbatim in sheet.kept_anchors.
void ReadDrawing(const std::string& xml, const std::string& part_name, Worksheet& sheet);

}  // namespace sim::io
