// Formula text in, compiled, and back out: as typed in A1, converted to R1C1 and back.
#include <gtest/gtest.h>

#include "sim/formula/parser.h"
#include "sim/formula/printer.h"

using namespace sim::formula;

namespace {

std::string RoundTrip(const std::string& text, long row, long col, RefStyle in, RefStyle out, bool wrap = false) {
    ParseOptions po{in, row, col, GridSize{}};
    PrintOptions pr{out, row, col, GridSize{}, wrap};
    return PrintFormula(*ParseFormula(text, po), pr);
}

struct Case {
    const char* a1;
    long row, col;  // the cell the formula is written in
};

// Formulas the add-in writes (and the kinds of references users' workbooks hold) print back exactly as typed,
// and survive a trip through R1C1.
const Case kVerbatim[] = {
    {R"(=INDEX(zvk⇔1,CELL("row",A1),CELL("col",A1)))", 1, 1},
    {R"(=OR(ISERR(A1)=TRUE,ISERR(INDEX(zvk⇔,CELL("row",A1) ,CELL("col",A1)))=TRUE,COUNTA(A1)<>COUNTA(INDEX(zvk⇔,CELL("row",A1) ,CELL("col",A1)))))",
     1, 1},
    {R"(=INDEX(INDIRECT($X$5),CELL("row",A1),CELL("col",A1)))", 1, 1},
    {R"(=IF(OR(ISERR(INDIRECT(Sheet1!$H$3& CELL("ADDRESS",A1)))=TRUE,ISERR(INDIRECT(Sheet1!$I$3& CELL("ADDRESS",A1)))=TRUE),1,IF(OR(INDIRECT(Sheet1!$H$3& CELL("ADDRESS",A1))<>INDIRECT(Sheet1!$I$3& CELL("ADDRESS",A1)),COUNTA(INDIRECT(Sheet1!$H$3& CELL("ADDRESS",A1)))<>COUNTA(INDIRECT(Sheet1!$I$3& CELL("ADDRESS",A1)))),1,"")))",
     1, 1},
    {R"(="'["&B3&"]"&IF(INDIRECT(H2)=0,"",INDIRECT(H2)&"'!"))", 3, 8},
    {R"(=IF(OR(ISERR('[Book 1.xlsx]Sheet1'!C3)=TRUE,ISERR([Book2.xlsx]データ!F5)=TRUE),1,IF(OR('[Book 1.xlsx]Sheet1'!C3<>[Book2.xlsx]データ!F5,COUNTA('[Book 1.xlsx]Sheet1'!C3)<>COUNTA([Book2.xlsx]データ!F5)),1,"")))",
     1, 1},
    {R"(=IF(ISERR(A1-A11)=FALSE,IF(A1=A11,"",0),A11))", 21, 1},
    {R"(=ISERROR(A1=A11)=TRUE)", 21, 1},
    {R"(='My Sheet'!A1+'It''s'!$B$2:C3)", 5, 5},
    {R"(=SUM(1:1,A:A,$C:$D,$2:$3))", 4, 4},
    {R"(=SUM((A1,B2:C3)))", 4, 4},
    {R"(=IF(A1,,"say ""hi""")&#N/A&#DIV/0!)", 2, 2},
    {R"(=-2^2%+{1,2;3,4})", 2, 2},
    {R"(= A1  +  B1 )", 2, 2},
    {R"(=INFO("osversion"))", 1, 1},
    {R"(=[Book1.xlsx]Sheet1!zvk⇔2)", 1, 1},
};

TEST(ParsePrint, FormulasPrintBackAsTypedAndSurviveR1C1) {
    for (const Case& c : kVerbatim) {
        SCOPED_TRACE(c.a1);
        std::string r1c1;
        EXPECT_NO_THROW({
            EXPECT_EQ(RoundTrip(c.a1, c.row, c.col, RefStyle::A1, RefStyle::A1), c.a1);
            r1c1 = RoundTrip(c.a1, c.row, c.col, RefStyle::A1, RefStyle::R1C1);
            EXPECT_EQ(RoundTrip(r1c1, c.row, c.col, RefStyle::R1C1, RefStyle::A1), c.a1) << r1c1;
        });
    }
}

struct Conversion {
    const char* from;
    RefStyle style;
    long row, col;
    const char* to;
};

TEST(ParsePrint, ConvertsBetweenStylesAndNormalisesCase) {
    const Conversion cases[] = {
        // The difference row of the three-row form, written in R1C1 with lower-case names.
        {R"(=IF(iserr(R[-2]C-R[-1]C)=false,if(R[-2]C=R[-1]C,"",R[-2]C-R[-1]C),""))", RefStyle::R1C1, 3, 2,
         R"(=IF(ISERR(B1-B2)=FALSE,IF(B1=B2,"",B1-B2),""))"},
        {R"(="'["&RC[-6]&"]"&IF(INDIRECT(R[-1]C)=0,"",INDIRECT(R[-1]C)&"'!"))", RefStyle::R1C1, 3, 9,
         R"(="'["&C3&"]"&IF(INDIRECT(I2)=0,"",INDIRECT(I2)&"'!"))"},
        {R"(=IF(ISERR(R[-20]C-R[-10]C)=FALSE,IF(R[-20]C=R[-10]C,"",R[-20]C-R[-10]C),R[-20]C))", RefStyle::R1C1, 21, 1,
         R"(=IF(ISERR(A1-A11)=FALSE,IF(A1=A11,"",A1-A11),A1))"},
        {"=R1C1+R[1]C[-1]+R2+C3:C4", RefStyle::R1C1, 5, 5, "=$A$1+D6+$2:$2+$C:$D"},
        {"=sum(a1:b2)+true", RefStyle::A1, 1, 1, "=SUM(A1:B2)+TRUE"},
        {"=$A1+A$1+a1", RefStyle::A1, 3, 3, "=$A1+A$1+A1"},
        {"=1.50+.5+1E3", RefStyle::A1, 1, 1, "=1.5+0.5+1000"},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(RoundTrip(c.from, c.row, c.col, c.style, RefStyle::A1), c.to);
    }
    EXPECT_EQ(RoundTrip("=$A1+A$1+A1", 3, 3, RefStyle::A1, RefStyle::R1C1), "=R[-2]C1+R1C[-2]+R[-2]C[-2]");
}

TEST(ParsePrint, RelativeReferencesShownForAnotherCellMoveOrWrap) {
    // One compiled formula, shown for another cell, moves its relative references.
    FormulaPtr f = ParseFormula("=A2+$B$1", ParseOptions{RefStyle::A1, 1, 1, GridSize{}});
    EXPECT_EQ(PrintFormula(*f, PrintOptions{RefStyle::A1, 5, 3, GridSize{}, false}), "=C6+$B$1");
    // Above the first row: a cell formula shows #REF!, a conditional format wraps to the grid's end.
    FormulaPtr up = ParseFormula("=A1", ParseOptions{RefStyle::A1, 2, 1, GridSize{}});
    EXPECT_EQ(PrintFormula(*up, PrintOptions{RefStyle::A1, 1, 1, GridSize{}, false}), "=#REF!");
    EXPECT_EQ(PrintFormula(*up, PrintOptions{RefStyle::A1, 1, 1, GridSize{}, true}), "=A1048576");
    EXPECT_EQ(PrintFormula(*up, PrintOptions{RefStyle::A1, 1, 1, GridSize{65536, 256}, true}), "=A65536");
}

TEST(ParsePrint, GridDecidesWhatReadsAsAReference) {
    // IW1 lies beyond the 256-column grid: there it is a name.
    FormulaPtr f = ParseFormula("=IW1", ParseOptions{RefStyle::A1, 1, 1, GridSize{65536, 256}});
    EXPECT_EQ(f->At(f->root).kind, NodeKind::Name);
    FormulaPtr g = ParseFormula("=IW1", ParseOptions{RefStyle::A1, 1, 1, GridSize{}});
    EXPECT_EQ(g->At(g->root).kind, NodeKind::Reference);
}

TEST(ParsePrint, RejectsTextThatIsNoFormula) {
    for (const char* bad :
         {"=", "=1+", "=SUM(1", "=(1", "=\"open", "=1 2", "=#BAD!", "=A1)", "=IF(1,2,3,4)", "=Sheet1!", "={1,2;3}"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ParseFormula(bad, ParseOptions{}), SyntaxError);
    }
}

TEST(ParsePrint, ListsFunctionsTheEngineLacks) {
    FormulaPtr f = ParseFormula("=FOO(1)+Bar(2)+foo(3)+SUM(1)", ParseOptions{});
    EXPECT_EQ(f->missing_functions, (std::vector<std::string>{"FOO", "BAR"}));
    EXPECT_EQ(PrintFormula(*f, PrintOptions{}), "=FOO(1)+BAR(2)+FOO(3)+SUM(1)");
}

}  // namespace
