// SpecialCells as the add-in's helpers call it: kinds, the order of the areas and the host's error.
#include "support/sim_fixture.h"

namespace {

using test::SimTest;

std::string Found(const host::Ref<host::Range>& scope, long type, std::optional<long> kinds = std::nullopt) {
    auto raised = test::Raised([&] { scope->SpecialCells(type, kinds); });
    if (raised.number) return "error " + std::to_string(raised.number) + ": " + raised.description;
    return scope->SpecialCells(type, kinds)->Address(host::AddressOptions{false, false});
}

TEST_F(SimTest, ConstantsAndFormulasByValueKind) {
    auto sheet = AddBook()->Sheets()->Item(1);
    Fill(sheet, "A1", {{1, "text", true, "#DIV/0!"}, {"=B1", {}, "'2", 3}});  // A2's result is a text
    struct Case {
        long type;
        std::optional<long> kinds;
        std::string expected;
    };
    const Case cases[] = {
        {host::xlCellTypeConstants, std::nullopt, "A1:D1,C2:D2"},
        {host::xlCellTypeConstants, 23, "A1:D1,C2:D2"},
        {host::xlCellTypeConstants, host::xlNumbers, "A1,D2"},
        {host::xlCellTypeConstants, host::xlTextValues, "B1,C2"},
        {host::xlCellTypeConstants, host::xlLogical, "C1"},
        {host::xlCellTypeConstants, host::xlErrors, "D1"},
        {host::xlCellTypeConstants, host::xlNumbers + host::xlErrors, "A1,D1:D2"},
        {host::xlCellTypeFormulas, 23, "A2"},
        {host::xlCellTypeFormulas, host::xlTextValues, "A2"},
        {host::xlCellTypeFormulas, host::xlNumbers, "error 1004: No cells were found."},
        {host::xlCellTypeBlanks, std::nullopt, "B2"},
        {host::xlCellTypeLastCell, std::nullopt, "D2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Found(sheet->Range("A1"), c.type, c.kinds), c.expected) << c.type << "/" << c.kinds.value_or(0);
        EXPECT_EQ(Found(sheet->Cells(), c.type, c.kinds), c.expected) << c.type << "/" << c.kinds.value_or(0);
    }
    // On a multi-cell range the search keeps to that range.
    EXPECT_EQ(Found(sheet->Range("B1:C2"), host::xlCellTypeConstants), "B1:C1,C2");
    EXPECT_EQ(Found(sheet->Range("B1:B2,A1:B1"), host::xlCellTypeConstants), "A1:B1");
}

TEST_F(SimTest, AreasComeRowByRowJoiningEqualRunsDownwards) {
    auto sheet = AddBook()->Sheets()->Item(1);
    // x . x x      row 1
    // x . x x      row 2
    // . . x .      row 3
    // x x x x      row 5 (row 4 empty)
    Fill(sheet, "A1", {{1, {}, 1, 1}, {1, {}, 1, 1}, {{}, {}, 1, {}}, {}, {1, 1, 1, 1}});
    EXPECT_EQ(Found(sheet->Cells(), host::xlCellTypeConstants), "A1:A2,C1:D2,C3,A5:D5");
    EXPECT_EQ(Found(sheet->Cells(), host::xlCellTypeBlanks), "B1:B2,A3:B3,D3,A4:D4");
}

TEST_F(SimTest, NothingFoundRaisesTheHostsError) {
    auto sheet = AddBook()->Sheets()->Item(1);
    for (long type :
         {host::xlCellTypeConstants, host::xlCellTypeFormulas, host::xlCellTypeBlanks, host::xlCellTypeComments}) {
        auto raised = test::Raised([&] { sheet->Cells()->SpecialCells(type); });
        EXPECT_EQ(raised.number, host::kErrMethodFailed) << type;
        EXPECT_EQ(raised.description, "No cells were found.") << type;
    }
    EXPECT_EQ(sheet->Cells()->SpecialCells(host::xlCellTypeLastCell)->Address(), "$A$1");
}

TEST_F(SimTest, CommentedCellsForTheMarkerSearch) {
    auto sheet = AddBook()->Sheets()->Item(1);
    auto& data = *host.services().books.Books().front()->sheets.front();
    data.comments[{5, 2}].text = "quorlex-";
    data.comments[{1, 3}].text = "other";
    data.comments[{5, 3}].text = "quorlex-/tmp/";
    EXPECT_EQ(Found(sheet->Cells(), host::xlCellTypeComments), "C1,B5:C5");
    EXPECT_EQ(Found(sheet->Range("A1"), host::xlCellTypeComments), "C1,B5:C5");  // one cell: the whole sheet
    EXPECT_EQ(Found(sheet->Range("B1:B9"), host::xlCellTypeComments), "B5");
    sheet->Range("C5")->Clear();
    EXPECT_EQ(Found(sheet->Cells(), host::xlCellTypeComments), "C1,B5");
}

TEST_F(SimTest, SsRstFlowSelectsFormulaCellsAndListsTheirAreas) {
    auto sheet = AddBook()->Sheets()->Item(1);
    Fill(sheet, "A1", {{"=1", "=2", 3}, {{}, "=4", {}}});
    sheet->Cells()->SpecialCells(host::xlCellTypeFormulas, 23)->Select();
    auto selection = app->Selection();
    std::vector<std::string> addresses;
    for (const auto& area : selection->Areas()) addresses.push_back(area->Address(host::AddressOptions{false, false}));
    EXPECT_EQ(addresses, (std::vector<std::string>{"A1:B1", "B2"}));
    EXPECT_EQ(app->ActiveCell()->Address(), "$A$1");
}

TEST_F(SimTest, ClearContentsOfConstantsOverTheWholeSheet) {
    auto sheet = AddBook()->Sheets()->Item(1);
    Fill(sheet, "A1", {{1, "=A1", "x"}});
    sheet->Cells()->SpecialCells(host::xlCellTypeConstants, 23)->ClearContents();
    EXPECT_EQ(Found(sheet->Cells(), host::xlCellTypeConstants), "error 1004: No cells were found.");
    EXPECT_EQ(sheet->Range("B1")->Formula(), "=A1");
}

TEST_F(SimTest, CountAAndMaxOverRanges) {
    auto sheet = AddBook()->Sheets()->Item(1);
    auto wf = app->WorksheetFunction();
    EXPECT_EQ(wf->CountA({sheet->UsedRange()}), 0);
    Fill(sheet, "A1", {{1, "x", "=A1"}, {-5, true, "'"}});
    EXPECT_EQ(wf->CountA({sheet->Cells()}), 6);  // the formula counts whatever its result
    EXPECT_EQ(wf->CountA({sheet->Columns(3)}), 2);
    EXPECT_EQ(wf->CountA({sheet->Range("A1"), sheet->Range("A1:A2")}), 3);
    EXPECT_EQ(wf->Max({sheet->Cells()}), 1);
    EXPECT_EQ(wf->Max({sheet->Range("B1:B2")}), 0);  // no numbers
    sheet->Range("D1")->SetValue("#N/A");
    EXPECT_HOST_ERROR(wf->Max({sheet->Cells()}), host::kErrMethodFailed);
}

}  // namespace
