// Copy and paste as the add-in uses it: a partner sheet copied cell by cell or through the clipboard into a new
// sheet, the three-row builder's row formats and difference formulas, and the width workbook.
#include "support/sim_fixture.h"

namespace {

using test::SimTest;

host::Ref<host::Worksheet> PartnerSheet(test::SimFixture& f) {
    auto sheet = f.AddBook({"相手シート"})->Sheets()->Item(1);
    test::SimFixture::Fill(sheet, "A1", {{"品名", "数量"}, {"りんご", 3}, {"みかん", "=B2*2"}});
    sheet->Range("B2:B3")->SetNumberFormat("#,##0");
    sheet->Range("A1:B1")->Interior()->SetColorIndex(6);
    sheet->Range("A1")->AddComment("見出し");
    sheet->Range("C1:D1")->Merge();
    sheet->Columns(1)->SetColumnWidth(20);
    return sheet;
}

TEST_F(SimTest, CopySheetThroughTheClipboardWithThreePasteSpecials) {
    auto partner = PartnerSheet(*this);
    auto target = AddBook({"⇔V(外_相手シート"})->Sheets()->Item(1);
    partner->Activate();
    partner->Cells()->Select();
    partner->Cells()->Copy();
    EXPECT_EQ(app->CutCopyMode(), host::xlCopy);
    target->Activate();
    auto a1 = target->Range("A1");
    a1->Select();
    for (long paste : {host::xlPasteValues, host::xlPasteFormats, host::xlPasteComments})
        a1->PasteSpecial(paste, host::xlPasteSpecialOperationNone, false, false);
    target->Range("A1")->Select();
    app->SetCutCopyMode(0);

    EXPECT_EQ(target->Range("A2")->Value(), host::Value("りんご"));
    EXPECT_EQ(target->Range("B2")->Value(), host::Value(3.0));
    EXPECT_EQ(target->Range("B3")->HasFormula(), host::Value(false));  // formulas arrive as their values
    EXPECT_EQ(target->Range("B2")->NumberFormat(), "#,##0");
    EXPECT_EQ(target->Range("A1:B1")->Interior()->ColorIndex(), host::Value(6L));
    EXPECT_EQ(target->Range("A1")->Comment()->Text(), "見出し");
    EXPECT_EQ(target->Range("D1")->MergeArea()->Address(), "$C$1:$D$1");
    EXPECT_EQ(target->Range("A1")->ColumnWidth(), host::Value(20.0));
    // The clipboard is empty once copy mode ends.
    EXPECT_EQ(app->CutCopyMode(), 0);
    EXPECT_HOST_ERROR(a1->PasteSpecial(host::xlPasteValues), 1004);
}

TEST_F(SimTest, CopyWithADestinationTakesEverythingAndMovesFormulas) {
    auto sheet = AddBook()->Sheets()->Item(1);
    sheet->Range("B1")->SetValue(5);
    sheet->Range("B2")->SetFormulaR1C1("=R[-1]C*2");
    sheet->Range("B2")->Borders()->SetLineStyle(host::xlContinuous);
    sheet->Range("B2")->AddComment("式");
    sheet->Range("B1:B2")->Copy(sheet->Range("E7"));
    EXPECT_EQ(sheet->Range("E7")->Value(), host::Value(5.0));
    EXPECT_EQ(sheet->Range("E8")->FormulaR1C1(), "=R[-1]C*2");
    EXPECT_EQ(sheet->Range("E8")->Borders()->LineStyle(), host::Value(static_cast<long>(host::xlContinuous)));
    EXPECT_EQ(sheet->Range("E8")->Comment()->Text(), "式");
    EXPECT_EQ(app->CutCopyMode(), 0);  // a copy with a destination leaves the clipboard alone
    sheet->Range("B3")->SetFormula("=B1+$B$2");
    sheet->Range("B3")->Copy(sheet->Range("E9"));
    EXPECT_EQ(sheet->Range("E9")->Formula(), "=E7+$B$2");
    // A merged area copied cell by cell, as a protected filtered partner is copied.
    sheet->Range("G1:H2")->Merge();
    sheet->Range("G1")->SetValue("結合");
    auto area = sheet->Range("H2")->MergeArea();
    area->Copy(sheet->Range("J1"));
    EXPECT_EQ(sheet->Range("K2")->MergeArea()->Address(), "$J$1:$K$2");
    EXPECT_EQ(sheet->Range("J1")->Value(), host::Value("結合"));
    // Pasting over part of a merged area is refused.
    EXPECT_HOST_ERROR(sheet->Range("B1")->Copy(sheet->Range("K2")), 1004);
}

TEST_F(SimTest, OneCopiedFormulaPastedOverABlockFillsEveryCell) {
    auto sheet = AddBook()->Sheets()->Item(1);
    const char* difference = "=IF(iserr(R[-2]C-R[-1]C)=false,if(R[-2]C=R[-1]C,\"\",R[-2]C-R[-1]C),\"\")";
    sheet->Cells(7, 1)->SetFormulaR1C1(difference);
    sheet->Cells(7, 1)->Copy();
    sheet->Range(sheet->Cells(7, 1), sheet->Cells(9, 4))->PasteSpecial(host::xlPasteFormulas);
    app->SetCutCopyMode(0);
    EXPECT_EQ(sheet->Range("A7:D9")->HasFormula(), host::Value(true));
    EXPECT_EQ(sheet->Range("D9")->FormulaR1C1(), sheet->Range("A7")->FormulaR1C1());
    EXPECT_EQ(sheet->Cells()->SpecialCells(host::xlCellTypeFormulas)->Address(), "$A$7:$D$9");
}

TEST_F(SimTest, WholeRowFormatsSpreadOverATriple) {
    auto sheet = AddBook()->Sheets()->Item(1);
    sheet->Range("A2:C2")->Borders()->SetLineStyle(host::xlContinuous);
    sheet->Rows(2)->SetRowHeight(20);
    EXPECT_EQ(sheet->Rows(2)->Borders()->LineStyle(), host::Value());  // bordered cells and bare ones
    sheet->Rows(2)->Copy();
    auto triple = sheet->Range("4:6");
    triple->PasteSpecial(host::xlPasteAll);
    app->SetCutCopyMode(0);
    triple->Borders()->Item(host::xlInsideHorizontal)->SetLineStyle(host::xlNone);
    auto line = [&](const char* cell, long edge) { return sheet->Range(cell)->Borders()->Item(edge)->LineStyle(); };
    const host::Value continuous(static_cast<long>(host::xlContinuous)), none(static_cast<long>(host::xlNone));
    EXPECT_EQ(line("B4", host::xlEdgeTop), continuous);
    EXPECT_EQ(line("B4", host::xlEdgeBottom), none);
    EXPECT_EQ(line("B5", host::xlEdgeLeft), continuous);
    EXPECT_EQ(line("B5", host::xlEdgeTop), none);
    EXPECT_EQ(line("B6", host::xlEdgeBottom), continuous);
    EXPECT_EQ(line("D5", host::xlEdgeLeft), none);
    EXPECT_EQ(sheet->Range("A4:A6")->RowHeight(), host::Value(20.0));
    // Every row of the sheet back to the standard height, as the three-row views do.
    sheet->Cells()->SetRowHeight(13.5);
    EXPECT_EQ(sheet->Cells()->RowHeight(), host::Value(13.5));
}

TEST_F(SimTest, AllExceptBordersKeepsTheDestinationsBordersAndTakesColumnWidths) {
    auto template_sheet = AddBook({"雛形"})->Sheets()->Item(1);
    Fill(template_sheet, "A1", {{"値", 1}});
    template_sheet->Range("A1:B1")->Borders()->Item(host::xlEdgeBottom)->SetLineStyle(host::xlDouble);
    template_sheet->Range("A1")->Interior()->SetColorIndex(3);
    auto widths = AddBook()->Sheets()->Item(1);
    widths->Columns(1)->SetColumnWidth(12);
    widths->Columns(2)->SetColumnWidth(3.5);
    widths->Activate();
    widths->Cells()->Copy();
    template_sheet->Range("A1")->PasteSpecial(host::xlPasteAllExceptBorders);
    app->SetCutCopyMode(0);
    EXPECT_EQ(template_sheet->Range("A1")->Value(), host::Value());
    EXPECT_EQ(template_sheet->Range("A1")->Interior()->ColorIndex(), host::Value(static_cast<long>(host::xlNone)));
    EXPECT_EQ(template_sheet->Range("A1:B1")->Borders()->Item(host::xlEdgeBottom)->LineStyle(),
              host::Value(static_cast<long>(host::xlDouble)));
    EXPECT_EQ(template_sheet->Range("A1")->ColumnWidth(), host::Value(12.0));
    EXPECT_EQ(template_sheet->Range("B1")->ColumnWidth(), host::Value(3.5));
    EXPECT_EQ(template_sheet->Range("C1")->ColumnWidth(), host::Value(8.43));
}

TEST_F(SimTest, AWholeSheetPastedIntoAnotherBook) {
    auto partner = PartnerSheet(*this);
    partner->Cells()->Copy();
    auto target = AddBook()->Sheets()->Item(1);
    target->Paste(target->Range("A1"));
    app->SetCutCopyMode(0);
    EXPECT_EQ(target->UsedRange()->Address(), partner->UsedRange()->Address());
    EXPECT_EQ(target->Range("B3")->HasFormula(), host::Value(true));
    EXPECT_EQ(target->Range("A1:B1")->Interior()->ColorIndex(), host::Value(6L));
    EXPECT_EQ(target->Range("B3")->NumberFormat(), "#,##0");
    EXPECT_EQ(target->Range("A1")->Comment()->Text(), "見出し");
    EXPECT_EQ(target->Range("A1")->ColumnWidth(), host::Value(20.0));
    // The selection follows the paste on the active sheet.
    EXPECT_EQ(app->Selection()->Address(), "$1:$1048576");
    // A block that does not fit below the destination is refused.
    partner->Range("A1:A3")->Copy();
    EXPECT_HOST_ERROR(target->Paste(target->Range("A1048575")), 1004);
}

}  // namespace
