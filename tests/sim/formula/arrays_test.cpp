// Arrays as the host evaluates them: element-wise operators inside the arguments that take arrays, array
// constants everywhere, functions made element by element over arrays, and implicit intersection kept for
// ranges in ordinary cell formulas.
#include <gtest/gtest.h>

#include "test_workspace.h"

namespace {

using namespace sim::formula;
using host::ErrorValue;
using host::Value;

class Arrays : public ::testing::Test {
public:
    void SetUp() override {
        s = ws.AddSheet("Book1.xlsx", "Sheet1");
        const char* letters[] = {"x", "yy", "zzz"};
        for (int r = 1; r <= 3; ++r) {
            ws.Set(s, "A" + std::to_string(r), r);
            ws.Set(s, "B" + std::to_string(r), r * 10);
            ws.Set(s, "C" + std::to_string(r), letters[r - 1]);
        }
    }
    // A formula of an ordinary cell at (row, 5).
    Value Eval(const std::string& text, long row = 10) {
        FormulaPtr f = ParseFormula(text, ParseOptions{RefStyle::A1, row, 5, ws.grid});
        return engine.EvaluateValue(*f, Place{s, row, 5});
    }

    sim::formula::testing::TestWorkspace ws;
    Engine engine{ws};
    SheetId s;
};

struct Case {
    const char* formula;
    Value expected;
    long row = 10;  // the row of the formula's cell
};

TEST_F(Arrays, OperatorsWorkElementByElementWhereTheHostTakesArrays) {
    const Case cases[] = {
        // SUMPRODUCT's arguments are evaluated as arrays.
        {"=SUMPRODUCT((A1:A3>1)*A1:A3)", 5},
        {"=SUMPRODUCT((A1:A3>1)*B1:B3)", 50},
        {"=SUMPRODUCT(--(A1:A3>=2))", 2},
        {"=SUMPRODUCT((C1:C3=\"yy\")*B1:B3)", 20},
        {"=SUMPRODUCT(-A1:A3)", -6},
        {"=SUMPRODUCT(A1:A3%)", 0.06},
        {"=SUMPRODUCT(A1:A3/0)", ErrorValue::Div0},
        {"=SUMPRODUCT(A1:A3*{1;2;3})", 14},
        // Arrays of different sizes: a single row or column repeats, elements beyond a smaller array are #N/A.
        {"=SUMPRODUCT(A1:A3*{1,2})", 18},
        {"=SUMPRODUCT({1,2,3}*{1;2})", 18},
        {"=SUMPRODUCT(A1:A3*{1;2})", ErrorValue::NA},
        {"=INDEX({1,2,3}+{1,2},1,3)", ErrorValue::NA},
        // Functions given arrays are called per element.
        {"=SUMPRODUCT(LEN(C1:C3))", 6},
        {"=SUMPRODUCT(ROW(A1:A3)*A1:A3)", 14},
        {"=SUMPRODUCT(IF(A1:A3>1,B1:B3,0))", 50},
        {"=SUMPRODUCT(IFERROR(1/(A1:A3-1),0))", 1.5},
        {"=SUMPRODUCT(CHOOSE({1,2},A1:A3,B1:B3))", 66},
        {"=SUMPRODUCT(ISNUMBER(A1:C3)*1)", 6},
        // INDEX takes an array too: the usual way to match on several conditions without an array formula.
        {"=MATCH(1,INDEX((A1:A3>1)*(B1:B3<30),0),0)", 2},
        // One array read by several operands: a repeated call's remembered array, an array given back whole.
        {"=SUMPRODUCT(INDEX((A1:A3>1)*B1:B3,0)+INDEX((A1:A3>1)*B1:B3,0))", 100},
        {"=SUMPRODUCT(INDEX({1,2;3,4},0,0)*{1,2;3,4})", 30},
        // Whole columns and the whole sheet cost the filled cells.
        {"=SUMPRODUCT((A:A>1)*A:A)", 5},
        {"=SUMPRODUCT((A:A>1)*B:B)", 50},
        {"=SUMPRODUCT((A:XFD>1)*1)", 8},  // texts sort above numbers
        {"=SUMPRODUCT(A:A*B1:B3)", ErrorValue::NA},
        {"=SUMPRODUCT(INDEX((A:B>1)*A:B,0,1))", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        Value got = Eval(c.formula, c.row);
        if (c.expected.IsNumber() && got.IsNumber())
            EXPECT_NEAR(got.Number(), c.expected.Number(), 1e-12);
        else
            EXPECT_EQ(got, c.expected);
    }
}

TEST_F(Arrays, ConstantsAreArraysAndOrdinaryFormulasIntersectRanges) {
    const Case cases[] = {
        // Array constants work element by element in any formula; the cell shows the first element.
        {"={1,2;3,4}*10", 10},
        {"=SUM({1,2;3,4}*10)", 100},
        {"=SUM({1,2,3}+{10;20})", 102},
        {"=SUM(LEN({\"a\",\"bb\",\"ccc\"}))", 6},
        {"=SUM(IF({1,0,1},{1,2,3},10))", 14},
        {"=TEXT({1,2},\"0.0\")", "1.0"},
        {"=MAX(-{1,5,3})", -1},
        // Ranges in an ordinary cell formula: the cell in the formula's row (implicit intersection).
        {"=SUM((A1:A3>1)*A1:A3)", ErrorValue::Value},
        {"=SUM((A1:A3>1)*A1:A3)", 2, 2},
        {"=(A1:A3>1)*A1:A3", 3, 3},
        {"={1,2}+A1:A3", 3, 2},
        {"=LEN(C1:C3)", 3, 3},
        {"=MATCH(TRUE,A1:A3>1,0)", ErrorValue::Value},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(Eval(c.formula, c.row), c.expected);
    }
}

}  // namespace
