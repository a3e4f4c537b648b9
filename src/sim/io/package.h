// The packaging layer of a workbook file: part names, content types and relationships.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sim/io/document.h"

namespace sim::io {

namespace rel {
inline constexpr const char* kOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr const char* kStrictOfficeDocument =
    "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument";
inline constexpr const char* kBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
}  // namespace rel

namespace content_type {
inline constexpr const char* kWorkbook = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
inline constexpr const char* kMacroWorkbook = "application/vnd.ms-excel.sheet.macroEnabled.main+xml";
inline constexpr const char* kTemplate =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml";
inline constexpr const char* kMacroTemplate = "application/vnd.ms-excel.template.macroEnabled.main+xml";
inline constexpr const char* kBinaryWorkbook = "application/vnd.ms-excel.sheet.binary.macroEnabled.main";
inline constexpr const char* kWorksheet = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
inline constexpr const char* kStyles = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";
inline constexpr const char* kSharedStrings =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";
inline constexpr const char* kComments = "application/vnd.openxmlformats-officedocument.spreadsheetml.comments+xml";
inline constexpr const char* kDrawing = "application/vnd.openxmlformats-officedocument.drawing+xml";
inline constexpr const char* kVml = "application/vnd.openxmlformats-officedocument.vmlDrawing";
inline constexpr const char* kRelationships = "application/vnd.openxmlformats-package.relationships+xml";
}  // namespace content_type

// The last segment of a relationship type ("worksheet", "styles", "comments" ...).
std::string_view RelationshipKind(std::string_view type);

// "/xl/workbook.xml" -> "/xl/_rels/workbook.xml.rels"; "/" (the package) -> "/_rels/.rels".
std::string RelationshipsPartOf(std::string_view part);
// Resolves a relationship target against the part it belongs to ("../media/a.png" from "/xl/drawings/d.xml").
std::string ResolvePartName(std::string_view source_part, std::string_view target);
// Zip entry name of a part name (the leading "/" dropped) and back.
inline std::string EntryOfPart(std::string_view part) {
    return std::string(part.size() && part[0] == '/' ? part.substr(1) : part);
}
inline std::string PartOfEntry(std::string_view entry) { return "/" + std::string(entry); }

class ContentTypes {
public:
    void Parse(const std::string& xml);
    // The content type of a part: its override, else the default of its extension, else "".
    std::string TypeOf(std::string_view part) const;

private:
    std::map<std::string, std::string> defaults_;   // lower-case extension -> type
    std::map<std::string, std::string> overrides_;  // lower-case part name -> type
};

// Relationships of a part; targets of internal ones are resolved to part names.
std::vector<Relationship> ParseRelationships(const std::string& xml, std::string_view source_part);
std::string WriteRelationships(const std::vector<Relationship>& relationships);

}  // namespace sim::io
