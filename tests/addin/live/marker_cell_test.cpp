// The marker cell of a cross-book comparison: one per sheet in the sheet modes, one per pair in the range modes.
#include "addin/live/marker_cell.h"

#include "live_fixture.h"

namespace live_test {
namespace {

class MarkerCellTest : public LiveTest {
protected:
    host::Ref<host::Worksheet> SheetWithTwoMarkers() {
        auto sheet = AddBook({"Sheet1"})->Sheets()->Item(1);
        Fill(sheet, "A1", {{1, 2}});
        sheet->Range("D1")->SetValue("'[Old.xlsx]Sheet1'!zvk⇔");
        sheet->Range("D1")->AddComment("quorlex-");
        sheet->Range("D3")->SetValue("'[Older.xlsx]Sheet1'!zvk⇔");
        sheet->Range("D3")->AddComment("quorlex-C:\\古い\\");
        sheet->Range("B2")->AddComment("メモ");
        return sheet;
    }
};

TEST_F(MarkerCellTest, SheetModesKeepTheFirstMarkerAndClearTheOthers) {
    auto sheet = SheetWithTwoMarkers();
    ctx().state.slots.Set(30, "2");

    EXPECT_EQ(addin::FindMarkerCell(ctx(), 5), "$D$1");
    EXPECT_EQ(sheet->Range("D3")->Comment(), nullptr);
    EXPECT_TRUE(sheet->Range("D3")->Value().IsEmpty());
    EXPECT_EQ(sheet->Range("B2")->Comment()->Text(), "メモ");
}

// Several range pairs may live on one sheet: the range modes place a new marker and leave the others alone.
TEST_F(MarkerCellTest, RangeModesPlaceANewMarkerInTheFirstFreeCell) {
    auto sheet = SheetWithTwoMarkers();
    ctx().state.slots.Set(30, "31");

    EXPECT_EQ(addin::FindMarkerCell(ctx(), 2), "$C$1");
    EXPECT_EQ(sheet->Range("C1")->Comment()->Text(), "quorlex-");
    EXPECT_EQ(sheet->Range("D3")->Comment()->Text(), "quorlex-C:\\古い\\");
    // The whole row is searched, past the old 256 columns; only beyond the grid's last column does the search
    // start again at column 1, row by row: A1 to D1 are taken.
    EXPECT_EQ(addin::FindMarkerCell(ctx(), 300), "$KN$1");
    EXPECT_EQ(addin::FindMarkerCell(ctx(), 16385), "$E$1");
}

}  // namespace
}  // namespace live_test
