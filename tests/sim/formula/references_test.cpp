// References to a run of sheets (3-D) and into other books, open or not.
#include <gtest/gtest.h>

#include "sim/formula/printer.h"
#include "test_workspace.h"

namespace {

using namespace sim::formula;
using host::ErrorValue;
using host::Value;

class References : public ::testing::Test {
public:
    void SetUp() override {
        summary = ws.AddSheet("Book1.xlsx", "Summary");
        for (const char* name : {"Jan", "Feb", "Sheet 3", "Mar"}) months.push_back(ws.AddSheet("Book1.xlsx", name));
        for (size_t k = 0; k < months.size(); ++k) {
            ws.Set(months[k], "A1", static_cast<double>(k + 1));
            ws.Set(months[k], "A2", static_cast<double>(10 * (k + 1)));
        }
        ws.Set(months[1], "A3", "text");
    }
    Value Eval(const std::string& text) {
        return engine.EvaluateValue(*ParseFormula(text, ParseOptions{RefStyle::A1, 1, 1, ws.grid}),
                                    Place{summary, 1, 1});
    }

    sim::formula::testing::TestWorkspace ws;
    Engine engine{ws};
    SheetId summary;
    std::vector<SheetId> months;
};

TEST_F(References, RunsOfSheetsAreReadSheetBySheetInTabOrder) {
    const std::pair<const char*, Value> cases[] = {
        {"=SUM(Jan:Mar!A1)", 10},
        {"=SUM(Mar:Jan!A1:A3)", 110},
        {"=SUM(Jan:Feb!A1)", 3},
        {"=SUM('Feb:Sheet 3'!A2)", 50},
        {"=SUM(Feb:Feb!A1:A2)", 22},
        {"=COUNT(Jan:Mar!A1:A3)", 8},
        {"=COUNTA(Jan:Mar!A3)", 1},
        {"=AVERAGE(Jan:Mar!A2)", 25},
        {"=MAX([Book1.xlsx]Jan:Mar!A1)", 4},
        {"=SUM(Jan:Nope!A1)", ErrorValue::Ref},
        {"=Jan:Mar!A1", ErrorValue::Value},  // a value position takes one cell
        {"=SUM(INDIRECT(\"Jan:Mar!A1\"))", ErrorValue::Ref},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Eval(text), expected);
    }
}

TEST_F(References, RunsOfSheetsPrintAsTyped) {
    for (const char* text : {"=SUM(Jan:Mar!A1)", "=SUM('Jan:Sheet 3'!$A$1:B2)", "=SUM('[My Book.xlsx]Jan:Mar'!A1)",
                             "=SUM([Book1.xlsx]Jan:Mar!A1,Jan!B2)"}) {
        SCOPED_TRACE(text);
        FormulaPtr f = ParseFormula(text, ParseOptions{RefStyle::A1, 5, 5, ws.grid});
        EXPECT_EQ(PrintFormula(*f, PrintOptions{RefStyle::A1, 5, 5, ws.grid}), text);
        std::string r1c1 = PrintFormula(*f, PrintOptions{RefStyle::R1C1, 5, 5, ws.grid});
        EXPECT_EQ(PrintFormula(*ParseFormula(r1c1, ParseOptions{RefStyle::R1C1, 5, 5, ws.grid}),
                               PrintOptions{RefStyle::A1, 5, 5, ws.grid}),
                  text);
    }
    EXPECT_EQ(PrintFormula(*ParseFormula("=SUM(Jan:Mar!A1)", ParseOptions{RefStyle::A1, 1, 1, ws.grid}),
                           PrintOptions{RefStyle::R1C1, 1, 1, ws.grid}),
              "=SUM(Jan:Mar!RC)");
}

// A reference into a book that is not open shows the value the cell had (from its file, or last computed) until
// the links are updated; without one it is #REF!.
TEST_F(References, ClosedBooksKeepTheLastValue) {
    ws.SetLoaded(summary, "B1", "=[Prices.xlsx]Sheet1!A1*2", 84.0);
    ws.SetLoaded(summary, "B2", "='[1]Ext'!A1", "cached text");
    ws.SetFormula(summary, "B3", "=[Prices.xlsx]Sheet1!A1*2");
    EXPECT_EQ(engine.CellValue(summary, 1, 2), Value(84.0));
    EXPECT_EQ(engine.CellValue(summary, 2, 2), Value("cached text"));
    EXPECT_EQ(engine.CellValue(summary, 3, 2), Value(ErrorValue::Ref));

    SheetId prices = ws.AddSheet("Prices.xlsx", "Sheet1");
    ws.Set(prices, "A1", 5);
    EXPECT_EQ(engine.CellValue(summary, 1, 2), Value(10.0));
    ws.CloseBook("Prices.xlsx");
    EXPECT_EQ(engine.CellValue(summary, 1, 2), Value(10.0));
}

}  // namespace
