// Texts read as numbers the way the Japanese-locale host reads them, and the host's 1900 calendar.
#include <gtest/gtest.h>

#include "sim/formula/date_serial.h"
#include "test_workspace.h"

namespace {

using namespace sim::formula;
using host::ErrorValue;
using host::Value;

class Conversions : public ::testing::Test {
public:
    void SetUp() override { s = ws.AddSheet("Book1.xlsx", "Sheet1"); }
    Value Eval(const std::string& text) {
        return engine.EvaluateValue(*ParseFormula(text, ParseOptions{RefStyle::A1, 1, 1, ws.grid}), Place{s, 1, 1});
    }
    sim::formula::testing::TestWorkspace ws;
    Engine engine{ws};
    SheetId s;
};

struct Case {
    const char* formula;
    Value expected;
};

TEST_F(Conversions, TextsReadAsNumbers) {
    const long year = SerialToDate(NowSerial()).year;
    const double second_of_january = *DateSerial(year, 1, 2);
    const Case cases[] = {
        // Signs, parentheses, separators, percent, currency, blanks.
        {"=--\"(5)\"", -5},
        {"=\"1,234\"+0", 1234},
        {"=\"50%\"*1", 0.5},
        {"=\" 3 \"+0", 3},
        {"=VALUE(\"(5%)\")", -0.05},
        {"=VALUE(\"$1,234.5\")", 1234.5},
        {"=VALUE(\"¥1,000\")", 1000},
        {"=VALUE(\"-$5\")", -5},
        {"=VALUE(\"1e3\")", 1000},
        {"=VALUE(\".5\")", 0.5},
        {"=VALUE(\"1 1/2\")", 1.5},
        // Full-width digits, signs and separators, the ideographic blank, the full-width yen sign.
        {"=VALUE(\"１２３\")", 123},
        {"=VALUE(\"－５\")", -5},
        {"=VALUE(\"１，２３４．５\")", 1234.5},
        {"=VALUE(\"　７　\")", 7},
        {"=VALUE(\"￥１，０００\")", 1000},
        // Dates, year first as the Japanese locale writes them; two numbers are a month and day of this year.
        {"=VALUE(\"1/2\")", second_of_january},
        {"=\"1/2\"+0", second_of_january},
        {"=VALUE(\"2024/3/5\")", 45356},
        {"=VALUE(\"2024-3-5\")", 45356},
        {"=VALUE(\"24/3/5\")", 45356},
        {"=VALUE(\"2024/3\")", 45352},
        {"=VALUE(\"2024年3月5日\")", 45356},
        {"=VALUE(\"令和6年3月5日\")", 45356},
        {"=VALUE(\"R6.3.5\")", 45356},
        {"=VALUE(\"平成31年4月30日\")", 43585},
        {"=VALUE(\"1900/2/29\")", 60},
        // Times, alone and after a date.
        {"=VALUE(\"12:30\")", 0.5208333333333334},
        {"=VALUE(\"1:30 PM\")", 0.5625},
        {"=VALUE(\"午後1時30分\")", 0.5625},
        {"=VALUE(\"90:00\")", 3.75},
        {"=VALUE(\"2024/3/5 12:00\")", 45356.5},
        // Not numbers.
        {"=VALUE(\"2023/2/29\")", ErrorValue::Value},
        {"=VALUE(\"13:60\")", ErrorValue::Value},
        {"=VALUE(\"1,23\")", ErrorValue::Value},
        {"=VALUE(\"--5\")", ErrorValue::Value},
        {"=VALUE(\"(-5)\")", ErrorValue::Value},
        {"=VALUE(\"TRUE\")", ErrorValue::Value},
        {"=VALUE(\"3/5/2024\")", ErrorValue::Value},
        {"=\"abc\"+1", ErrorValue::Value},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        Value got = Eval(c.formula);
        if (c.expected.IsNumber() && got.IsNumber())
            EXPECT_NEAR(got.Number(), c.expected.Number(), 1e-12);
        else
            EXPECT_EQ(got, c.expected);
    }
}

// The host counts a 29 February 1900 (serial 60), so every later date is one more than the calendar's count.
TEST_F(Conversions, DatesFollowTheHostsLeapYear1900) {
    const Case cases[] = {
        {"=DATE(1900,2,29)", 60},
        {"=DATE(1900,2,28)", 59},
        {"=DATE(1900,3,1)", 61},
        {"=DATE(1900,1,60)", 60},
        {"=DATE(1900,3,0)", 60},
        {"=DATE(1900,2,30)", 61},
        {"=DATE(2023,2,29)=DATE(2023,3,1)", true},
        {"=DATE(2024,2,29)", 45351},
        {"=TEXT(60,\"yyyy/m/d\")", "1900/2/29"},
        {"=TEXT(DATE(1900,2,29)+1,\"yyyy/m/d\")", "1900/3/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(Eval(c.formula), c.expected);
    }
}

}  // namespace
