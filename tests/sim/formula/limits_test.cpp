// The host's limits on formulas, and inputs that once crashed the engine or read outside memory: each is
// refused with a clear error or computed as the host computes it, in bounded stack, time and memory.
#include <gtest/gtest.h>

#include <filesystem>

#include "sim/formula/parser.h"
#include "sim/formula/printer.h"
#include "sim/io/xlsx_file_service.h"
#include "support/sim_fixture.h"
#include "test_workspace.h"

namespace {

namespace fs = std::filesystem;
using namespace sim::formula;
using host::ErrorValue;
using host::Value;

const fs::path kRegressions = fs::path(QUORLEX_SOURCE_DIR) / "fuzz/regressions";

std::string Repeat(const std::string& piece, size_t times) {
    std::string s;
    s.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) s += piece;
    return s;
}

// A function call nested `depth` deep: ABS(ABS(...(1)...)).
std::string Nested(const std::string& function, int depth) {
    return "=" + Repeat(function + "(", static_cast<size_t>(depth)) + "1" + Repeat(")", static_cast<size_t>(depth));
}

std::string Arguments(int count) { return "=SUM(1" + Repeat(",1", static_cast<size_t>(count - 1)) + ")"; }

class FormulaLimits : public ::testing::Test {
public:
    void SetUp() override { sheet = ws.AddSheet("Book1.xlsx", "Sheet1"); }

    FormulaPtr Parse(const std::string& text, RefStyle style = RefStyle::A1) {
        return ParseFormula(text, ParseOptions{style, 1, 1, ws.grid});
    }
    Value Eval(const std::string& text) { return engine.EvaluateValue(*Parse(text), Place{sheet, 1, 1}); }

    sim::formula::testing::TestWorkspace ws;
    Engine engine{ws};
    SheetId sheet;
};

// The longest formulas the host takes, made of the longest operator chains, parse, compute and print back in
// both reference styles; one character more is refused.
TEST_F(FormulaLimits, FormulasOfTheMaximumLengthParseComputeAndPrint) {
    struct Case {
        std::string text;
        Value expected;
    };
    const Case cases[] = {
        {"=1" + Repeat("%", 8191), 0.0},                                             // 1 / 100^8191 underflows to 0
        {"=" + Repeat("+1", 4096), 4096.0}, {"=" + Repeat("-", 8190) + "11", 11.0},  // an even number of signs
        {"=22" + Repeat("^1", 4095), 22.0}, {"=11" + Repeat("&1", 4095), Repeat("1", 4097)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12));
        ASSERT_EQ(c.text.size(), 8193u);  // 8,192 after the "="
        FormulaPtr f = Parse(c.text);
        EXPECT_EQ(engine.EvaluateValue(*f, Place{sheet, 5, 5}), c.expected);
        EXPECT_EQ(PrintFormula(*f, PrintOptions{RefStyle::A1, 1, 1, ws.grid}), c.text);
        std::string r1c1 = PrintFormula(*f, PrintOptions{RefStyle::R1C1, 1, 1, ws.grid});
        EXPECT_EQ(PrintFormula(*Parse(r1c1, RefStyle::R1C1), PrintOptions{RefStyle::A1, 1, 1, ws.grid}), c.text);
        EXPECT_THROW(Parse(c.text + "1"), SyntaxError);
    }
    // Length counts UTF-16 units, as the host counts characters.
    std::string kana = "=\"" + Repeat("あ", 8190) + "\"";
    EXPECT_EQ(Eval(kana), Value(Repeat("あ", 8190)));
    EXPECT_THROW(Parse("=\"" + Repeat("あ", 8191) + "\""), SyntaxError);
}

TEST_F(FormulaLimits, NestingAndArgumentsAreBoundedWithAClearError) {
    EXPECT_EQ(Eval(Nested("ABS", 64)), Value(1.0));
    EXPECT_EQ(Eval(Arguments(255)), Value(255.0));
    EXPECT_EQ(Eval("=" + Repeat("(", 255) + "1" + Repeat(")", 255)), Value(1.0));
    struct Refused {
        std::string text;
        std::string message;
    };
    const Refused refused[] = {
        {Nested("ABS", 65), "more than 64 levels of nested functions"},
        {Arguments(256), "more than 255 arguments in a function call"},
        {"=NOSUCH(1" + Repeat(",1", 255) + ")", "more than 255 arguments in a function call"},
        {"=" + Repeat("(", 256) + "1" + Repeat(")", 256), "brackets nested too deeply"},
        {"=" + Repeat("1+", 4096) + "1", "the formula is longer than 8,192 characters"},
        {Repeat("1+", 4096) + "1", "the formula is longer than 8,192 characters"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.text.substr(0, 16));
        try {
            Parse(r.text);
            ADD_FAILURE() << "not refused";
        } catch (const SyntaxError& e) {
            EXPECT_EQ(std::string(e.what()), r.message);
        }
    }
}

// A chain of formula cells whose own formulas are deeply bracketed is settled without overflowing the stack.
TEST_F(FormulaLimits, DeepFormulasInALongChainOfCells) {
    std::string deep = Repeat("ABS(", 60);
    std::string close = Repeat(")", 60);
    ws.Set(sheet, "A1", 1);
    for (int r = 2; r <= 2000; ++r)
        ws.SetFormula(sheet, "A" + std::to_string(r), "=" + deep + "A" + std::to_string(r - 1) + "+1" + close);
    EXPECT_EQ(engine.CellValue(sheet, 2000, 1), Value(2000.0));
}

// Whole numbers taken from huge or fractional arguments, and dates far outside the calendar.
TEST_F(FormulaLimits, HugeArgumentsAreCheckedBeforeTheyBecomeWholeNumbers) {
    ws.Set(sheet, "B1", 5);
    const std::pair<const char*, Value> cases[] = {
        {"=LEFT(\"abc\",1E+300)", "abc"},
        {"=RIGHT(\"abc\",1E+300)", "abc"},
        {"=MID(\"abc\",2,1E+300)", "bc"},
        {"=MID(\"abc\",1E+300,1)", ""},
        {"=ROUND(1,1E+300)", 1.0},
        {"=ROUND(123456,-1E+300)", 0.0},
        {"=ROUND(1E+308,-400)", 0.0},
        {"=INDEX(B1:B3,1E+300)", ErrorValue::Ref},
        {"=CHOOSE(1E+300,1)", ErrorValue::Value},
        {"=MATCH(5,B1:B3,-1E+300)", 1.0},
        {"=VLOOKUP(5,B1:B3,1E+300,FALSE)", ErrorValue::Ref},
        {"=ADDRESS(1E+300,1)", ErrorValue::Value},
        {"=DATE(9E+18,1,1)", ErrorValue::Num},
        {"=DATE(2000,1E+300,1)", ErrorValue::Num},
        {"=DATE(2000,1,-1E+300)", ErrorValue::Num},
        {"=DATE(2000,-1E+15,1)", ErrorValue::Num},
        {"=DATE(9999,12,31)", 2958465.0},
        {"=DATE(9999,12,32)", ErrorValue::Num},
        {"=DATE(1900,1,0)", 0.0},
        {"=DATE(1899,12,31)", 693962.0},  // years below 1900 count from 1900
        {"=DATE(-1,1,1)", ErrorValue::Num},
        {"=TEXT(1E+308,\"dddd\")", ErrorValue::Value},
        {"=TEXT(-1,\"yyyy\")", ErrorValue::Value},
        {"=INDIRECT(\"R99999999999999999999C1\",FALSE)", ErrorValue::Ref},
        {"=INDIRECT(\"R[18446744073709551617]C\",FALSE)", ErrorValue::Ref},
        {"=INDIRECT(\"R1C99999999999999999999\",FALSE)", ErrorValue::Ref},
        {"=1E+308*10", ErrorValue::Num},
        {"=ABS(1E+308*10)", ErrorValue::Num},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Eval(text), expected);
    }
}

// SUMPRODUCT over the whole sheet reads only the filled cells.
TEST_F(FormulaLimits, SumProductOverTheWholeSheetCostsTheFilledCells) {
    sim::formula::SheetId other = ws.AddSheet("Book1.xlsx", "Data");
    ws.Set(other, "A1", 2);
    ws.Set(other, "XFD1048576", 3);
    ws.Set(other, "C7", "text");
    EXPECT_EQ(Eval("=SUMPRODUCT(Data!A:XFD)"), Value(5.0));
    EXPECT_EQ(Eval("=SUMPRODUCT(Data!A:XFD,Data!A:XFD)"), Value(13.0));
    EXPECT_EQ(Eval("=SUMPRODUCT(Data!A:XFD,Data!A:A)"), Value(ErrorValue::Value));
    ws.Set(other, "Q99", ErrorValue::Div0);
    EXPECT_EQ(Eval("=SUMPRODUCT(Data!A1:XFD1048576,Data!A:XFD)"), Value(ErrorValue::Div0));
}

// Books whose formulas once crashed `quorlex show`: they open, and every cell computes as the host would.
TEST(FormulaRegressions, BooksThatCrashedOpenAndCompute) {
    struct Case {
        const char* file;
        const char* cell;
        Value value;
    };
    const Case cases[] = {
        {"cli-show-segv-eval-stack-overflow-pct8191.xlsx", "A1", 0.0},
        {"cli-show-abort-bad_alloc-sumproduct-whole-sheet.xlsx", "A1", 0.0},  // a circular reference
        {"cli-show-oob-read-text-1e308-dddd.xlsx", "A1", ErrorValue::Value},
        {"cli-wrong-result-indirect-r1c1-overflow.xlsx", "B1", ErrorValue::Ref},
        {"cli-wrong-result-indirect-r1c1-overflow.xlsx", "C1", ErrorValue::Ref},
        // Longer than the host takes: kept as read, with the result the file gave (none).
        {"cli-show-abort-bad_alloc-formula-20000-terms.xlsx", "A1", Value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test::SimFixture f;
        sim::io::InstallXlsxFiles(f.host.services());
        auto book = f.app->Workbooks()->Open((kRegressions / "xlsx_package" / c.file).string());
        auto cell = book->Worksheets()->Item(1)->Range(c.cell);
        EXPECT_EQ(cell->Value(), c.value);
        EXPECT_EQ(cell->Text(), c.value.ToDisplayText());
        EXPECT_FALSE(cell->Formula().empty());
    }
}

}  // namespace
