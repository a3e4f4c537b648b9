// Pieces of the format with rules of their own: escaped strings, cell references, shared-formula shifting,
// numbers and dates.
#include <gtest/gtest.h>

#include "minimal_package.h"
#include "sim/io/cell_ref.h"
#include "sim/io/date_serial.h"
#include "sim/io/formula_shift.h"
#include "sim/io/palette.h"
#include "sim/io/xlsx_reader.h"
#include "sim/io/xml_writer.h"
#include "sim/io/xstring.h"

using namespace sim::io;

TEST(Xstring, ControlCharactersAndLiteralEscapesSurviveEncoding) {
    struct Case {
        std::string plain, encoded;
    };
    Case cases[] = {
        {"abc", "abc"},
        {std::string("a\x01z", 3), "a_x0001_z"},
        {"tab\tand\nline", "tab\tand\nline"},
        {"_x0041_", "_x005F_x0041_"},  // looks like an escape, so it is escaped itself
        {"_x41_ and _xZZZZ_", "_x41_ and _xZZZZ_"},
        {"売上_x", "売上_x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeXstring(c.plain), c.encoded);
        EXPECT_EQ(DecodeXstring(c.encoded), c.plain);
    }
    EXPECT_EQ(DecodeXstring("_x000D_"), "\r");
}

TEST(XmlWriter, EscapesTextAndAttributes) {
    XmlWriter w;
    w.Start("a");
    w.Attribute("v", "x<\"&\n'");
    w.Text("1 < 2 & 3 > 2\r");
    w.Start("b");
    w.End();
    w.End();
    std::string out = w.Take();
    EXPECT_NE(out.find(R"(<a v="x&lt;&quot;&amp;&#10;'">1 &lt; 2 &amp; 3 &gt; 2&#13;<b/></a>)"), std::string::npos)
        << out;
}

TEST(XmlWriter, NumbersReadBackExactly) {
    for (double d : {0.1, 1.0 / 3, 1e-300, 123456789012345.0, -2.5, 1e20, 4.35}) {
        std::string text = NumberText(d);
        EXPECT_EQ(std::stod(text), d) << text;
    }
    EXPECT_EQ(NumberText(42), "42");
}

TEST(CellRefs, ParseAndFormat) {
    EXPECT_EQ(ColumnNumber("XFD"), 16384);
    EXPECT_EQ(ColumnNumber("XFE"), 0);
    EXPECT_EQ(ColumnLetters(703), "AAA");
    EXPECT_EQ(ParseCellRef("$AB$12"), (CellRef{12, 28}));
    EXPECT_FALSE(ParseCellRef("A0"));
    EXPECT_FALSE(ParseCellRef("A1048577"));
    auto list = ParseRangeList("A1:B2 D5 C:E 3:4");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(FormatRangeList(list), "A1:B2 D5 C:E 3:4");
    EXPECT_EQ(list[0], (RangeRef{{1, 1}, {2, 2}}));
}

TEST(FormulaShift, MovesRelativePartsOnly) {
    struct Case {
        const char* formula;
        long rows, columns;
        const char* expected;
    };
    Case cases[] = {
        {"A1+$B$2+C$3+$D4", 2, 1, "B3+$B$2+D$3+$D6"},
        {"SUM(A1:B2)*LOG10(A1)", 1, 0, "SUM(A2:B3)*LOG10(A2)"},
        {"Sheet2!A1+'売上 表'!B2", 1, 1, "Sheet2!B2+'売上 表'!C3"},
        {"\"A1\"&A1", 1, 0, "\"A1\"&A2"},
        {"SUM(A:A)+SUM(1:1)", 1, 1, "SUM(B:B)+SUM(2:2)"},
        {"A1-1", -1, 0, "#REF!-1"},
        {"Table1[Col1]+A1", 0, 1, "Table1[Col1]+B1"},
        {"IF(ISERROR(A1),#N/A,A1)", 1, 0, "IF(ISERROR(A2),#N/A,A2)"},
        {"zvk⇔1!A1", 1, 0, "zvk⇔1!A2"},
        {"MyName+1.5E+3", 5, 5, "MyName+1.5E+3"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShiftFormula(c.formula, c.rows, c.columns), c.expected) << c.formula;
}

TEST(FormulaShift, SharedFormulasAreExpandedWhenRead) {
    auto doc = ReadWorkbookBytes(io_test::MinimalWorkbook(
        R"(<sheetData><row r="1"><c r="B1"><f t="shared" ref="B1:C2" si="0">A1*$A$1</f><v>1</v></c>)"
        R"(<c r="C1"><f t="shared" si="0"/><v>1</v></c></row>)"
        R"(<row r="2"><c r="B2"><f t="shared" si="0"/><v>2</v></c><c r="C2"><f t="shared" si="0"/></c></row>)"
        R"(</sheetData>)"));
    const auto& s = doc.sheets[0];
    ASSERT_EQ(s.cells.size(), 4u);
    std::vector<std::string> texts;
    for (const auto& c : s.cells) texts.push_back(s.formulas.at(c.formula).text);
    EXPECT_EQ(texts, (std::vector<std::string>{"A1*$A$1", "B1*$A$1", "A2*$A$1", "B2*$A$1"}));
    EXPECT_EQ(s.cells[2].value, host::Value(2.0));
}

TEST(Dates, IsoTextBecomesSerialNumbers) {
    EXPECT_EQ(IsoDateToSerial("1900-01-01", false), 1.0);
    EXPECT_EQ(IsoDateToSerial("1900-03-01", false), 61.0);  // after the host's phantom 29 February 1900
    EXPECT_EQ(IsoDateToSerial("2024-01-01T12:00:00", false), 45292.5);
    EXPECT_EQ(IsoDateToSerial("1904-01-02", true), 1.0);
    EXPECT_FALSE(IsoDateToSerial("yesterday", false));
}

TEST(Palette, HostIndexesAndFileIndexes) {
    EXPECT_EQ(RgbOfFileIndex(FileIndexOfColorIndex(6)), 0xFFFF00u);  // yellow
    EXPECT_EQ(ColorIndexOfFileIndex(13), 6);
    EXPECT_EQ(NearestColorIndex(0xFE0101), 3);  // red
    EXPECT_EQ(NearestColorIndex(0xFFFF00), 6);  // the first of the two yellows
    EXPECT_EQ(HostColorOfRgb(0x112233), 0x332211);
    ThemeColors theme;
    EXPECT_EQ(ResolveRgb(Color::Theme(1), {}, theme, 0), 0x000000u);
    EXPECT_EQ(ResolveRgb(Color::Theme(0, -0.5), {}, theme, 0), 0x808080u);
}
