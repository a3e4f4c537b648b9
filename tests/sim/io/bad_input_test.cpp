// Files that are missing, not workbooks, damaged or hostile are refused with a clear error, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "minimal_package.h"
#include "sim/io/file_error.h"
#include "sim/io/xlsx_reader.h"
#include "sim/io/zip_archive.h"

using sim::io::FileError;
using sim::io::FileErrorKind;

namespace {

FileErrorKind KindOfReading(const std::string& bytes, const sim::io::ZipLimits& limits = {}) {
    try {
        sim::io::ReadWorkbookBytes(bytes, "t.xlsx", limits);
    } catch (const FileError& e) {
        EXPECT_FALSE(std::string(e.what()).empty());
        return e.Kind();
    }
    ADD_FAILURE() << "the bytes were read as a workbook";
    return FileErrorKind::WriteFailed;
}

std::string ZipOf(std::initializer_list<std::pair<std::string, std::string>> entries) {
    sim::io::ZipWriter zip;
    for (const auto& [name, bytes] : entries) zip.Add(name, bytes);
    return zip.WriteBuffer();
}

}  // namespace

TEST(BadInput, MissingFileAndFolderAreNotFound) {
    auto dir = std::filesystem::temp_directory_path();
    for (const std::string& path : {(dir / "no-such-book.xlsx").string(), dir.string()}) {
        try {
            sim::io::ReadWorkbookFile(path);
            FAIL() << path;
        } catch (const FileError& e) {
            EXPECT_EQ(e.Kind(), FileErrorKind::NotFound);
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
        }
    }
}

TEST(BadInput, KindsOfFileThatAreNotWorkbooks) {
    struct Case {
        const char* what;
        std::string bytes;
        FileErrorKind kind;
    };
    std::string ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    std::string encrypted = ole + std::string(500, '\0');
    for (char c : std::string("EncryptedPackage")) encrypted += std::string{c, '\0'};
    Case cases[] = {
        {"empty", "", FileErrorKind::NotWorkbook},
        {"text", "name,value\n1,2\n", FileErrorKind::NotWorkbook},
        {"legacy compound file", ole + std::string(600, '\0'), FileErrorKind::Unsupported},
        {"encrypted workbook", encrypted, FileErrorKind::Unsupported},
        {"xml spreadsheet 2003",
         "<?xml version=\"1.0\"?><Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"/>",
         FileErrorKind::Unsupported},
        {"zip without a workbook", ZipOf({{"readme.txt", "hello"}}), FileErrorKind::NotWorkbook},
        {"opendocument", ZipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}}),
         FileErrorKind::NotWorkbook},
        {"truncated archive", io_test::MinimalWorkbook("<sheetData/>").substr(0, 200), FileErrorKind::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KindOfReading(c.bytes), c.kind);
    }
}

TEST(BadInput, LegacyBinaryWorkbookIsRefusedWithAdvice) {
    try {
        sim::io::ReadWorkbookFile(io_test::FixturePath("legacy.xls"));
        FAIL();
    } catch (const FileError& e) {
        EXPECT_EQ(e.Kind(), FileErrorKind::Unsupported);
        EXPECT_NE(std::string(e.what()).find(".xlsx"), std::string::npos) << e.what();
    }
}

TEST(BadInput, ArchiveThatExpandsFarBeyondItsSizeIsRefused) {
    std::string bomb = ZipOf({{"[Content_Types].xml", std::string(20u << 20, ' ')}});
    ASSERT_LT(bomb.size(), 200000u);
    sim::io::ZipLimits limits;
    limits.floor_bytes = 1u << 20;
    EXPECT_EQ(KindOfReading(bomb, limits), FileErrorKind::TooLarge);
}

// Rows of formatted blank cells compress about a thousand times; read, each costs far more memory than its
// markup, so a half-megabyte file would take gigabytes. The default limits refuse it before any part is read.
TEST(BadInput, SheetThatExpandsFarBeyondTheFileIsRefusedBeforeReading) {
    std::string row = "<row>";
    for (int c = 0; c < 16000; ++c) row += R"(<c s="1"/>)";
    row += "</row>";
    std::string rows;
    while (rows.size() < (24u << 20)) rows += row;
    std::string book = io_test::MinimalWorkbook("<sheetData>" + rows + "</sheetData>");
    ASSERT_LT(book.size(), 200000u);
    try {
        sim::io::ReadWorkbookBytes(book, "t.xlsx");
        FAIL() << "read";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Kind(), FileErrorKind::TooLarge);
        EXPECT_NE(std::string(e.what()).find("zip bomb"), std::string::npos) << e.what();
    }
}

namespace {

// A workbook whose sheets carry the given names, all drawn from one sheet part.
std::string BookWithSheets(const std::vector<std::string>& names) {
    sim::io::ZipWriter zip;
    zip.Add(
        "[Content_Types].xml",
        R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
        R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
        "</Types>");
    zip.Add(
        "_rels/.rels",
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)");
    std::string sheets;
    for (std::size_t i = 0; i < names.size(); ++i)
        sheets += "<sheet name=\"" + names[i] + "\" sheetId=\"" + std::to_string(i + 1) + "\" r:id=\"rId1\"/>";
    zip.Add("xl/workbook.xml", std::string(R"(<?xml version="1.0"?><workbook xmlns=")") + io_test::kMain +
                                   R"(" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                                   "<sheets>" +
                                   sheets + "</sheets></workbook>");
    zip.Add(
        "xl/_rels/workbook.xml.rels",
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)");
    zip.Add("xl/worksheets/sheet1.xml", std::string(R"(<?xml version="1.0"?><worksheet xmlns=")") + io_test::kMain +
                                            R"("><sheetData/></worksheet>)");
    return zip.WriteBuffer();
}

}  // namespace

// The host does not open a book whose sheet names it would not let a user give, and says which name.
TEST(BadInput, SheetNamesTheHostForbidsAreRefusedByName) {
    struct Case {
        std::vector<std::string> names;
        std::string named;  // the name the message must quote
    };
    Case cases[] = {
        {{""}, ""},
        {{"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二"},
         "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二"},
        {{"Sheet1", "'abc"}, "'abc"},
        {{"abc'"}, "abc'"},
        {{"a/b"}, "a/b"},
        {{"a\\b"}, "a\\b"},
        {{"売上:1"}, "売上:1"},
        {{"[1]"}, "[1]"},
        {{"a?"}, "a?"},
        {{"*"}, "*"},
        {{"Sales", "SALES"}, "SALES"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        try {
            sim::io::ReadWorkbookBytes(BookWithSheets(c.names), "t.xlsx");
            ADD_FAILURE() << "opened";
        } catch (const FileError& e) {
            EXPECT_EQ(e.Kind(), FileErrorKind::Damaged);
            EXPECT_NE(std::string(e.what()).find("sheet name '" + c.named + "'"), std::string::npos) << e.what();
        }
    }
    // Names the host allows: apostrophes and blanks inside, full-width punctuation, 31 characters, "History".
    auto doc = sim::io::ReadWorkbookBytes(
        BookWithSheets({"O'Brien's sheet", "「売上」（４月）",
                        "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一", "History"}));
    EXPECT_EQ(doc.sheets.size(), 4u);
}

TEST(BadInput, SheetMarkupThatLiesIsDamaged) {
    struct Case {
        const char* what;
        std::string sheet;
        std::string strings = "";
        std::string whole_part = "";
    };
    Case cases[] = {
        {"row beyond the last", R"(<sheetData><row r="1048577"><c r="A1048577"><v>1</v></c></row></sheetData>)"},
        {"column beyond the last", R"(<sheetData><row r="1"><c r="XFE1"><v>1</v></c></row></sheetData>)"},
        {"string index beyond the table", R"(<sheetData><row r="1"><c r="A1" t="s"><v>7</v></c></row></sheetData>)",
         R"(<si><t>only</t></si>)"},
        {"number that is not one", R"(<sheetData><row r="1"><c r="A1"><v>1,5</v></c></row></sheetData>)"},
        {"row number with a fraction", R"(<sheetData><row r="1.5"><c><v>1</v></c></row></sheetData>)"},
        {"row number beyond any whole number", R"(<sheetData><row r="1e30"><c><v>1</v></c></row></sheetData>)"},
        {"row number that is no number", R"(<sheetData><row r="nan"><c><v>1</v></c></row></sheetData>)"},
        {"not well-formed", R"(<sheetData><row r="1"><c r="A1"><v>1</v></row></sheetData>)"},
        {"entity expansion", "", "",
         R"(<?xml version="1.0"?><!DOCTYPE w [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;">]>)"
         R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
         R"(<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>&b;</t></is></c></row></sheetData></worksheet>)"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KindOfReading(io_test::MinimalWorkbook(c.sheet, c.strings, c.whole_part)), FileErrorKind::Damaged);
    }
}

TEST(BadInput, DimensionThatClaimsTheWholeSheetCostsNothing) {
    auto doc = sim::io::ReadWorkbookBytes(
        io_test::MinimalWorkbook(R"(<dimension ref="A1:XFD1048576"/><cols><col min="1" max="16384" width="3"/></cols>)"
                                 R"(<sheetData><row r="2"><c r="B2"><v>4</v></c></row></sheetData>)"));
    ASSERT_EQ(doc.sheets[0].cells.size(), 1u);
    EXPECT_EQ(doc.sheets[0].columns.size(), 1u);
}
