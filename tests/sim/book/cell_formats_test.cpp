// Cell formats as the add-in sets them: report headers, fills of marked cells, three-row shading, borders,
// number formats of a Japanese-locale host, and parts of a text in another colour.
#include "support/sim_fixture.h"

namespace {

using test::SimTest;

TEST_F(SimTest, ReportHeaderFormatsReadBackAndMixedCellsGiveNull) {
    auto sheet = AddBook({"差異レポート"})->Sheets()->Item(1);
    sheet->Range("A1")->SetFormula("'■Excel コルマナ V4.0 差異レポート  ≪値≫only");
    auto head = sheet->Range("A1:C1");
    auto font = head->Font();
    font->SetName("ＭＳ Ｐゴシック");
    font->SetFontStyle("太字");
    font->SetSize(12);
    font->SetColorIndex(2);
    head->Interior()->SetColorIndex(48);
    head->Interior()->SetPattern(host::xlSolid);
    head->Interior()->SetPatternColorIndex(host::xlColorIndexAutomatic);

    EXPECT_EQ(head->Font()->Bold(), host::Value(true));
    EXPECT_EQ(head->Font()->FontStyle(), host::Value("太字"));
    EXPECT_EQ(head->Font()->Size(), host::Value(12.0));
    EXPECT_EQ(head->Font()->ColorIndex(), host::Value(2L));
    EXPECT_EQ(head->Interior()->ColorIndex(), host::Value(48L));
    EXPECT_EQ(head->Interior()->Color(), host::Value(0x969696L));
    EXPECT_EQ(head->Interior()->PatternColorIndex(), host::Value(static_cast<long>(host::xlColorIndexAutomatic)));
    // Cells that differ answer Null; untouched cells show the defaults.
    EXPECT_EQ(sheet->Range("C1:D1")->Interior()->ColorIndex(), host::Value());
    EXPECT_EQ(sheet->Range("C1:D1")->Font()->Bold(), host::Value());
    EXPECT_EQ(sheet->Range("D1")->Interior()->ColorIndex(), host::Value(static_cast<long>(host::xlColorIndexNone)));
    EXPECT_EQ(sheet->Range("D1")->Font()->Name(), host::Value("ＭＳ Ｐゴシック"));
    EXPECT_EQ(sheet->Range("D1")->Font()->Size(), host::Value(11.0));
    // Formatting made the cells part of the used range; their value stayed.
    EXPECT_EQ(sheet->UsedRange()->Address(), "$A$1:$C$1");
    EXPECT_EQ(sheet->Range("A1")->Value(), host::Value("■Excel コルマナ V4.0 差異レポート  ≪値≫only"));
}

TEST_F(SimTest, CharactersColourPartOfATextCountedInUtf16Units) {
    auto sheet = AddBook()->Sheets()->Item(1);
    auto a1 = sheet->Range("A1");
    a1->SetValue("■差異レポート  ≪値≫only");
    a1->Characters(10, 7)->Font()->SetColorIndex(35);
    EXPECT_EQ(a1->Characters(10, 7)->Text(), "≪値≫only");
    EXPECT_EQ(a1->Characters(10, 7)->Font()->ColorIndex(), host::Value(35L));
    EXPECT_EQ(a1->Characters(1, 9)->Font()->ColorIndex(), host::Value(static_cast<long>(host::xlColorIndexAutomatic)));
    EXPECT_EQ(a1->Characters(9, 2)->Font()->ColorIndex(), host::Value());  // spans both runs
    EXPECT_EQ(a1->Font()->ColorIndex(), host::Value());                    // the cell mixes colours
    // Setting the whole cell's colour reaches every run; a new text drops the runs.
    a1->Font()->SetBold(true);
    EXPECT_EQ(a1->Characters(10, 7)->Font()->Bold(), host::Value(true));
    a1->SetValue("新しい文字");
    EXPECT_EQ(a1->Font()->ColorIndex(), host::Value(static_cast<long>(host::xlColorIndexAutomatic)));
}

TEST_F(SimTest, ColoursByRgbMapToTheNearestPaletteEntry) {
    auto sheet = AddBook()->Sheets()->Item(1);
    struct Case {
        long rgb;
        long index;
    };
    const Case cases[] = {{0x00FFFF, 6}, {255, 3}, {0xFEFEFE, 2}, {0x99CCFF, 40}, {0x010101, 1}};
    for (const Case& c : cases) {
        sheet->Range("B2")->Interior()->SetColor(c.rgb);
        EXPECT_EQ(sheet->Range("B2")->Interior()->ColorIndex(), host::Value(c.index)) << std::hex << c.rgb;
        EXPECT_EQ(sheet->Range("B2")->Interior()->Color(), host::Value(c.rgb));
    }
    // Before version 12 the host keeps only palette colours.
    host.services().settings.version = "11.0";
    sheet->Range("B2")->Font()->SetColor(0xFEFEFE);
    EXPECT_EQ(sheet->Range("B2")->Font()->Color(), host::Value(0xFFFFFFL));
    EXPECT_HOST_ERROR(sheet->Range("B2")->Interior()->SetColorIndex(57), 1004);
}

TEST_F(SimTest, ThreeRowShadingAndNoFill) {
    auto sheet = AddBook()->Sheets()->Item(1);
    auto diff = sheet->Range("A3:C3,A6:C6");
    diff->Interior()->SetColorIndex(15);
    diff->Interior()->SetPatternColorIndex(2);
    diff->Interior()->SetPattern(host::xlPatternGray50);
    EXPECT_EQ(diff->Interior()->ColorIndex(), host::Value(15L));
    EXPECT_EQ(diff->Interior()->Pattern(), host::Value(static_cast<long>(host::xlGray50)));
    EXPECT_EQ(diff->Interior()->PatternColorIndex(), host::Value(2L));
    diff->Interior()->SetColorIndex(host::xlNone);
    EXPECT_EQ(diff->Interior()->Pattern(), host::Value(static_cast<long>(host::xlNone)));
    EXPECT_EQ(sheet->UsedRange()->Address(), "$A$1");  // no format left, no cell left
}

TEST_F(SimTest, BordersEdgesInsideLinesAndTheCollection) {
    auto sheet = AddBook()->Sheets()->Item(1);
    auto block = sheet->Range("A4:C6");
    block->Borders()->SetLineStyle(host::xlContinuous);
    block->Borders()->SetWeight(host::xlThin);
    block->Borders()->SetColorIndex(host::xlColorIndexAutomatic);
    auto head = sheet->Range("A4:C4");
    for (long edge : {host::xlEdgeLeft, host::xlEdgeTop, host::xlEdgeBottom, host::xlEdgeRight}) {
        head->Borders()->Item(edge)->SetLineStyle(host::xlContinuous);
        head->Borders()->Item(edge)->SetWeight(host::xlMedium);
    }
    head->Borders()->Item(host::xlInsideVertical)->SetWeight(host::xlThin);

    EXPECT_EQ(head->Borders()->Item(host::xlEdgeTop)->Weight(), host::Value(static_cast<long>(host::xlMedium)));
    EXPECT_EQ(head->Borders()->Item(host::xlInsideVertical)->Weight(), host::Value(static_cast<long>(host::xlThin)));
    EXPECT_EQ(block->Borders()->Item(host::xlInsideHorizontal)->LineStyle(),
              host::Value(static_cast<long>(host::xlContinuous)));
    EXPECT_EQ(block->Borders()->Weight(), host::Value());  // medium head, thin rest
    EXPECT_EQ(block->Borders()->LineStyle(), host::Value(static_cast<long>(host::xlContinuous)));
    EXPECT_EQ(sheet->Range("A1")->Borders()->LineStyle(), host::Value(static_cast<long>(host::xlLineStyleNone)));
    EXPECT_EQ(sheet->Range("A1")->Borders()->Item(host::xlEdgeTop)->ColorIndex(),
              host::Value(static_cast<long>(host::xlColorIndexNone)));

    // Taking the inside horizontal lines away leaves the outline of the block.
    block->Borders()->Item(host::xlInsideHorizontal)->SetLineStyle(host::xlNone);
    EXPECT_EQ(sheet->Range("A5:C5")->Borders()->Item(host::xlEdgeTop)->LineStyle(),
              host::Value(static_cast<long>(host::xlLineStyleNone)));
    EXPECT_EQ(sheet->Range("A6:C6")->Borders()->Item(host::xlEdgeBottom)->LineStyle(),
              host::Value(static_cast<long>(host::xlContinuous)));
    EXPECT_HOST_ERROR(block->Borders()->Item(13), 1004);
}

TEST_F(SimTest, WholeRowAndColumnFormatsReachExistingAndLaterCells) {
    auto sheet = AddBook()->Sheets()->Item(1);
    Fill(sheet, "A1", {{1, 2}, {3, 4}});
    sheet->Columns(2)->Interior()->SetColorIndex(6);
    EXPECT_EQ(sheet->Range("B2")->Interior()->ColorIndex(), host::Value(6L));
    EXPECT_EQ(sheet->Range("B100000")->Interior()->ColorIndex(), host::Value(6L));
    EXPECT_EQ(sheet->Range("A1")->Interior()->ColorIndex(), host::Value(static_cast<long>(host::xlNone)));
    // A row format meets the column format: the crossing keeps both.
    sheet->Rows(2)->Font()->SetBold(true);
    EXPECT_EQ(sheet->Range("B2")->Interior()->ColorIndex(), host::Value(6L));
    EXPECT_EQ(sheet->Range("B2")->Font()->Bold(), host::Value(true));
    EXPECT_EQ(sheet->Range("Z2")->Font()->Bold(), host::Value(true));
    EXPECT_EQ(sheet->Rows(2)->Font()->Bold(), host::Value(true));
    EXPECT_EQ(sheet->Rows(3)->Font()->Bold(), host::Value(false));
    // A cell written later shows the format of its column.
    sheet->Range("B7")->SetValue("後で");
    EXPECT_EQ(sheet->Range("B7")->Interior()->ColorIndex(), host::Value(6L));
    // All cells of the sheet: formats and values of filled cells, in time with the filled cells.
    sheet->Cells()->SetNumberFormatLocal("G/標準");
    EXPECT_EQ(sheet->Cells()->NumberFormat(), "General");
    sheet->Cells()->Font()->SetSize(9);
    EXPECT_EQ(sheet->Cells()->Font()->Size(), host::Value(9.0));
    EXPECT_EQ(sheet->Range("B7")->Value(), host::Value("後で"));
}

TEST_F(SimTest, NumberFormatsInTheHostsAndTheLocalSpelling) {
    auto sheet = AddBook()->Sheets()->Item(1);
    struct Case {
        const char* local;
        const char* universal;
    };
    const Case cases[] = {
        {"G/標準", "General"},
        {"@", "@"},
        {"#,##0;[赤]-#,##0", "#,##0;[Red]-#,##0"},
        {"0.00_ ;[青]-0.00\\ ", "0.00_ ;[Blue]-0.00\\ "},
        {"\"G/標準\"@", "\"G/標準\"@"},  // a quoted text stays as it is
        {"yyyy/m/d", "yyyy/m/d"},
    };
    for (const Case& c : cases) {
        sheet->Range("A1")->SetNumberFormatLocal(c.local);
        EXPECT_EQ(sheet->Range("A1")->NumberFormat(), c.universal) << c.local;
        EXPECT_EQ(sheet->Range("A1")->NumberFormatLocal(), c.local) << c.local;
    }
    sheet->Range("A2:A3")->SetNumberFormat("0.0");
    EXPECT_EQ(sheet->Range("A1:A3")->NumberFormat(), "");  // cells that differ
    EXPECT_EQ(sheet->Range("A2:A3")->NumberFormatLocal(), "0.0");
    // A cell formatted as text keeps typed texts as they are; a number stays a number.
    sheet->Range("B1:B4")->SetNumberFormat("@");
    sheet->Range("B1")->SetValue("001");
    sheet->Range("B2")->SetFormula("=A1");
    sheet->Range("B3")->SetValue(5.0);
    sheet->Range("B4")->SetValue("'abc");
    EXPECT_EQ(sheet->Range("B1")->Value(), host::Value("001"));
    EXPECT_EQ(sheet->Range("B2")->Value(), host::Value("=A1"));
    EXPECT_EQ(sheet->Range("B2")->HasFormula(), host::Value(false));
    EXPECT_EQ(sheet->Range("B3")->Value(), host::Value(5.0));
    EXPECT_EQ(sheet->Range("B4")->Value(), host::Value("abc"));
}

TEST_F(SimTest, AlignmentPropertiesAndTheirRefusals) {
    auto sheet = AddBook()->Sheets()->Item(1);
    auto cells = sheet->Range("B2:C3");
    cells->SetHorizontalAlignment(host::xlGeneral);
    cells->SetVerticalAlignment(host::xlCenter);
    cells->SetWrapText(true);
    cells->SetOrientation(90);
    cells->SetIndentLevel(2);
    cells->SetShrinkToFit(true);
    EXPECT_EQ(cells->HorizontalAlignment(), host::Value(static_cast<long>(host::xlGeneral)));
    EXPECT_EQ(cells->VerticalAlignment(), host::Value(static_cast<long>(host::xlCenter)));
    EXPECT_EQ(cells->WrapText(), host::Value(true));
    EXPECT_EQ(cells->Orientation(), host::Value(static_cast<long>(host::xlUpward)));
    EXPECT_EQ(cells->IndentLevel(), host::Value(2L));
    EXPECT_EQ(cells->ShrinkToFit(), host::Value(true));
    EXPECT_EQ(sheet->Range("B2:D2")->WrapText(), host::Value());
    EXPECT_EQ(sheet->Range("A1")->Orientation(), host::Value(static_cast<long>(host::xlHorizontal)));
    EXPECT_HOST_ERROR(cells->SetVerticalAlignment(host::xlLeft), 1004);
    EXPECT_HOST_ERROR(cells->SetOrientation(91), 1004);
    // A protected sheet refuses formatting; Clear takes every format away.
    sheet->Protect();
    EXPECT_HOST_ERROR(cells->Interior()->SetColorIndex(3), 1004);
    sheet->Unprotect();
    cells->ClearFormats();
    EXPECT_EQ(cells->WrapText(), host::Value(false));
}

}  // namespace
