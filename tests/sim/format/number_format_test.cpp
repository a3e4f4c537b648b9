// Number formats as the Japanese-locale host applies them, one table per family. TEXT and what a cell displays
// come from the same formatter; the last tests check both through the host's own members.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sim/format/number_format.h"
#include "support/sim_fixture.h"

namespace {

using host::Value;
using sim::format::DisplayText;
using sim::format::FormatForText;

struct Case {
    const char* format;
    Value value;
    std::optional<std::string> text;  // nullopt: TEXT gives #VALUE!
};

void Check(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE(std::string(c->format) + " of " + c->value.ToDisplayText());
        EXPECT_EQ(FormatForText(c->value, c->format), c->text);
    }
}

constexpr double kTuesday = 45356;  // 2024-03-05, a Tuesday

TEST(NumberFormat, DigitsGroupingScalingAndLiterals) {
    const Case cases[] = {
        {"#,##0;[Red]-#,##0", -5, "-5"},
        {"#,##0;[赤]-#,##0", -1234, "-1,234"},
        {"#,##0,", 1234567, "1,235"},
        {"0.0,,\"M\"", 12345678, "12.3M"},
        {"#,##0", 999999999999999.0, "999,999,999,999,999"},
        {"#,##0", 1234567.891, "1,234,568"},
        {"0.00", 2.675, "2.68"},
        {"0.00", -3.14159, "-3.14"},
        {"#,##0.00", 1234.5, "1,234.50"},
        {"0.0%", 0.256, "25.6%"},
        {"0%", 1.5, "150%"},
        {"000", 7, "007"},
        {"0.##", 1, "1."},
        {"#.00", 0.5, ".50"},
        {"#", 0, ""},
        {"0.0#", 3.14159, "3.14"},
        {"??.??", 1.5, " 1.5 "},
        {"000-0000", 1234567, "123-4567"},
        {"$#,##0_);($#,##0)", 1234, "$1,234 "},
        {"$#,##0_);($#,##0)", -1234, "($1,234)"},
        {"#,##0円", 1234, "1,234円"},
        {"[$¥-411]#,##0", 1234, "¥1,234"},
        {"\\$0.00\\ ", 5, "$5.00 "},
        {"*-0", 5, "5"},
        {"0;0;\"zero\"", 0, "zero"},
        {"0;-0;;@", 0, ""},
        {"0;(0)", -7, "(7)"},
        {"\"x\"", -3, "-x"},
        {"", 5, ""},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST(NumberFormat, GeneralScientificAndFractions) {
    const Case cases[] = {
        // General shows at most 11 characters besides the sign.
        {"General", 1.0 / 3, "0.333333333"},
        {"General", 12345678901.0, "12345678901"},
        {"General", 123456789012.0, "1.23457E+11"},
        {"General", -1.5, "-1.5"},
        {"General", 0.0001234, "0.0001234"},
        {"General", 1.234e-9, "1.234E-09"},
        {"General", 1e100, "1E+100"},
        {"G/標準", 0.1 + 0.2, "0.3"},
        {"\"Total: \"General", 5, "Total: 5"},
        {"@", 1234.5, "1234.5"},
        // Scientific.
        {"0.0E+00", 1234.5, "1.2E+03"},
        {"0.00E+00", 0.000123, "1.23E-04"},
        {"0.00E-00", 1234, "1.23E03"},
        {"0.00e+00", 12345, "1.23e+04"},
        {"##0.0E+0", 12345, "12.3E+3"},
        {"0.00E+00", 0, "0.00E+00"},
        {"0.0E+00", 9.96, "1.0E+01"},
        {"0.0E+00", -1234.5, "-1.2E+03"},
        // Fractions: the whole part, then the nearest fraction with as many denominator digits as given.
        {"# ?/?", 1.5, "1 1/2"},
        {"# ?/?", 0.5, " 1/2"},
        {"# ?/?", 2, "2    "},
        {"# ?/?", -1.25, "-1 1/4"},
        {"# ?\?/?\?", 2.3333333, "2  1/3 "},
        {"?/?", 1.25, "5/4"},
        {"# ?/8", 1.3, "1 2/8"},
        {"# ?\?/100", 0.37, " 37/100"},
        {"?/?", 1e20, "100000000000000000000/1"},  // no digits left for a fraction
        {"# ?/8", 1e20, "100000000000000000000    "},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST(NumberFormat, DatesTimesAndJapaneseCalendar) {
    const Case cases[] = {
        {"yyyy/mm/dd", kTuesday, "2024/03/05"},
        {"yyyy-m-d h:mm", kTuesday + 0.5, "2024-3-5 12:00"},
        {"yy", kTuesday, "24"},
        {"m/d", kTuesday, "3/5"},
        {"mmm d, yyyy", kTuesday, "Mar 5, 2024"},
        {"mmmm mmmmm", kTuesday, "March M"},
        {"ddd dddd", kTuesday, "Tue Tuesday"},
        {"aaa aaaa", kTuesday, "火 火曜日"},
        {"yyyy年m月d日(aaa)", kTuesday, "2024年3月5日(火)"},
        {"[$-F800]dddd, mmmm dd, yyyy", kTuesday, "2024年3月5日"},
        {"[$-411]yyyy\"年\"m\"月\"d\"日\"", kTuesday, "2024年3月5日"},
        // Eras: letter, first character, name; the year within the era.
        {"ggge\"年\"m\"月\"d\"日\"", kTuesday, "令和6年3月5日"},
        {"gge", kTuesday, "令6"},
        {"ge.m.d", kTuesday, "R6.3.5"},
        {"ggge年", 32515, "昭和64年"},  // 1989-01-07
        {"ggge年", 32516, "平成1年"},   // 1989-01-08
        {"ggg ee", 43586, "令和 01"},   // 2019-05-01
        {"ggge", 1, "明治33"},          // 1900-01-01
        // Times: minutes after an hour or before seconds; 12-hour markers as written.
        {"h:mm AM/PM", 0.75, "6:00 PM"},
        {"h:mm am/pm", 0.25, "6:00 am"},
        {"hh:mm:ss A/P", 0.5, "12:00:00 P"},
        {"午前/午後h時mm分", 0.6, "午後2時24分"},
        {"mm:ss", 0.5 + 65.0 / 86400, "01:05"},
        {"h \"h\" m \"m\"", 0.5 + 65.0 / 86400, "12 h 1 m"},
        {"h:mm:ss.00", 0.5 + 1.5 / 86400, "12:00:01.50"},
        {"h:mm", 0.999999, "0:00"},
        // Elapsed time counts past a day.
        {"[h]:mm", 1.5, "36:00"},
        {"[mm]:ss", 0.0625, "90:00"},
        {"[ss]", 0.01, "864"},
        // The host's calendar: serial 0 is 1900-01-00, 60 the 29 February 1900 that never was.
        {"yyyy/m/d dddd", 0, "1900/1/0 Saturday"},
        {"yyyy/m/d", 60, "1900/2/29"},
        {"yyyy/m/d", 61, "1900/3/1"},
        {"yyyy/m/d", 2958465, "9999/12/31"},
        // Outside the calendar: TEXT gives #VALUE!.
        {"dddd", 1e308, std::nullopt},
        {"yyyy", -1, std::nullopt},
        {"[h]:mm", -0.5, std::nullopt},
        {"yyyy", 2958466, std::nullopt},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST(NumberFormat, ConditionsAndTextSections) {
    const Case cases[] = {
        {"[>=100]\"big\";[<0]\"neg\";\"small\"", 150, "big"},
        {"[>=100]\"big\";[<0]\"neg\";\"small\"", -5, "neg"},
        {"[>=100]\"big\";[<0]\"neg\";\"small\"", 5, "small"},
        {"[>=1000]#,##0,\"K\";0", 12345, "12K"},
        {"[>=1000]#,##0,\"K\";0", -5000, "-5000"},
        {"[<0]\"neg \"0;0", -5, "neg 5"},
        {"[Red][>100]0;[Blue]0", 50, "50"},
        {"[=1]\"one\";0", 1, "one"},
        {"[=1]\"one\";0", 2, "2"},
        // Texts: the fourth section (or a section holding @); a text that reads as a number is that number.
        {"0.0;-0.0;0;\"<\"@\">\"", "abc", "<abc>"},
        {"@\" 様\"", "田中", "田中 様"},
        {"0.00", "abc", "abc"},
        {"0.0", "12", "12.0"},
        {"0.0", " 1,234 ", "1234.0"},
        {"yyyy", "2024/3/5", "2024"},
        {"0.0", true, "TRUE"},
        {"0.0", Value(), "0.0"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A cell shows what TEXT gives, and hashes where the format cannot show the number.
TEST(NumberFormat, CellsDisplayWhatTextGives) {
    EXPECT_EQ(DisplayText(-1, "yyyy/m/d"), "########");
    EXPECT_EQ(DisplayText("abc", "0.00"), "abc");
    EXPECT_EQ(DisplayText("abc", "@\"!\""), "abc!");
    EXPECT_EQ(DisplayText(host::ErrorValue::NA, "0.00"), "#N/A");
    EXPECT_EQ(DisplayText(Value(), "0.00"), "");
    EXPECT_EQ(DisplayText(1.0 / 3, ""), "0.333333333");

    test::SimFixture f;
    auto sheet = f.AddBook({"Sheet1"})->Sheets()->Item("Sheet1");
    struct Shown {
        const char* format;
        const char* formula;
        const char* text;
    };
    const Shown cells[] = {
        {"General", "=1/3", "0.333333333"},
        {"#,##0", "=1234567.8", "1,234,568"},
        {"0.0%", "=0.256", "25.6%"},
        {"yyyy/m/d", "=DATE(2024,3,5)", "2024/3/5"},
        {"ggge\"年\"m\"月\"d\"日\"(aaa)", "=DATE(2024,3,5)", "令和6年3月5日(火)"},
        {"[h]:mm", "=1.5", "36:00"},
        {"yyyy/m/d", "=-1", "########"},
        {"@", "=12.5", "12.5"},
    };
    long row = 1;
    for (const Shown& c : cells) {
        SCOPED_TRACE(c.format);
        auto cell = sheet->Cells(row++, 1);
        cell->SetFormula(c.formula);
        cell->SetNumberFormat(c.format);
        EXPECT_EQ(cell->Text(), c.text);
        // TEXT of the same value with the same format gives the same text wherever it can.
        if (std::string(c.text) != "########") {
            auto check = sheet->Cells(row - 1, 2);
            std::string quoted;
            for (char ch : std::string(c.format)) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            check->SetFormula("=TEXT(A" + std::to_string(row - 1) + ",\"" + quoted + "\")");
            EXPECT_EQ(check->Value(), Value(c.text));
        }
    }
}

}  // namespace
