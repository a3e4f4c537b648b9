// The views of a three-row sheet: one, two or all three rows of each triple, and the difference cells' format.
#include "three_row_fixture.h"

namespace three_row_test {
namespace {

using host::Value;

class RowDisplayTest : public ThreeRowTest {
protected:
    // Per row of the block: "hidden", the height, and whether the difference shading is on (for rows 3k).
    std::vector<std::string> Rows(const host::Ref<host::Worksheet>& sheet, long last_row) {
        std::vector<std::string> rows;
        for (long r = 1; r <= last_row; ++r) {
            auto row = sheet->Rows(r);
            if (row->Hidden() == Value(true)) {
                rows.push_back("hidden");
                continue;
            }
            std::string text = row->RowHeight().ToDisplayText();
            if (r % 3 == 0) text += sheet->Cells(r, 1)->Interior()->ColorIndex() == Value(15L) ? " shaded" : " plain";
            rows.push_back(text);
        }
        return rows;
    }
};

TEST_F(RowDisplayTest, EachViewStartsFromAllRowsAtTheStandardHeight) {
    auto sheet = BuildFrom({{1, 2}, {3, 4}}, {{1, 5}, {3, 4}});
    sheet->Rows(4)->SetHidden(true);   // hidden by the user
    sheet->Rows(2)->SetRowHeight(40);  // resized by the user

    ClickAt("B4", "［一］行表示");
    EXPECT_EQ(Rows(sheet, 6),
              (std::vector<std::string>{"13.5", "hidden", "0.75 plain", "13.5", "hidden", "0.75 plain"}));
    EXPECT_EQ(app->ActiveCell()->Address(), "$B$4");
    ClickAt("B4", "［二］行表示");
    EXPECT_EQ(Rows(sheet, 6), (std::vector<std::string>{"13.5", "13.5", "0.75 plain", "13.5", "13.5", "0.75 plain"}));
    ClickAt("B4", "［三］行表示");
    EXPECT_EQ(Rows(sheet, 6), (std::vector<std::string>{"13.5", "13.5", "13.5 shaded", "13.5", "13.5", "13.5 shaded"}));
    EXPECT_EQ(sheet->Range("B3")->Interior()->Pattern(), Value(static_cast<long>(host::xlPatternGray50)));
    EXPECT_EQ(app->StatusBar(), Value(false));
}

// The number format chosen in the host's dialog goes to the difference cells only; Cancel changes nothing.
TEST_F(RowDisplayTest, DifferenceValuesTakeTheFormatChosenInTheDialog) {
    auto sheet = BuildFrom({{1.25, "a"}}, {{1, "b"}});
    ClickAt("A1", "［一］行表示");
    user().CancelDialog();
    ClickAt("A1", "数式値の表示変更");
    EXPECT_EQ(sheet->Range("A3")->NumberFormat(), "General");
    EXPECT_EQ(Rows(sheet, 3), (std::vector<std::string>{"13.5", "13.5", "13.5 shaded"}));
    EXPECT_EQ(app->Selection()->Address(), "$A$3:$B$3");

    user().ConfirmDialog("0.0");
    ClickAt("A1", "数式値の表示変更");
    EXPECT_EQ(sheet->Range("A3:B3")->NumberFormat(), "0.0");
    EXPECT_EQ(sheet->Range("A1")->NumberFormat(), "General");
}

}  // namespace
}  // namespace three_row_test
