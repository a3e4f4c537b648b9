// The sheet report and fixed marking between two sheets, as the user runs them from the command bar.
#include "report_fixture.h"

namespace report_test {
namespace {

using host::Value;
using Cells = std::vector<std::string>;

class SheetMarkingTest : public ReportTest {
protected:
    // One book with two versions of a sheet that differ in A2 and B3.
    host::Ref<host::Workbook> TwoVersions() {
        auto book = AddBook({"今月", "先月"});
        Fill(book->Sheets()->Item("今月"), "A1", {{"品目", "数"}, {"りんご", 3}, {"みかん", 5}});
        Fill(book->Sheets()->Item("先月"), "A1", {{"品目", "数"}, {"林檎", 3}, {"みかん", 4}});
        book->Sheets()->Item("今月")->Activate();
        return book;
    }
    // The partner is a sheet of the active book, picked from the sheet tabs.
    void PickPartnerOfThisBook(const std::string& sheet) { user().Click("UserForm1", "Label1").Pick(sheet); }
};

TEST_F(SheetMarkingTest, OneWayFillsOnlyTheFirstSheetAndTwoWayBoth) {
    struct Case {
        std::vector<std::string> command;
        Cells first, second;
    };
    const Case cases[] = {
        {kFixedSheetsOneWay, {"A2", "B3"}, {}},
        {kFixedSheetsTwoWay, {"A2", "B3"}, {"A2", "B3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.back());
        auto book = TwoVersions();
        PickPartnerOfThisBook("先月");
        user().Press(host::vbOK);
        Click(c.command);
        EXPECT_EQ(Filled(book->Sheets()->Item("今月"), "A1:C4"), c.first);
        EXPECT_EQ(Filled(book->Sheets()->Item("先月"), "A1:C4"), c.second);
        EXPECT_EQ(ReportRows(4, 7), (Cells{
                                        "[Address] | 今月 | 先月 |  | ",
                                        "A2 | りんご | 林檎 | 今月 | 先月",
                                        "B3 | 5 | 4 | 今月 | 先月",
                                        " |  |  |  | ",
                                    }));
        ReportBook()->Close(false);
        book->Close(false);
    }
}

TEST_F(SheetMarkingTest, TwoWayWithoutDifferencesFillsNothingAndSaysSo) {
    auto book = TwoVersions();
    Fill(book->Sheets()->Item("先月"), "A2", {{"りんご"}, {"みかん"}});
    Fill(book->Sheets()->Item("先月"), "B3", {{5}});
    PickPartnerOfThisBook("先月");
    user().Press(host::vbOK);
    Click(kFixedSheetsTwoWay);
    EXPECT_TRUE(Filled(book->Sheets()->Item("今月"), "A1:C4").empty());
    EXPECT_TRUE(Filled(book->Sheets()->Item("先月"), "A1:C4").empty());
    EXPECT_EQ(ReportRows(4, 5), (Cells{"[Address] | 今月 | 先月 |  | ", "[差異ナシ] |  |  |  | "}));
}

TEST_F(SheetMarkingTest, TheSheetReportSelectsTheDifferencesWithoutColouringThem) {
    auto book = TwoVersions();
    PickPartnerOfThisBook("先月");
    user().Press(host::vbOK);
    Click(kSheetReport);
    EXPECT_EQ(app->ActiveWorkbook()->Name(), ReportBook()->Name());
    EXPECT_EQ(app->ActiveCell()->Address(), "$A$5");
    EXPECT_TRUE(Filled(book->Sheets()->Item("今月"), "A1:C4").empty());
    EXPECT_EQ(SelectionOf(book->Name(), "今月"), "A2,B3");
}

TEST_F(SheetMarkingTest, TheSameSheetAsItsOwnPartnerIsRefused) {
    TwoVersions();
    PickPartnerOfThisBook("今月");
    user().Press(host::vbOK);
    Click(kSheetReport);
    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "異なるシートを指定してから、実行してください　");
    EXPECT_EQ(boxes[0].title, "[ZVK] 比較ブック指定 ");
    EXPECT_FALSE(ReportBook());
    EXPECT_TRUE(app->ScreenUpdating());
}

// Formulas are compared as their texts, on working copies; the books themselves keep their formulas.
TEST_F(SheetMarkingTest, FormulaComparisonsListTheFormulaTexts) {
    struct Case {
        const char* option;
        std::string label;
        Cells rows;
    };
    const Case cases[] = {
        {"OptionButton2",
         "≪式 ＆ 値≫",
         {"[Address] | 計算 | 計算 |  | ", "B1 | =A1+1 | 2 | 計算 | 計算", " |  |  |  | "}},
        {"OptionButton3",
         "≪式≫only",
         // Constants are left out; equal formula texts (C1) are not listed.
         {"[Address] | 計算 | 計算 |  | ", "B1 | =A1+1 |  | 計算 | 計算", " |  |  |  | "}},
    };
    auto first = SavedBook("式1.xlsx", {"計算"});
    Fill(first->Sheets()->Item("計算"), "A1", {{1, "=A1+1", "=IF(A1=1,\"一\",\"他\")"}});
    first->Save();
    auto second = SavedBook("式2.xlsx", {"計算"});
    Fill(second->Sheets()->Item("計算"), "A1", {{1, 2, "=IF(A1=1,\"一\",\"他\")"}});
    second->Save();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        first->Activate();
        user()
            .Choose("UserForm1", c.option)
            .Click("UserForm1", "Label2")
            .ChooseFile((root_ / "式2.xlsx").string())
            .Pick("計算")
            .Press(host::vbOK);
        Click(kSheetReport);
        auto rows = ReportRows(4, 3 + static_cast<long>(c.rows.size()));
        EXPECT_EQ(rows, c.rows);
        EXPECT_NE(ReportRows(1, 1)[0].find(c.label), std::string::npos);
        // The books' own names replace the working copies' in the report; the copies are closed.
        EXPECT_EQ(ReportRows(3, 3), (Cells{"ブック名 | 式1.xlsx | 式2.xlsx | 第１ブック | 第２ブック"}));
        EXPECT_EQ(first->Sheets()->Item("計算")->Range("B1")->Formula(), "=A1+1");
        for (const auto& name : OpenBookNames()) EXPECT_EQ(name.find("tmp"), std::string::npos) << name;
        ReportBook()->Close(false);
    }
}

// Before version 12 a sheet has 65,536 rows: a list that does not fit below its head row is skipped with a notice.
TEST_F(SheetMarkingTest, AListLongerThanTheSheetIsSkippedWithTheCount) {
    embedded().services().settings.version = "11.0";
    auto book = AddBook({"長い", "空"});
    host::Matrix column(65533, 1);
    for (long r = 1; r <= 65533; ++r) column.At(r, 1) = static_cast<double>(r);
    book->Sheets()->Item("長い")->Range("A1:A65533")->SetValues(column);
    book->Sheets()->Item("長い")->Activate();
    PickPartnerOfThisBook("空");
    user().Press(host::vbOK);
    Click(kSheetReport);
    EXPECT_EQ(ReportRows(4, 6), (Cells{
                                    "[Address] | 長い | 空 |  | ",
                                    "[差異セル数が 65533個でトータル最大行を越える為スキップします] |  |  |  | ",
                                    " |  |  |  | ",
                                }));
    EXPECT_EQ(ReportBook()->Sheets()->Item(1)->Range("A5")->Font()->ColorIndex(), Value(5));
}

}  // namespace
}  // namespace report_test
