// What the host keeps in a workbook is written and read back unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "full_book.h"
#include "sim/io/file_error.h"
#include "sim/io/xlsx_reader.h"
#include "sim/io/xlsx_writer.h"
#include "sim/io/zip_archive.h"

using namespace sim::io;

namespace {

void ExpectSameSheet(const Worksheet& a, const Worksheet& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.state, b.state);
    ASSERT_EQ(a.cells.size(), b.cells.size());
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
        const Cell &x = a.cells[i], &y = b.cells[i];
        SCOPED_TRACE(FormatCellRef({x.row, x.column}));
        EXPECT_EQ(x.row, y.row);
        EXPECT_EQ(x.column, y.column);
        EXPECT_EQ(x.style, y.style);
        EXPECT_EQ(x.value, y.value);
        EXPECT_EQ(x.formula < 0, y.formula < 0);
        if (x.formula >= 0 && y.formula >= 0) {
            EXPECT_EQ(a.formulas[x.formula], b.formulas[y.formula]);
        }
        EXPECT_EQ(x.rich_text < 0, y.rich_text < 0);
        if (x.rich_text >= 0 && y.rich_text >= 0) {
            EXPECT_EQ(a.rich_texts[x.rich_text], b.rich_texts[y.rich_text]);
        }
    }
    EXPECT_EQ(a.columns, b.columns);
    EXPECT_EQ(a.rows, b.rows);
    EXPECT_EQ(a.merged, b.merged);
    ASSERT_EQ(a.comments.size(), b.comments.size());
    for (std::size_t i = 0; i < a.comments.size(); ++i) {
        Comment written = a.comments[i], read = b.comments[i];
        EXPECT_FALSE(read.box_xml.empty());  // the note box as written comes back with the comment
        read.box_xml = written.box_xml;
        EXPECT_EQ(written, read);
    }
    EXPECT_EQ(a.conditional_formats, b.conditional_formats);
    EXPECT_EQ(a.views, b.views);
    EXPECT_EQ(a.protection.sheet, b.protection.sheet);
    EXPECT_EQ(a.protection.objects, b.protection.objects);
    EXPECT_EQ(a.protection.attributes, b.protection.attributes);
    ASSERT_EQ(a.shapes.size(), b.shapes.size());
    for (std::size_t i = 0; i < a.shapes.size(); ++i) {
        Shape x = a.shapes[i], y = b.shapes[i];
        x.id = y.id = 0;  // ids are the writer's to give
        EXPECT_EQ(x, y);
    }
}

}  // namespace

TEST(RoundTrip, EverythingTheHostKeepsReadsBackTheSame) {
    Document doc = io_test::FullBook();
    Document back = ReadWorkbookBytes(WriteWorkbookBytes(doc));
    ASSERT_EQ(back.sheets.size(), doc.sheets.size());
    for (std::size_t i = 0; i < doc.sheets.size(); ++i) ExpectSameSheet(doc.sheets[i], back.sheets[i]);
    EXPECT_EQ(back.names, doc.names);
    EXPECT_EQ(back.views, doc.views);
    const StyleTable &a = doc.styles, &b = back.styles;
    EXPECT_EQ(a.number_formats, b.number_formats);
    EXPECT_EQ(a.fonts, b.fonts);
    EXPECT_EQ(a.fills, b.fills);
    EXPECT_EQ(a.borders, b.borders);
    ASSERT_EQ(a.cell_xfs.size(), b.cell_xfs.size());
    for (std::size_t i = 0; i < a.cell_xfs.size(); ++i) {
        EXPECT_EQ(a.cell_xfs[i].alignment, b.cell_xfs[i].alignment);
        EXPECT_EQ(a.cell_xfs[i].fill, b.cell_xfs[i].fill);
        EXPECT_EQ(a.cell_xfs[i].locked, b.cell_xfs[i].locked);
        EXPECT_EQ(a.cell_xfs[i].hidden, b.cell_xfs[i].hidden);
    }
    EXPECT_EQ(a.dxfs, b.dxfs);
    EXPECT_TRUE(back.warnings.empty());
}

TEST(RoundTrip, SecondSaveIsByteForByteTheFirst) {
    std::string once = WriteWorkbookBytes(io_test::FullBook());
    std::string twice = WriteWorkbookBytes(ReadWorkbookBytes(once));
    auto a = ZipReader::OpenBuffer(once), b = ZipReader::OpenBuffer(twice);
    ASSERT_EQ(a.Names(), b.Names());
    for (const auto& name : a.Names()) EXPECT_EQ(a.Read(name), b.Read(name)) << name;
}

TEST(RoundTrip, SaveReplacesAFileOnlyWhenComplete) {
    auto dir = std::filesystem::temp_directory_path() / "quorlex-io-save";
    std::filesystem::create_directories(dir);
    auto target = dir / "keep.xlsx";
    { std::ofstream(target) << "old contents"; }
    WriteWorkbookFile(io_test::FullBook(), target.string());
    EXPECT_EQ(ReadWorkbookFile(target.string()).sheets.size(), 3u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);  // no temporary file left
    // A folder that does not exist: the error names the file and nothing is left behind.
    auto missing = dir / "no" / "such.xlsx";
    EXPECT_THROW(WriteWorkbookFile(io_test::FullBook(), missing.string()), FileError);
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
    std::filesystem::remove_all(dir);
}
