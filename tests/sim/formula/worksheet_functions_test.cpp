// The math, text and date functions with the host's results, errors included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "test_workspace.h"

namespace {

using namespace sim::formula;
using host::ErrorValue;
using host::Value;

struct Case {
    const char* formula;
    Value expected;
};

class WorksheetFunctions : public ::testing::Test {
public:
    void SetUp() override {
        s = ws.AddSheet("Book1.xlsx", "'売上' シート");
        // A column mixing numbers with what aggregates skip: a text that reads as a number, a logical, a gap.
        ws.Set(s, "A1", 5);
        ws.Set(s, "A2", "7");
        ws.Set(s, "A3", true);
        ws.Set(s, "A4", 2);
        ws.Set(s, "A6", 3);
        // Blanks as COUNTBLANK sees them: "" from a formula counts, a zero does not.
        ws.SetFormula(s, "B1", "=\"\"");
        ws.Set(s, "B2", 0);
        ws.Set(s, "B3", "x");
        ws.Set(s, "C1", ErrorValue::NA);
    }
    Value Eval(const std::string& text) {
        return engine.EvaluateValue(*ParseFormula(text, ParseOptions{RefStyle::A1, 1, 10, ws.grid}), Place{s, 1, 10});
    }
    void Check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.formula);
            Value got = Eval(c.formula);
            if (c.expected.IsNumber() && got.IsNumber())
                EXPECT_NEAR(got.Number(), c.expected.Number(), 1e-9 * std::max(1.0, std::fabs(c.expected.Number())));
            else
                EXPECT_EQ(got, c.expected);
        }
    }
    sim::formula::testing::TestWorkspace ws;
    Engine engine{ws};
    SheetId s;
};

TEST_F(WorksheetFunctions, Math) {
    Check({
        // ROUNDUP away from zero, ROUNDDOWN toward zero, on the 15 digits the host holds.
        {"=ROUNDUP(3.2,0)", 4},
        {"=ROUNDUP(-3.14159,1)", -3.2},
        {"=ROUNDUP(31415.92654,-2)", 31500},
        {"=ROUNDUP(0.001,0)", 1},
        {"=ROUNDUP(-0.001,2)", -0.01},
        {"=ROUNDUP(0.1+0.2,1)", 0.3},
        {"=ROUNDUP(999.1,-3)", 1000},
        {"=ROUNDDOWN(3.7,0)", 3},
        {"=ROUNDDOWN(-3.14159,1)", -3.1},
        {"=ROUNDDOWN(31415.92654,-2)", 31400},
        {"=ROUNDDOWN(0.5,-1)", 0},
        {"=ROUNDDOWN(2.5,1.9)", 2.5},
        {"=ROUNDUP(\"a\",1)", ErrorValue::Value},
        // PRODUCT: numbers of references only; values given directly are coerced; nothing to multiply is 0.
        {"=PRODUCT(A1:A6)", 30},
        {"=PRODUCT(A1:A6,\"2\",TRUE)", 60},
        {"=PRODUCT(E1:E3)", 0},
        {"=PRODUCT({2,3},4)", 24},
        {"=PRODUCT(A1:C1)", ErrorValue::NA},
        {"=PRODUCT(2,\"a\")", ErrorValue::Value},
        {"=PRODUCT(1E200,1E200)", ErrorValue::Num},
        {"=SQRT(16)", 4},
        {"=SQRT(-16)", ErrorValue::Num},
        {"=SQRT(\"abc\")", ErrorValue::Value},
        // POWER: 0^0 and roots of negatives are #NUM!, 0 to a negative power #DIV/0!.
        {"=POWER(5,2)", 25},
        {"=POWER(4,5/4)", 5.656854249492381},
        {"=POWER(-2,3)", -8},
        {"=POWER(2,-1)", 0.5},
        {"=POWER(0,0)", ErrorValue::Num},
        {"=POWER(0,-1)", ErrorValue::Div0},
        {"=POWER(-8,1/3)", ErrorValue::Num},
        {"=POWER(10,400)", ErrorValue::Num},
        {"=SIGN(10)", 1},
        {"=SIGN(4-4)", 0},
        {"=SIGN(-0.00001)", -1},
        {"=SIGN(C1)", ErrorValue::NA},
        // LARGE and SMALL rank the numbers only; k is rounded up to a whole rank.
        {"=LARGE(A1:A6,1)", 5},
        {"=LARGE(A1:A6,3)", 2},
        {"=SMALL(A1:A6,1)", 2},
        {"=SMALL(A1:A6,3)", 5},
        {"=LARGE({3,5,3,5,4},2)", 5},
        {"=LARGE({3,5,3,5,4},3)", 4},
        {"=SMALL({3,5,3,5,4},2)", 3},
        {"=LARGE({1,2,3},1.5)", 2},
        {"=LARGE(A1:A6,4)", ErrorValue::Num},
        {"=SMALL({1,2},0)", ErrorValue::Num},
        {"=LARGE(E1:E3,1)", ErrorValue::Num},
        {"=LARGE(A1:C1,1)", ErrorValue::NA},
        {"=LARGE(A1:A6,\"x\")", ErrorValue::Value},
        {"=COUNTBLANK(B1:B5)", 3},
        {"=COUNTBLANK(A1:A6)", 1},
        {"=COUNTBLANK(A:A)", 1048576 - 5},
    });
}

TEST_F(WorksheetFunctions, Text) {
    Check({
        {"=REPT(\"*-\",3)", "*-*-*-"},
        {"=REPT(\"東京\",2.9)", "東京東京"},
        {"=REPT(\"ab\",0)", ""},
        {"=REPT(\"ab\",-1)", ErrorValue::Value},
        // A cell holds 32767 UTF-16 units at most; a character outside the BMP counts two.
        {"=LEN(REPT(\"ab\",16383))", 32766},
        {"=REPT(\"ab\",16384)", ErrorValue::Value},
        {"=REPT(\"😀\",16384)", ErrorValue::Value},
        {"=LEN(REPT(\"😀\",16383))", 32766},
        // FIND tells case apart and takes ? and * as they are.
        {"=FIND(\"M\",\"Miriam McGovern\")", 1},
        {"=FIND(\"m\",\"Miriam McGovern\")", 6},
        {"=FIND(\"M\",\"Miriam McGovern\",3)", 8},
        {"=FIND(\"A\",\"abc\")", ErrorValue::Value},
        {"=FIND(\"?\",\"a?b\")", 2},
        {"=FIND(\"本社\",\"東京の'本社' 1\")", 5},
        {"=FIND(\"c\",\"😀abc\")", 5},
        {"=FIND(\"\",\"abc\")", 1},
        {"=FIND(\"\",\"abc\",3)", 3},
        {"=FIND(\"a\",\"abc\",0)", ErrorValue::Value},
        {"=FIND(\"a\",\"abc\",4)", ErrorValue::Value},
        {"=FIND(\"a\",\"abca\",2)", 4},
        {"=FIND(1,12.5)", 1},
        {"=FIND(\"a\",C1)", ErrorValue::NA},
        // SEARCH ignores case and reads ? * ~ as wildcards.
        {"=SEARCH(\"e\",\"Statements\",6)", 7},
        {"=SEARCH(\"margin\",\"Profit Margin\")", 8},
        {"=SEARCH(\"p?o\",\"Profit\")", 1},
        {"=SEARCH(\"f*t\",\"Profit\")", 4},
        {"=SEARCH(\"*t\",\"Profit\")", 1},
        {"=SEARCH(\"i?\",\"Profit\")", 5},
        {"=SEARCH(\"t?\",\"Profit\")", ErrorValue::Value},
        {"=SEARCH(\"~?\",\"a?b\")", 2},
        {"=SEARCH(\"~*\",\"a*b\")", 2},
        {"=SEARCH(\"~\",\"a~b\")", 2},
        {"=SEARCH(\"~~\",\"a~b\")", 2},
        {"=SEARCH(\"*\",\"abc\",2)", 2},
        {"=SEARCH(\"b*\",\"abc\")", 2},
        {"=SEARCH(\"b*?d\",\"abcbd\")", 2},
        // Long texts that defeat a backtracking matcher are answered at once.
        {"=SEARCH(\"a*a*b\",REPT(\"a\",30000))", ErrorValue::Value},
        {"=SEARCH(\"a*a*b\",REPT(\"a\",30000)&\"b\")", 1},
        {"=SEARCH(\"?*ab\",REPT(\"a\",30000)&\"b\")", 1},
        {"=SEARCH(\"x*\",\"abc\")", ErrorValue::Value},
        {"=SEARCH(\"ｂ\",\"ＡＢＣ\")", 2},
        {"=SEARCH(\"?c\",\"😀abc\")", 4},
        {"=SEARCH(\"A\",\"abca\",2)", 4},
        {"=SEARCH(\"a\",\"\")", ErrorValue::Value},
        {"=SEARCH(\"a\",\"abc\",4)", ErrorValue::Value},
    });
}

// Serial 45356 is Tuesday 2024-03-05; serial 60 is the 29 February 1900 the host counts.
TEST_F(WorksheetFunctions, Dates) {
    Check({
        {"=YEAR(45356)", 2024},
        {"=MONTH(45356)", 3},
        {"=DAY(45356.75)", 5},
        {"=YEAR(\"2024/3/5\")", 2024},
        {"=MONTH(60)", 2},
        {"=DAY(60)", 29},
        {"=DAY(61)", 1},
        {"=YEAR(0)", 1900},
        {"=MONTH(0)", 1},
        {"=DAY(0)", 0},
        {"=YEAR(2958465)", 9999},
        {"=YEAR(2958466)", ErrorValue::Num},
        {"=YEAR(-1)", ErrorValue::Num},
        {"=MONTH(\"abc\")", ErrorValue::Value},
        {"=DAY(C1)", ErrorValue::NA},
        {"=HOUR(0.75)", 18},
        {"=HOUR(45356.5)", 12},
        {"=MINUTE(\"12:45\")", 45},
        {"=SECOND(TIME(1,2,3))", 3},
        {"=HOUR(TIME(1,2,3))", 1},
        {"=MINUTE(TIME(1,2,3))", 2},
        {"=HOUR(0.99999999)", 0},  // a hair before midnight shows as 0:00:00
        {"=SECOND(0.7001157)", 10},
        {"=HOUR(-0.5)", ErrorValue::Num},
        // WEEKDAY counts by type; serial 1 is a Sunday and serial 0 a Saturday, as the host has them.
        {"=WEEKDAY(45356)", 3},
        {"=WEEKDAY(45356,1)", 3},
        {"=WEEKDAY(45356,2)", 2},
        {"=WEEKDAY(45356,3)", 1},
        {"=WEEKDAY(45356,11)", 2},
        {"=WEEKDAY(45356,12)", 1},
        {"=WEEKDAY(45356,13)", 7},
        {"=WEEKDAY(45356,14)", 6},
        {"=WEEKDAY(45356,15)", 5},
        {"=WEEKDAY(45356,16)", 4},
        {"=WEEKDAY(45356,17)", 3},
        {"=WEEKDAY(45356,4)", ErrorValue::Num},
        {"=WEEKDAY(45356,0)", ErrorValue::Num},
        {"=WEEKDAY(1)", 1},
        {"=WEEKDAY(0)", 7},
        {"=WEEKDAY(60)", 4},
        {"=WEEKDAY(61)", 5},
        {"=WEEKDAY(-1)", ErrorValue::Num},
        // TIME keeps the time of day; arguments run over, and may be negative while the whole is not.
        {"=TIME(12,0,0)", 0.5},
        {"=TIME(16,48,10)", 0.7001157407407407},
        {"=TIME(25,0,0)", 1.0 / 24},
        {"=TIME(0,750,0)", 0.5208333333333334},
        {"=TIME(1,-30,0)", 1.0 / 48},
        {"=TIME(1.9,0,59.9)", (3600.0 + 59) / 86400},
        {"=TIME(0,-1,0)", ErrorValue::Num},
        {"=TIME(32768,0,0)", ErrorValue::Num},
        {"=TIME(0,0,32767)", 32767.0 / 86400},
        {"=TIME(\"a\",0,0)", ErrorValue::Value},
    });
}

}  // namespace
