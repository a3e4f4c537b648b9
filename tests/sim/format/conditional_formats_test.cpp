// Conditional formats as the add-in uses them: added on a selection relative to its active cell, shown per cell
// with the host's precedence, deleted on part of their range, and found by SpecialCells.
#include <tuple>

#include "support/sim_fixture.h"

namespace {

using host::Value;
using test::SimTest;

long Shown(const host::Ref<host::Worksheet>& sheet, const std::string& cell) {
    Value v = sheet->Range(cell)->DisplayFormat()->Interior()->ColorIndex();
    return static_cast<long>(v.Number());
}

class ConditionalFormats : public SimTest {
protected:
    // Sheet1 is compared with Sheet2 of the same book the way the live marking writes its three conditions.
    void MarkSameBook() {
        book = AddBook({"Sheet1", "Sheet2"});
        s1 = book->Sheets()->Item("Sheet1");
        s2 = book->Sheets()->Item("Sheet2");
        Fill(s1, "A1", {{1, "abc", {}, 5, "#DIV/0!"}, {"x", 2, 0, "=1/0", "#N/A"}});
        Fill(s2, "A1", {{1, "ABC", 0, 6, 1}, {"x", 3, 0, 7, 1}});
        s2->Cells()->SetName("zvk⇔1");
        s1->Activate();
        s1->Cells()->Select();
        auto fc = s1->Cells()->FormatConditions();
        fc->Delete();
        fc->Add(host::xlCellValue, host::xlNotEqual, R"(=INDEX(zvk⇔1,CELL("row",A1),CELL("col",A1)))")
            ->Interior()
            ->SetColorIndex(6);
        fc->Add(
              host::xlExpression, std::nullopt,
              R"(=OR(ISERR(A1)=TRUE,ISERR(INDEX(zvk⇔1,CELL("row",A1),CELL("col",A1)))=TRUE,COUNTA(A1)<>COUNTA(INDEX(zvk⇔1,CELL("row",A1),CELL("col",A1)))))")
            ->Interior()
            ->SetColorIndex(6);
        fc->Add(host::xlCellValue, host::xlEqual, "=A1")->Interior()->SetPattern(host::xlNone);
    }

    host::Ref<host::Workbook> book;
    host::Ref<host::Worksheet> s1, s2;
};

TEST_F(ConditionalFormats, LiveMarksShowWhereTheSheetsDifferAndFollowEdits) {
    for (const char* version : {"16.0", "11.0"}) {
        SCOPED_TRACE(version);
        host.services().settings.version = version;
        MarkSameBook();
        const long none = host::xlColorIndexNone;
        // A1 equal, B1 differs only in case, C1 empty against 0, D1 unequal, E1 an error; A2:C2 likewise,
        // D2 an error, E2 #N/A (which the conditions cannot see).
        const std::pair<const char*, long> cells[] = {{"A1", none}, {"B1", none}, {"C1", 6},    {"D1", 6},
                                                      {"E1", 6},    {"A2", none}, {"B2", 6},    {"C2", none},
                                                      {"D2", 6},    {"E2", none}, {"Z99", none}};
        for (auto [cell, colour] : cells) EXPECT_EQ(Shown(s1, cell), colour) << cell;
        s2->Range("D1")->SetValue(5);
        EXPECT_EQ(Shown(s1, "D1"), none);
        EXPECT_EQ(s1->Range("D1")->Interior()->ColorIndex(), Value(static_cast<long>(none)));  // only displayed
    }
}

TEST_F(ConditionalFormats, FormulasAreShownRelativeToTheActiveCell) {
    MarkSameBook();
    auto fc = s1->Cells()->FormatConditions();
    EXPECT_EQ(fc->Count(), 3);
    EXPECT_EQ(fc->Item(3)->Formula1(), "=A1");
    EXPECT_EQ(fc->Item(1)->Type(), host::xlCellValue);
    EXPECT_EQ(fc->Item(1)->Operator(), host::xlNotEqual);
    EXPECT_EQ(fc->Item(2)->Type(), host::xlExpression);
    EXPECT_EQ(fc->Item(1)->AppliesTo()->Address(), "$1:$1048576");
    EXPECT_EQ(fc->Item(2)->Priority(), 2);
    s1->Range("C5")->Select();
    EXPECT_EQ(fc->Item(3)->Formula1(), "=C5");
    EXPECT_EQ(fc->Item(1)->Formula1(), R"(=INDEX(zvk⇔1,CELL("row",C5),CELL("col",C5)))");

    // The three-row form: "=A2" added with A1 active pairs each cell with the one below; shown from A2 active it
    // reads "=A3"; from row 1 a reference above wraps to the grid's last row.
    auto rows = AddBook()->Sheets()->Item(1);
    Fill(rows, "A1", {{1, 2}, {1, 3}});
    rows->Range("A1:B1")->Select();
    rows->Range("A1:B1")
        ->FormatConditions()
        ->Add(host::xlCellValue, host::xlNotEqual, "=A2")
        ->Interior()
        ->SetColorIndex(6);
    EXPECT_EQ(Shown(rows, "A1"), host::xlColorIndexNone);
    EXPECT_EQ(Shown(rows, "B1"), 6);
    rows->Range("A2")->Select();
    EXPECT_EQ(rows->Range("A1")->FormatConditions()->Item(1)->Formula1(), "=A3");
    rows->Range("A2:B2")->Select();
    rows->Range("A2:B2")
        ->FormatConditions()
        ->Add(host::xlCellValue, host::xlNotEqual, "=A1")
        ->Interior()
        ->SetColorIndex(4);
    rows->Range("A1")->Select();
    EXPECT_EQ(rows->Range("A2")->FormatConditions()->Item(1)->Formula1(), "=A1048576");
    EXPECT_EQ(Shown(rows, "B2"), 4);
}

// A cell's rules compute a call they have in common once; calls that differ in an argument, or that read other
// cells because the rule was added from another active cell, are computed each for itself.
TEST_F(ConditionalFormats, RulesSharingACallSeeTheirOwnArguments) {
    auto sheet = AddBook()->Sheets()->Item(1);
    Fill(sheet, "A1", {{"a"}, {"aaaa"}, {"b"}, {"x"}});
    auto rules = sheet->Range("A1:A4");
    sheet->Range("A1")->Select();
    rules->FormatConditions()
        ->Add(host::xlExpression, std::nullopt, R"(=ISNUMBER(SEARCH("a",A1)))")
        ->Interior()
        ->SetColorIndex(3);
    rules->FormatConditions()
        ->Add(host::xlExpression, std::nullopt, R"(=AND(ISNUMBER(SEARCH("a",A1)),LEN(A1)>3))")
        ->Font()
        ->SetColorIndex(5);
    rules->FormatConditions()
        ->Add(host::xlExpression, std::nullopt, R"(=ISNUMBER(SEARCH("b",A1)))")
        ->Interior()
        ->SetColorIndex(4);
    sheet->Range("A2")->Select();  // the same text now reads the cell above
    rules->FormatConditions()
        ->Add(host::xlExpression, std::nullopt, R"(=ISNUMBER(SEARCH("a",A1)))")
        ->Font()
        ->SetColorIndex(7);
    const Value automatic = sheet->Range("C1")->DisplayFormat()->Font()->ColorIndex();
    const long none = host::xlColorIndexNone;
    const std::tuple<const char*, long, Value> cells[] = {
        {"A1", 3, automatic}, {"A2", 3, Value(5L)}, {"A3", 4, Value(7L)}, {"A4", none, automatic}};
    for (const auto& [cell, fill, font] : cells) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(Shown(sheet, cell), fill);
        EXPECT_EQ(sheet->Range(cell)->DisplayFormat()->Font()->ColorIndex(), font);
    }
}

TEST_F(ConditionalFormats, PrecedenceFollowsTheHostVersion) {
    for (const char* version : {"16.0", "11.0"}) {
        SCOPED_TRACE(version);
        host.services().settings.version = version;
        auto sheet = AddBook()->Sheets()->Item(1);
        Fill(sheet, "A1", {{5}});
        sheet->Range("A1")->Interior()->SetColorIndex(3);
        auto fc = sheet->Range("A1")->FormatConditions();
        fc->Add(host::xlExpression, std::nullopt, "=FALSE")->Interior()->SetColorIndex(4);
        auto second = fc->Add(host::xlCellValue, host::xlGreater, "=1");
        second->Font()->SetColorIndex(5);
        fc->Add(host::xlCellValue, host::xlBetween, "=9", "=2")->Interior()->SetColorIndex(6);
        // From 12 the true rules 2 and 3 both apply (font from 2, fill from 3); before 12 only rule 2 does,
        // and the cell keeps its own fill.
        bool old = std::string(version) == "11.0";
        EXPECT_EQ(Shown(sheet, "A1"), old ? 3 : 6);
        EXPECT_EQ(sheet->Range("A1")->DisplayFormat()->Font()->ColorIndex(), Value(5L));
        if (old) {
            EXPECT_HOST_ERROR(fc->Add(host::xlExpression, std::nullopt, "=TRUE"), host::kErrMethodFailed);
        } else {
            fc->Add(host::xlExpression, std::nullopt, "=TRUE");
            EXPECT_EQ(fc->Count(), 4);
        }
    }
}

TEST_F(ConditionalFormats, CellValueOperators) {
    auto sheet = AddBook()->Sheets()->Item(1);
    Fill(sheet, "A1", {{5, "abc", {}}});
    struct Case {
        long op;
        const char* f1;
        const char* f2;
        bool a1, b1, c1;  // marks on 5, "abc" and the empty cell
    } cases[] = {
        {host::xlBetween, "=1", "=5", true, false, false},   {host::xlNotBetween, "=6", "=9", true, true, true},
        {host::xlEqual, "=\"ABC\"", "", false, true, false}, {host::xlNotEqual, "=0", "", true, true, false},
        {host::xlGreater, "=4", "", true, true, false},      {host::xlLess, "=5", "", false, false, true},
        {host::xlGreaterEqual, "=5", "", true, true, false}, {host::xlLessEqual, "=1/0", "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        auto fc = sheet->Range("A1:C1")->FormatConditions();
        fc->Delete();
        fc->Add(host::xlCellValue, c.op, c.f1, c.f2)->Interior()->SetColorIndex(8);
        EXPECT_EQ(Shown(sheet, "A1") == 8, c.a1);
        EXPECT_EQ(Shown(sheet, "B1") == 8, c.b1);
        EXPECT_EQ(Shown(sheet, "C1") == 8, c.c1);
    }
    EXPECT_HOST_ERROR(sheet->Range("A1")->FormatConditions()->Add(host::xlCellValue, host::xlEqual, "=1+"), 5);
    EXPECT_HOST_ERROR(sheet->Range("A1")->FormatConditions()->Add(host::xlCellValue, host::xlBetween, "=1"), 5);
}

TEST_F(ConditionalFormats, DeletingPartOfARangeSplitsItAndSpecialCellsFindsTheRest) {
    auto sheet = AddBook()->Sheets()->Item(1);
    sheet->Cells()->FormatConditions()->Add(host::xlExpression, std::nullopt, "=TRUE")->Interior()->SetColorIndex(6);
    sheet->Range("B2:C3")->FormatConditions()->Add(host::xlExpression, std::nullopt, "=TRUE");
    EXPECT_EQ(sheet->Range("A1")->FormatConditions()->Count(), 1);
    EXPECT_EQ(sheet->Range("A1:B2")->FormatConditions()->Count(), 2);
    sheet->Range("A1:D4")->FormatConditions()->Delete();
    EXPECT_EQ(sheet->Cells()->FormatConditions()->Count(), 1);
    EXPECT_EQ(sheet->Range("A1:D4")->FormatConditions()->Count(), 0);
    EXPECT_EQ(Shown(sheet, "B2"), host::xlColorIndexNone);
    EXPECT_EQ(Shown(sheet, "E4"), 6);
    auto found = sheet->Cells()->SpecialCells(host::xlCellTypeAllFormatConditions);
    EXPECT_EQ(found->Count(), 1048576LL * 16384 - 16);
    EXPECT_HOST_ERROR(sheet->Range("B2:C3")->SpecialCells(host::xlCellTypeAllFormatConditions), host::kErrMethodFailed);
}

TEST_F(ConditionalFormats, SameFormatConditionsBeforeVersion12Only) {
    host.services().settings.version = "11.0";
    auto sheet = AddBook()->Sheets()->Item(1);
    sheet->Range("A1:C3")->FormatConditions()->Add(host::xlExpression, std::nullopt, "=TRUE");
    sheet->Range("B2:D4")->FormatConditions()->Add(host::xlExpression, std::nullopt, "=FALSE");
    auto same = sheet->Range("B2")->SpecialCells(host::xlCellTypeSameFormatConditions);
    EXPECT_EQ(same->Address(), "$B$2:$C$3");
    EXPECT_EQ(sheet->Range("A1")->SpecialCells(host::xlCellTypeSameFormatConditions)->Count(), 5);
    EXPECT_HOST_ERROR(sheet->Range("F9")->SpecialCells(host::xlCellTypeSameFormatConditions), host::kErrMethodFailed);
    host.services().settings.version = "16.0";
    EXPECT_HOST_ERROR(sheet->Range("B2")->SpecialCells(host::xlCellTypeSameFormatConditions), host::kErrMethodFailed);
}

}  // namespace
