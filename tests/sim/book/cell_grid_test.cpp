// The sparse cell store: cells appended in file order land where lookups find them, and the remembered row of
// the last lookup never outlives the row, the grid it came from or a copy.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "sim/book/cell_grid.h"

namespace sim {
namespace {

struct Spot {
    int32_t row, column;
};

// Every cell of the grid as (row, column, value), in the grid's own order.
std::vector<std::pair<std::pair<int32_t, int32_t>, double>> Listing(const CellGrid& grid) {
    std::vector<std::pair<std::pair<int32_t, int32_t>, double>> out;
    if (auto bounds = grid.Bounds())
        grid.ForEach(*bounds, [&](int32_t row, const Cell& c) { out.push_back({{row, c.column}, c.value.Number()}); });
    return out;
}

TEST(CellGridTest, AppendedCellsMatchTouchedCellsInAnyOrder) {
    const std::vector<std::vector<Spot>> orders = {
        {{1, 1}, {1, 2}, {1, 5}, {2, 1}, {7, 3}},           // as a file lists them
        {{1, 5}, {1, 2}, {1, 1}},                           // right to left in a row
        {{3, 1}, {1, 1}, {2, 4}, {2, 2}},                   // rows going back
        {{1, 1}, {1, 1}, {2, 2}, {2, 2}},                   // a cell given twice: one cell
        {{5, 3}, {5, 1}, {9, 9}, {5, 2}, {1, 1}, {9, 10}},  // mixed
    };
    for (const auto& order : orders) {
        CellGrid appended, touched;
        double n = 0;
        for (const auto& s : order) {
            ++n;
            appended.Append(s.row, s.column, 2).value = n;
            touched.Touch(s.row, s.column).value = n;
        }
        EXPECT_EQ(Listing(appended), Listing(touched));
        for (const auto& s : order) {
            ASSERT_NE(appended.Find(s.row, s.column), nullptr);
            EXPECT_EQ(appended.Find(s.row, s.column)->value, touched.Find(s.row, s.column)->value);
        }
        EXPECT_EQ(appended.CellCount(), touched.CellCount());
    }
}

TEST(CellGridTest, LookupsNeverReachARowThatIsGone) {
    CellGrid grid;
    grid.Touch(4, 2).value = 1.0;
    ASSERT_NE(grid.Find(4, 2), nullptr);  // row 4 is now the remembered one
    grid.Erase(4, 2);
    EXPECT_EQ(grid.Find(4, 2), nullptr);
    EXPECT_TRUE(grid.Empty());
    grid.Touch(4, 3).value = 2.0;
    EXPECT_EQ(grid.Find(4, 3)->value, host::Value(2.0));

    // A row emptied by an update of an area is gone too.
    grid.Update(Area{1, 1, 10, 10}, [](int32_t, Cell& c) { c.ClearContents(); });
    EXPECT_EQ(grid.Find(4, 3), nullptr);
    EXPECT_TRUE(grid.Empty());
}

TEST(CellGridTest, LookupsRowByRowFindEveryCellAcrossGapsAndNewRows) {
    CellGrid grid;
    for (int32_t row : {1, 2, 3, 6})
        for (int32_t column : {1, 2, 4}) grid.Touch(row, column).value = row * 10.0 + column;
    // In turn: the next row, a gap in a row, a missing row, a row past a gap, a row looked up again backwards,
    // a cell added to a row after it was found; then a row added after the remembered one, and rows around one
    // emptied by an update.
    grid.Find(2, 1);
    grid.Append(2, 9).value = 29.0;
    const std::pair<Spot, double> steps[] = {
        {{3, 4}, 34}, {{3, 3}, 0}, {{4, 1}, 0}, {{6, 2}, 62}, {{1, 1}, 11}, {{2, 9}, 29}, {{3, 1}, 31},
    };
    for (const auto& [at, value] : steps) {
        const Cell* c = grid.Find(at.row, at.column);
        if (value == 0)
            EXPECT_EQ(c, nullptr) << at.row << "," << at.column;
        else
            EXPECT_EQ(c ? c->value : host::Value(), host::Value(value)) << at.row << "," << at.column;
    }
    grid.Touch(5, 1).value = 51.0;  // between row 3 (remembered) and row 6
    grid.Find(3, 2);
    EXPECT_EQ(grid.Find(5, 1)->value, host::Value(51.0));
    EXPECT_EQ(grid.Find(6, 4)->value, host::Value(64.0));
    grid.Find(2, 1);
    grid.Update(Area{3, 1, 3, 10}, [](int32_t, Cell& c) { c.ClearContents(); });
    EXPECT_EQ(grid.Find(3, 1), nullptr);
    EXPECT_EQ(grid.Find(5, 1)->value, host::Value(51.0));
}

TEST(CellGridTest, LookupsGoingBackAndForthBetweenTwoRowsSurviveEitherRowGoing) {
    // A formula of row r that also reads a fixed cell of row 1 asks for the two rows in turn.
    CellGrid grid;
    for (int32_t row : {1, 40, 41}) grid.Touch(row, 3).value = row * 1.0;
    for (int32_t row : {40, 41})
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(grid.Find(row, 3)->value, host::Value(row * 1.0));
            EXPECT_EQ(grid.Find(1, 3)->value, host::Value(1.0));
        }
    // The row found before the last one is erased, then the last one: neither may be found again.
    grid.Erase(41, 3);
    EXPECT_EQ(grid.Find(41, 3), nullptr);
    EXPECT_EQ(grid.Find(1, 3)->value, host::Value(1.0));
    grid.Find(40, 3);
    grid.Erase(40, 3);
    EXPECT_EQ(grid.Find(40, 3), nullptr);
    EXPECT_EQ(grid.Find(1, 3)->value, host::Value(1.0));
    grid.Touch(40, 3).value = 4.0;
    EXPECT_EQ(grid.Find(40, 3)->value, host::Value(4.0));
}

TEST(CellGridTest, FillMakesTheMissingCellsOfAnAreaAndVisitsEachOnce) {
    // Areas over rows that are missing, empty in the area, filled in part (gaps, cells on both sides), filled
    // whole, and rows below and above the area that must stay as they are.
    const std::vector<Spot> before = {{1, 1}, {2, 3}, {2, 9}, {3, 2}, {3, 4}, {3, 5}, {5, 2},
                                      {5, 3}, {5, 4}, {5, 5}, {6, 1}, {6, 7}, {8, 3}};
    const Area areas[] = {{2, 2, 6, 5}, {1, 1, 1, 1}, {4, 3, 4, 3}, {7, 1, 9, 2}, {1, 8, 3, 12}};
    for (const Area& area : areas) {
        CellGrid filled, touched;
        for (const auto& s : before) {
            filled.Touch(s.row, s.column).value = s.row * 100.0 + s.column;
            touched.Touch(s.row, s.column).value = s.row * 100.0 + s.column;
        }
        filled.Find(3, 2);  // a remembered row inside the area
        std::vector<std::pair<int32_t, int32_t>> visited;
        filled.Fill(area, [&](int32_t row, Cell& c, bool fresh) {
            visited.push_back({row, c.column});
            EXPECT_EQ(fresh, c.value.IsEmpty()) << row << "," << c.column;
            c.value = -1.0;
        });
        std::vector<std::pair<int32_t, int32_t>> expected;
        for (int32_t r = area.top; r <= area.bottom; ++r)
            for (int32_t col = area.left; col <= area.right; ++col) {
                expected.push_back({r, col});
                touched.Touch(r, col).value = -1.0;
            }
        EXPECT_EQ(visited, expected);
        EXPECT_EQ(Listing(filled), Listing(touched));
        EXPECT_EQ(filled.Find(3, 2)->value, touched.Find(3, 2)->value);
        EXPECT_EQ(filled.Find(area.bottom, area.right)->value, host::Value(-1.0));
    }
}

TEST(CellGridTest, FillStoppedByAnErrorLeavesNoBlankCell) {
    CellGrid grid;
    grid.Touch(2, 2).value = 22.0;
    int visits = 0;
    EXPECT_THROW(grid.Fill(Area{1, 1, 3, 3},
                           [&](int32_t, Cell& c, bool) {
                               if (++visits == 6) throw std::runtime_error("stop");
                               c.value = 1.0;
                           }),
                 std::runtime_error);
    // Row 1 and the first two cells of row 2 were written; the rest made for the area is gone.
    EXPECT_EQ(grid.CellCount(), 5u);
    EXPECT_EQ(grid.Find(2, 3), nullptr);
    EXPECT_EQ(grid.Find(3, 1), nullptr);
    EXPECT_EQ(grid.Bounds()->bottom, 2);
}

TEST(CellGridTest, CopyWithChangesTheCopyAloneAndDropsCellsLeftBlank) {
    CellGrid grid;
    for (int32_t row : {1, 2, 4})
        for (int32_t column : {1, 3}) grid.Touch(row, column).value = row * 10.0 + column;
    grid.Find(2, 1);
    CellGrid copy = grid.CopyWith([](int32_t row, Cell& c) {
        if (row == 2 || c.column == 3)
            c.ClearContents();  // row 2 goes whole
        else
            c.value = c.value.Number() + 0.5;
    });
    EXPECT_EQ(Listing(copy),
              (std::vector<std::pair<std::pair<int32_t, int32_t>, double>>{{{1, 1}, 11.5}, {{4, 1}, 41.5}}));
    EXPECT_EQ(copy.Find(2, 1), nullptr);
    EXPECT_EQ(grid.CellCount(), 6u);
    EXPECT_EQ(grid.Find(2, 1)->value, host::Value(21.0));
}

TEST(CellGridTest, CopiesAndMovesKeepTheirOwnRows) {
    CellGrid grid;
    grid.Touch(2, 2).value = 1.0;
    ASSERT_NE(grid.Find(2, 2), nullptr);

    CellGrid copy = grid;
    copy.Touch(2, 2).value = 5.0;
    EXPECT_EQ(grid.Find(2, 2)->value, host::Value(1.0));
    EXPECT_EQ(copy.Find(2, 2)->value, host::Value(5.0));

    CellGrid moved = std::move(grid);
    EXPECT_EQ(moved.Find(2, 2)->value, host::Value(1.0));
    grid = CellGrid();  // the moved-from grid is used again
    EXPECT_EQ(grid.Find(2, 2), nullptr);
    grid.Touch(2, 2).value = 7.0;
    EXPECT_EQ(moved.Find(2, 2)->value, host::Value(1.0));

    copy = moved;
    EXPECT_EQ(copy.Find(2, 2)->value, host::Value(1.0));
}

}  // namespace
}  // namespace sim
