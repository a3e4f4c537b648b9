// Pieces of the format with rules of their own: escaped strings, cell references, shared-formula shifting,
// numbers and dates.
#include <gtest/gtest.h>

#include <charconv>
#include <limits>

#include "minimal_package.h"
#include "sim/book/formula_references.h"
#include "sim/io/cell_ref.h"
#include "sim/io/date_serial.h"
#include "sim/io/package_writers.h"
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

TEST(XmlWriter, WholeNumbersAreWrittenAsIntegers) {
    // Around each power of ten, where the count of digits changes, and at the ends of the range.
    for (long long p = 1;; p *= 10) {
        for (long long v : {p - 1, p, p + 1, -p, -p + 1}) {
            char expected[32], got[32];
            std::string_view want(expected, std::to_chars(expected, expected + 32, v).ptr - expected);
            EXPECT_EQ(std::string_view(got, WriteInteger(got, v) - got), want);
        }
        if (p > std::numeric_limits<long long>::max() / 10) break;  // 10^18: the last power that fits
    }
    for (long long v : {std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()}) {
        char expected[32], got[32];
        std::string_view want(expected, std::to_chars(expected, expected + 32, v).ptr - expected);
        EXPECT_EQ(std::string_view(got, WriteInteger(got, v) - got), want);
    }
    EXPECT_EQ(NumberText(-0.0), "0");
    EXPECT_EQ(NumberText(999999999999999.0), "999999999999999");
    EXPECT_EQ(NumberText(-999999999999999.0), "-999999999999999");
    EXPECT_EQ(NumberText(1e15), "1e+15");
    EXPECT_EQ(NumberText(2.5), "2.5");
}

TEST(SharedStrings, EachTextOnceWithItsFirstIndex) {
    SharedStringTable table;
    std::vector<int> first;
    for (int i = 0; i < 5000; ++i) first.push_back(table.Add("text " + std::to_string(i)));  // grows the index
    for (int i = 4999; i >= 0; --i) EXPECT_EQ(table.Add("text " + std::to_string(i)), first[i]);
    EXPECT_EQ(first[4999], 4999);
    RichString rich;
    rich.phonetic = "<rPh sb=\"0\" eb=\"1\"><t>x</t></rPh>";
    EXPECT_EQ(table.AddRich("text 7", rich), 5000);  // a text with runs of its own is never shared
    EXPECT_EQ(table.Add("text 7"), first[7]);
    EXPECT_EQ(table.References(), 10002u);
}

TEST(SharedStrings, TextsThatNeedItAreEscapedOrPreserved) {
    SharedStringTable table;
    for (std::string_view t :
         {"plain", "", " lead", "trail ", "a&b<c>", "_x0041_", "tab\there", "\xe3\x83\x87", "bad\xff", "ctl\x01"})
        table.Add(t);
    std::string sst = table.Write();
    EXPECT_NE(sst.find("count=\"10\" uniqueCount=\"10\"><si><t>plain</t></si><si><t></t></si>"
                       "<si><t xml:space=\"preserve\"> lead</t></si><si><t xml:space=\"preserve\">trail </t></si>"
                       "<si><t>a&amp;b&lt;c&gt;</t></si><si><t>_x005F_x0041_</t></si><si><t>tab\there</t></si>"
                       "<si><t>\xe3\x83\x87</t></si>"),
              std::string::npos)
        << sst;
    EXPECT_NE(sst.find("<si><t>ctl_x0001_</t></si></sst>"), std::string::npos) << sst;
    EXPECT_NE(SharedStringTable().Write().find("uniqueCount=\"0\"/>"), std::string::npos);
}

TEST(CellRefs, ParseAndFormat) {
    EXPECT_EQ(ParseCellRef("$AB$12"), (CellRef{12, 28}));
    EXPECT_EQ(ParseCellRef("XFD1048576"), (CellRef{1048576, 16384}));
    for (const char* bad : {"A0", "A1048577", "XFE1", "AAAAAAAAAAAAAAAAAAAA1", "A1234567890123456789012345", "1A"})
        EXPECT_FALSE(ParseCellRef(bad)) << bad;
    auto list = ParseRangeList("A1:B2 D5 C:E 3:4");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], (RangeRef{{1, 1}, {2, 2}}));
    // Whole columns and rows are written with cell references, as the host writes them.
    EXPECT_EQ(FormatRangeList(list), "A1:B2 D5 C1:E1048576 A3:XFD4");
}

TEST(FormulaShift, MovesRelativePartsOnly) {
    struct Case {
        const char* formula;
        int32_t rows, columns;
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
    for (const auto& c : cases)
        EXPECT_EQ(sim::MoveRelativeReferences(c.formula, c.rows, c.columns, sim::GridSize{}), c.expected) << c.formula;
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

// Cells with a type and no value are empty, as other readers take them (python3-openpyxl writes every "" so);
// a formula's text result may still be the empty text.
TEST(TypedCells, WithoutAValueAreEmpty) {
    auto doc = ReadWorkbookBytes(io_test::MinimalWorkbook(
        R"(<sheetData><row r="1"><c r="A1" t="s"/><c r="B1" t="b"/><c r="C1" t="e"/><c r="D1" t="str"/>)"
        R"(<c r="E1" t="inlineStr"/><c r="F1" t="inlineStr"><is><t></t></is></c><c r="G1" t="s"><v></v></c>)"
        R"(<c r="H1" t="str"><f>""</f><v></v></c></row></sheetData>)"));
    const auto& cells = doc.sheets[0].cells;
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].column, 8);
    EXPECT_EQ(cells[0].value, host::Value(""));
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
