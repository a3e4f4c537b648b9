// What the host keeps in a workbook is written and read back unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sim/io/file_error.h"
#include "sim/io/xlsx_reader.h"
#include "sim/io/xlsx_writer.h"
#include "sim/io/zip_archive.h"

using namespace sim::io;

namespace {

// A book with one of everything the host models, named in Japanese as users name things.
Document FullBook() {
    Document doc;
    StyleTable& st = doc.styles;
    st.number_formats[164] = "#,##0.00;[Red]-#,##0.00";
    Font bold;
    bold.name = "ＭＳ ゴシック";
    bold.size = 12;
    bold.bold = true;
    bold.italic = true;
    bold.underline = "double";
    bold.color = Color::Indexed(10);
    st.fonts.push_back(bold);
    Fill solid = Fill::Pattern("solid");
    solid.fg = Color::Indexed(13);  // ColorIndex 6
    st.fills.push_back(solid);
    Fill gray = Fill::Pattern("mediumGray");  // xlGray50 with a red pattern over white
    gray.fg = Color::Rgb(0xFFFF0000);
    gray.bg = Color::Indexed(9);
    st.fills.push_back(gray);
    Border box;
    box.left = {"thin", Color::Indexed(64)};
    box.bottom = {"double", Color::Rgb(0xFF00FF00)};
    box.diagonal = {"dashed", std::nullopt};
    box.diagonal_up = true;
    st.borders.push_back(box);
    CellFormat f;
    f.num_fmt_id = 164;
    f.font = 1;
    f.fill = 2;
    f.border = 1;
    f.alignment = {"center", "top", true, 90, 2, true, 0};
    f.locked = false;
    f.hidden = true;
    st.cell_xfs.push_back(f);
    CellFormat g;
    g.fill = 3;
    g.alignment.rotation = 255;
    st.cell_xfs.push_back(g);
    DifferentialFormat dxf;
    dxf.fill = Fill::Pattern("solid");
    dxf.fill->bg = Color::Indexed(13);
    dxf.font = Font::Unnamed();
    dxf.font->color = Color::Indexed(10);
    dxf.font_set = {"color"};
    st.dxfs.push_back(dxf);

    Worksheet s;
    s.name = "売上⇔V(内_";
    s.cells = {
        {1, 1, 1, host::Value("品名 "), -1, -1},
        {1, 2, 0, host::Value(1.5), -1, -1},
        {1, 3, 0, host::Value(true), -1, -1},
        {1, 4, 0, host::Value(host::ErrorValue::Div0), 0, -1},
        {2, 1, 2, host::Value(), -1, -1},
        {2, 2, 0, host::Value("a\x01<&>\"b"), -1, -1},
        {2, 3, 0, host::Value("結果"), 1, -1},
        {3, 1, 0, host::Value("赤い字"), -1, 0},
        {5, 16384, 0, host::Value(-1e-20), -1, -1},
    };
    s.formulas = {{"1/0", std::nullopt}, {"IF(A1=\"x\",\"結果\",zvk⇔1!A1)", std::nullopt}};
    Font red = Font::Unnamed();
    red.color = Color::Rgb(0xFFFF0000);
    s.rich_texts = {{{"赤い", red}, {"字", std::nullopt}}};
    s.columns = {{1, 1, 20.5, true, false, 0, false, 0, false, false}, {3, 5, 0, false, true, 0, false, 0, false, false}};
    s.rows = {{2, 30, true, false, 0, false, 0, false}, {4, 0, false, true, 0, false, 0, false}};
    s.merged = {{{7, 1}, {8, 3}}};
    Comment note;
    note.row = 1;
    note.column = 2;
    note.author = "検査";
    note.text = "確認済み";
    note.visible = true;
    note.anchor = {2, 15, 0, 10, 4, 15, 4, 4};
    s.comments = {note};
    ConditionalFormat cf;
    cf.ranges = {{{1, 1}, {10, 4}}, {{12, 1}, {12, 1}}};
    ConditionalRule expr;
    expr.type = "expression";
    expr.formulas = {"A1<>zvk⇔1!A1"};
    expr.dxf = 0;
    expr.priority = 2;
    ConditionalRule between;
    between.type = "cellIs";
    between.op = "between";
    between.formulas = {"1", "\"<x>\""};
    between.dxf = 0;
    between.priority = 1;
    between.stop_if_true = true;
    cf.rules = {expr, between};
    s.conditional_formats = {cf};
    SheetView v;
    v.tab_selected = true;
    v.zoom = 85;
    v.top_left = CellRef{3, 2};
    v.pane = Pane{1, 2, CellRef{3, 2}, "bottomRight", "frozen"};
    v.selections = {{"bottomRight", CellRef{4, 3}, {{{4, 3}, {5, 4}}, {{9, 9}, {9, 9}}}}};
    SheetView second;
    second.workbook_view = 1;
    second.zoom = 150;
    second.pane = Pane{2400, 1800, CellRef{10, 5}, "bottomLeft", "split"};
    s.views = {v, second};
    s.protection.sheet = true;
    s.protection.objects = true;
    s.protection.attributes = {{"password", "CC1A"}};
    Shape mark;
    mark.name = "quorlex_shape";
    mark.edit_as = "twoCell";
    mark.from = {1, 0, 2, 0};
    mark.to = {2, 0, 3, 0};
    mark.x = 609600;
    mark.y = 381000;
    mark.cx = 609600;
    mark.cy = 190500;
    mark.fill_visible = false;
    mark.line_color = Color::Rgb(0xFFFF0000);  // drawings know no palette: the host's scheme colours go as RGB
    mark.line_width = 25400;
    mark.print = false;
    mark.shadow = true;
    s.shapes = {mark};
    doc.sheets.push_back(s);

    Worksheet hidden;
    hidden.name = "Sheet2";
    hidden.state = "hidden";
    hidden.cells = {{1, 1, 0, host::Value(3.0), -1, -1}};
    doc.sheets.push_back(hidden);
    Worksheet very;
    very.name = "秘密";
    very.state = "veryHidden";
    doc.sheets.push_back(very);

    doc.names = {{"zvk⇔1", "'売上⇔V(内_'!$1:$1048576", std::nullopt, false, ""},
                 {"local", "Sheet2!$A$1", 1, true, "memo"}};
    BookView w1;
    w1.active_tab = 0;
    w1.width = 16000;
    w1.height = 9000;
    BookView w2;
    w2.x = 200;
    doc.views = {w1, w2};
    return doc;
}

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
    EXPECT_EQ(a.comments, b.comments);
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
    Document doc = FullBook();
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
    std::string once = WriteWorkbookBytes(FullBook());
    std::string twice = WriteWorkbookBytes(ReadWorkbookBytes(once));
    auto a = ZipReader::OpenBuffer(once), b = ZipReader::OpenBuffer(twice);
    ASSERT_EQ(a.Names(), b.Names());
    for (const auto& name : a.Names()) EXPECT_EQ(a.Read(name), b.Read(name)) << name;
}

TEST(RoundTrip, SaveReplacesAFileOnlyWhenComplete) {
    auto dir = std::filesystem::temp_directory_path() / "quorlex-io-save";
    std::filesystem::create_directories(dir);
    auto target = dir / "keep.xlsx";
    {
        std::ofstream(target) << "old contents";
    }
    WriteWorkbookFile(FullBook(), target.string());
    EXPECT_EQ(ReadWorkbookFile(target.string()).sheets.size(), 3u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);  // no temporary file left
    // A folder that does not exist: the error names the file and nothing is left behind.
    auto missing = dir / "no" / "such.xlsx";
    EXPECT_THROW(WriteWorkbookFile(FullBook(), missing.string()), FileError);
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
    std::filesystem::remove_all(dir);
}
