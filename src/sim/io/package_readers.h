// Readers of the single parts of a workbook file; xlsx_reader.cpp puts them together.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sim/io/document.h"
#include "sim/io/xml_reader.h"

namespace sim::io {

struct SharedString {
    std::string text;
    RichString rich;  // empty for plain text
};

// A part read a piece at a time: `open` starts it from its first byte (again, when asked twice).
struct PartPieces {
    std::uint64_t size = 0;  // as the archive gives it
    std::function<XmlPieces()> open;
};

StyleTable ReadStyles(const std::string& xml, const std::string& part_name);
std::vector<SharedString> ReadSharedStrings(const PartPieces& xml, const std::string& part_name);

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

// Reads the runs and phonetic runs of a string item (<si>, <is>) from inside it; the handlers of the shared
// strings and of inline strings pass each element within the item on.
class RichStringReader {
public:
    explicit RichStringReader(XmlParser& parser) : parser_(parser) {}
    void Begin();
    void Start(std::string_view element, const XmlAttributes& attributes);
    void End(std::string_view element, std::string_view text);
    // The item's text and what it carries; runs without a font of their own are left out.
    SharedString Finish();

private:
    XmlParser& parser_;
    SharedString item_;
    bool in_run_ = false;
    int phonetic_depth_ = 0;  // inside <rPh>
    std::size_t phonetic_start_ = 0;
};

class SheetSink;

// Fills a worksheet from its part. Relationship ids of the sheet's drawing and comment drawing are returned.
// With a sink, the cells go to it as they are read instead of into the worksheet (see sheet_sink.h).
struct SheetPartLinks {
    std::string drawing_id;
    std::string legacy_drawing_id;
};
SheetPartLinks ReadSheetPart(const PartPieces& xml, const std::string& part_name,
                             const std::vector<SharedString>& strings, bool date1904, Worksheet& sheet,
                             std::vector<std::string>& warnings, SheetSink* sink = nullptr);

// Comments of a sheet from the comments part; the comment drawing (VML) adds visibility and box positions.
std::vector<Comment> ReadComments(const std::string& xml, const std::string& part_name);
// Shapes other than comment boxes (form controls) are kept verbatim in the sheet.
void ApplyCommentDrawing(const std::string& vml, Worksheet& sheet);

// Shapes of a drawing part; anchors that are not simple shapes are kept verbatim in sheet.kept_anchors.
void ReadDrawing(const std::string& xml, const std::string& part_name, Worksheet& sheet);

}  // namespace sim::io
