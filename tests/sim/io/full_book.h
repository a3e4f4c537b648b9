// A workbook document with one of everything the host keeps, for tests that write and read files.
#pragma once

#include "sim/io/document.h"

namespace io_test {

using namespace sim::io;

// A book with one of everything the host models, named in Japanese as users name things.
inline Document FullBook() {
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
        {1, 1, 1, host::Value("品名 "), -1, -1},    {1, 2, 0, host::Value(1.5), -1, -1},
        {1, 3, 0, host::Value(true), -1, -1},       {1, 4, 0, host::Value(host::ErrorValue::Div0), 0, -1},
        {2, 1, 2, host::Value(), -1, -1},           {2, 2, 0, host::Value("a\x01<&>\"b"), -1, -1},
        {2, 3, 0, host::Value("結果"), 1, -1},      {3, 1, 0, host::Value("赤い字"), -1, 0},
        {5, 16384, 0, host::Value(-1e-20), -1, -1},
    };
    s.formulas = {{"1/0", std::nullopt}, {"IF(A1=\"x\",\"結果\",zvk⇔1!A1)", std::nullopt}};
    Font red = Font::Unnamed();
    red.color = Color::Rgb(0xFFFF0000);
    s.rich_texts = {RichString{{{"赤い", red}, {"字", std::nullopt}}, ""}};
    s.columns = {{1, 1, 20.5, true, false, 0, false, 0, false, false},
                 {3, 5, 0, false, true, 0, false, 0, false, false}};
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

}  // namespace io_test
