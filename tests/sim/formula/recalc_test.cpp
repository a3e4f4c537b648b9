// Results are computed on demand, cached until anything changes, and safe against circles and long chains.
#include <gtest/gtest.h>

#include "test_workspace.h"

using namespace sim::formula;
using host::Value;
using sim::formula::testing::TestWorkspace;

namespace {

TEST(Recalc, CachedResultsFollowEveryChange) {
    TestWorkspace ws;
    Engine engine(ws);
    SheetId s = ws.AddSheet("Book1", "Sheet1");
    ws.Set(s, "A1", 1);
    ws.SetFormula(s, "B1", "=A1*10");
    ws.SetFormula(s, "C1", "=B1+1");
    EXPECT_EQ(engine.CellValue(s, 1, 3), Value(11));
    ws.Set(s, "A1", 2);
    EXPECT_EQ(engine.CellValue(s, 1, 3), Value(21));
    // A formula pointing at an empty cell shows 0; once the cell is cleared the result follows.
    ws.Clear(s, "A1");
    EXPECT_EQ(engine.CellValue(s, 1, 2), Value(0));
}

TEST(Recalc, OneCompiledFormulaServesAFilledBlock) {
    TestWorkspace ws;
    Engine engine(ws);
    SheetId s = ws.AddSheet("Book1", "Sheet1");
    for (long r = 1; r <= 3; ++r) ws.Set(s, "A" + std::to_string(r), r * 100);
    ws.FillFormula(s, 1, 2, 3, 3, "=$A1+COLUMN()");
    EXPECT_EQ(engine.CellValue(s, 1, 2), Value(102));
    EXPECT_EQ(engine.CellValue(s, 3, 3), Value(303));
}

TEST(Recalc, CircularReferencesGiveZeroWithoutHanging) {
    TestWorkspace ws;
    Engine engine(ws);
    SheetId s = ws.AddSheet("Book1", "Sheet1");
    ws.SetFormula(s, "A1", "=B1+1");
    ws.SetFormula(s, "B1", "=A1+1");
    ws.SetFormula(s, "C1", "=A1+5");
    ws.SetFormula(s, "D1", "=D1");
    EXPECT_EQ(engine.CellValue(s, 1, 3), Value(5));
    EXPECT_EQ(engine.CellValue(s, 1, 1), Value(0));
    EXPECT_EQ(engine.CellValue(s, 1, 2), Value(0));
    EXPECT_EQ(engine.CellValue(s, 1, 4), Value(0));
}

TEST(Recalc, LongChainsAndLongCirclesNeedNoDeepStack) {
    TestWorkspace ws;
    Engine engine(ws);
    SheetId s = ws.AddSheet("Book1", "Sheet1");
    const long n = 30000;
    ws.Set(s, "A1", 1);
    for (long r = 2; r <= n; ++r) ws.SetFormula(s, "A" + std::to_string(r), "=A" + std::to_string(r - 1) + "+1");
    EXPECT_EQ(engine.CellValue(s, n, 1), Value(static_cast<double>(n)));
    // Close the chain into a circle: every cell on it takes 0.
    ws.SetFormula(s, "A1", "=A" + std::to_string(n));
    EXPECT_EQ(engine.CellValue(s, n / 2, 1), Value(0));
}

TEST(Recalc, FormulasWithFunctionsTheEngineLacksKeepTheirLoadedResult) {
    TestWorkspace ws;
    Engine engine(ws);
    SheetId s = ws.AddSheet("Book1", "Sheet1");
    ws.SetLoaded(s, "A1", "=WEBSERVICE(\"x\")&\"!\"", Value("loaded"));
    ws.SetFormula(s, "A2", "=A1&\"?\"");
    EXPECT_EQ(engine.CellValue(s, 1, 1), Value("loaded"));
    EXPECT_EQ(engine.CellValue(s, 2, 1), Value("loaded?"));
}

}  // namespace
