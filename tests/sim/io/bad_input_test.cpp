// Files that are missing, not workbooks, damaged or hostile are refused with a clear error, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    auto doc = sim::io::ReadWorkbookBytes(io_test::MinimalWorkbook(
        R"(<dimension ref="A1:XFD1048576"/><cols><col min="1" max="16384" width="3"/></cols>)"
        R"(<sheetData><row r="2"><c r="B2"><v>4</v></c></row></sheetData>)"));
    ASSERT_EQ(doc.sheets[0].cells.size(), 1u);
    EXPECT_EQ(doc.sheets[0].columns.size(), 1u);
}
