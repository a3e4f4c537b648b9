// Builds small workbook files in memory from hand-written parts, for tests that need markup other programs write.
#pragma once

#include <string>

#include "sim/io/zip_archive.h"

namespace io_test {

inline const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A one-sheet workbook whose sheet part is given (sheet_data is the inside of <worksheet>), with an optional
// shared string table (the inside of <sst>). whole_sheet_part, when given, replaces the sheet part entirely.
inline std::string MinimalWorkbook(const std::string& sheet_body, const std::string& shared_strings = "",
                                   const std::string& whole_sheet_part = "") {
    sim::io::ZipWriter zip;
    std::string types =
        R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
        R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)";
    if (!shared_strings.empty())
        types +=
            R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)";
    types += "</Types>";
    zip.Add("[Content_Types].xml", types);
    zip.Add(
        "_rels/.rels",
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)");
    zip.Add("xl/workbook.xml", std::string(R"(<?xml version="1.0"?><workbook xmlns=")") + kMain +
                                   R"(" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                                   R"(<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)");
    std::string rels =
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)";
    if (!shared_strings.empty())
        rels +=
            R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
    rels += "</Relationships>";
    zip.Add("xl/_rels/workbook.xml.rels", rels);
    zip.Add("xl/worksheets/sheet1.xml", !whole_sheet_part.empty()
                                            ? whole_sheet_part
                                            : std::string(R"(<?xml version="1.0"?><worksheet xmlns=")") + kMain +
                                                  R"(">)" + sheet_body + "</worksheet>");
    if (!shared_strings.empty())
        zip.Add("xl/sharedStrings.xml",
                std::string(R"(<?xml version="1.0"?><sst xmlns=")") + kMain + R"(">)" + shared_strings + "</sst>");
    return zip.WriteBuffer();
}

inline std::string FixturePath(const std::string& name) {
    return std::string(QUORLEX_SOURCE_DIR) + "/tests/fixtures/xlsx/" + name;
}

}  // namespace io_test
