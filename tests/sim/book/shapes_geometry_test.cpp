// Shapes as the jump mark draws them over a cell, and the sizes and positions of rows and columns.
#include "support/sim_fixture.h"

namespace {

using test::SimTest;

TEST_F(SimTest, JumpMarkDrawnOverACellFoundByNameAndDeleted) {
    auto sheet = AddBook({"比較"})->Sheets()->Item(1);
    sheet->Columns(2)->SetColumnWidth(20);
    auto cell = sheet->Range("C3");
    auto shapes = sheet->Shapes();
    auto mark = shapes->AddShape(host::msoShapeRectangle, cell->Left(), cell->Top(), cell->Width(), cell->Height());
    EXPECT_EQ(mark->Name(), "正方形/長方形 1");
    mark->Select();
    host::ShapeFill fill = mark->Fill();
    fill.visible = false;
    fill.solid = true;
    fill.transparency = 1.0;
    mark->SetFill(fill);
    host::ShapeLine line = mark->Line();
    line.weight = 2.0;
    line.dash_style = host::msoLineSolid;
    line.style = host::msoLineSingle;
    line.visible = true;
    line.fore_color_scheme = 10;
    line.back_color_rgb = 0xFFFFFF;
    mark->SetLine(line);
    mark->SetPlacement(host::xlMoveAndSize);
    mark->SetName("quorlex_shape");

    auto found = shapes->Item("QUORLEX_SHAPE");
    EXPECT_DOUBLE_EQ(found->Left(), 48 + 108.75);  // column A standard, column B at width 20
    EXPECT_DOUBLE_EQ(found->Top(), 27);
    EXPECT_DOUBLE_EQ(found->Width(), 48);
    EXPECT_DOUBLE_EQ(found->Height(), 13.5);
    EXPECT_FALSE(found->Fill().visible);
    EXPECT_EQ(found->Line().fore_color_scheme, 10);
    EXPECT_EQ(found->Line().weight, 2.0);
    EXPECT_EQ(found->Placement(), host::xlMoveAndSize);

    // The add-in deletes marks walking from the last shape to the first.
    shapes->AddShape(host::msoShapeRectangle, 0, 0, 10, 10);
    EXPECT_EQ(shapes->Item(2)->Name(), "正方形/長方形 2");
    for (long i = shapes->Count(); i >= 1; --i)
        if (shapes->Item(i)->Name() == "quorlex_shape") shapes->Item(i)->Delete();
    EXPECT_EQ(shapes->Count(), 1);
    EXPECT_HOST_ERROR(shapes->Item("quorlex_shape"), -2147024809);
    EXPECT_HOST_ERROR(shapes->Item(2), -2147024809);
    EXPECT_HOST_ERROR(found->Name(), 424);  // a handle to a deleted shape
    sheet->Protect();
    EXPECT_HOST_ERROR(shapes->AddShape(host::msoShapeRectangle, 0, 0, 10, 10), 1004);
}

TEST_F(SimTest, WidthsHeightsAndHiddenLines) {
    auto sheet = AddBook()->Sheets()->Item(1);
    EXPECT_EQ(sheet->StandardWidth(), 8.43);
    EXPECT_EQ(sheet->StandardHeight(), 13.5);
    EXPECT_EQ(sheet->Range("A1")->ColumnWidth(), host::Value(8.43));
    EXPECT_EQ(sheet->Range("A1")->RowHeight(), host::Value(13.5));
    sheet->Range("B:C")->SetColumnWidth(26.88);
    sheet->Range("A3")->SetRowHeight(42);
    EXPECT_EQ(sheet->Range("B1:C1")->ColumnWidth(), host::Value(26.88));
    EXPECT_EQ(sheet->Range("A1:B1")->ColumnWidth(), host::Value());  // columns that differ
    EXPECT_EQ(sheet->Range("A3")->Height(), 42);
    EXPECT_DOUBLE_EQ(sheet->Range("B1:C1")->Width(), 2 * 144.75);
    EXPECT_DOUBLE_EQ(sheet->Range("A4")->Top(), 13.5 * 2 + 42);

    // Hidden rows and columns take no room and read as hidden; showing every row undoes it.
    sheet->Columns(2)->SetHidden(true);
    sheet->Range("A5:A6")->EntireRow()->SetHidden(true);
    EXPECT_EQ(sheet->Columns(2)->Hidden(), host::Value(true));
    EXPECT_EQ(sheet->Range("A4:A6")->EntireRow()->Hidden(), host::Value());
    EXPECT_EQ(sheet->Range("B1")->ColumnWidth(), host::Value(0.0));
    EXPECT_DOUBLE_EQ(sheet->Range("C1")->Left(), 48);
    EXPECT_DOUBLE_EQ(sheet->Range("A7")->Top(), sheet->Range("A5")->Top());
    sheet->Cells()->EntireRow()->SetHidden(false);
    EXPECT_EQ(sheet->Range("A5")->EntireRow()->Hidden(), host::Value(false));
    EXPECT_EQ(sheet->Columns(2)->Hidden(), host::Value(true));
    // A width set again shows the column; zero hides it.
    sheet->Columns(2)->SetColumnWidth(10);
    EXPECT_EQ(sheet->Columns(2)->Hidden(), host::Value(false));
    sheet->Columns(4)->SetColumnWidth(0);
    EXPECT_EQ(sheet->Columns(4)->Hidden(), host::Value(true));

    EXPECT_HOST_ERROR(sheet->Range("A1")->SetColumnWidth(256), 1004);
    EXPECT_HOST_ERROR(sheet->Range("A1")->SetRowHeight(410), 1004);
    EXPECT_HOST_ERROR(sheet->Range("A1")->Hidden(), 1004);
}

TEST_F(SimTest, SheetCopiesCarryMergesRichTextAndShapesAndClearRemovesThem) {
    auto sheet = AddBook({"元"})->Sheets()->Item(1);
    sheet->Range("A1:B1")->Merge();
    sheet->Range("A1")->SetValue("見出し");
    sheet->Range("A1")->Characters(1, 2)->Font()->SetColorIndex(3);
    sheet->Shapes()->AddShape(host::msoShapeRectangle, 1, 2, 3, 4)->SetName("quorlex_shape");
    sheet->Copy();
    auto copy = app->ActiveSheet();
    EXPECT_EQ(copy->Range("B1")->MergeArea()->Address(), "$A$1:$B$1");
    EXPECT_EQ(copy->Range("A1")->Characters(1, 2)->Font()->ColorIndex(), host::Value(3L));
    EXPECT_EQ(copy->Shapes()->Item("quorlex_shape")->Height(), 4);
    copy->Shapes()->Item(1)->Delete();
    EXPECT_EQ(sheet->Shapes()->Count(), 1);  // the copy's shapes are its own
    copy->Range("A1:B1")->Clear();
    EXPECT_EQ(copy->Range("A1:B1")->MergeCells(), host::Value(false));
    EXPECT_EQ(copy->Range("A1")->Font()->ColorIndex(), host::Value(static_cast<long>(host::xlColorIndexAutomatic)));
}

}  // namespace
