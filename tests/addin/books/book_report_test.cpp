// The difference report between two books, as the user makes it from the command bar.
#include "report_fixture.h"

namespace report_test {
namespace {

using host::Value;
using Rows = std::vector<std::string>;

const std::string kClosingTitle = " ■　ＺＶＫ比較 （Excel コルマナ） Ｖer ４．０　差異レポート";

class BookReportTest : public ReportTest {
protected:
    // Two versions of a book: by position, "売上" and "O'Brien" pair; book 1's hidden sheet and book 2's
    // extra sheet have no partner. The book-2 file name holds an apostrophe, as does a sheet name.
    void TwoVersions() {
        old_ = SavedBook("旧 版.xlsx", {"売上", "隠し", "O'Brien"});
        auto sales = old_->Sheets()->Item("売上");
        Fill(sales, "A1", {{"abc", Value(), "=1/0"}, {"=NA()", 5, "x"}});
        old_->Sheets()->Item("隠し")->SetVisible(host::xlSheetHidden);
        Fill(old_->Sheets()->Item("O'Brien"), "A1", {{1, 2}});
        old_->Save();

        new_ = SavedBook("Bob's.xlsx", {"売上", "O'Brien", "追加"});
        // Case-only text change (equal), empty against 0, the same error, #N/A against 1, 5 against 6.
        Fill(new_->Sheets()->Item("売上"), "A1", {{"ABC", 0, "=1/0"}, {1, 6, "x"}});
        Fill(new_->Sheets()->Item("O'Brien"), "A1", {{1, 3}});
        new_->Save();
        // The first window shows book 1, the second book 2: the dialog proposes them in that order.
        old_->Activate();
    }
    host::Ref<host::Workbook> old_, new_;
};

TEST_F(BookReportTest, ListsExactlyTheDifferingCellsOfEachPairAndEverySheetWithoutPartner) {
    TwoVersions();
    user().Click("UserForm2", "Label8").Press(host::vbOK);
    Click(kBookReport);

    auto report = ReportBook();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Sheets()->Count(), 1);  // the grid sheet is gone
    auto sheet = report->Sheets()->Item(1);
    EXPECT_EQ(sheet->Range("A1")->Value(), Value("■Excel コルマナ V4.0 差異レポート  ≪値≫only"));
    EXPECT_EQ(ReportRows(1, 3),
              (Rows{
                  "■Excel コルマナ V4.0 差異レポート  ≪値≫only |  |  | quorlex_SR | 40",
                  "比較対象 | " + old_->FullName() + " | " + new_->FullName() + " | 識別コード | バージョン",
                  // A report compares copies of the books: the dialog's marking target says so.
                  "Copy比較 | 旧 版.xlsx | Bob's.xlsx | 第１ブック | 第２ブック",
              }));
    EXPECT_EQ(ReportRows(4, 18), (Rows{
                                     "[Address] | 売上 | 売上 |  | ",
                                     "B1 |  | 0 | 売上 | 売上",
                                     "C1 | #DIV/0! | #DIV/0! | 売上 | 売上",
                                     "A2 | #N/A | 1 | 売上 | 売上",
                                     "B2 | 5 | 6 | 売上 | 売上",
                                     " |  |  |  | ",
                                     "[Address] | 隠し |  |  | ",
                                     " | 【非表示】シートです |  |  | ",
                                     " |  |  |  | ",
                                     "[Address] | O'Brien | O'Brien |  | ",
                                     "B1 | 2 | 3 | O'Brien | O'Brien",
                                     " |  |  |  | ",
                                     "[Address] |  | 追加 |  | ",
                                     " |  | Visible |  | ",
                                     " |  |  |  | ",
                                 }));
    // The auxiliary cells are gone.
    for (const char* cell : {"F1", "G1", "H1", "I1", "H2", "I2", "H3", "I3"})
        EXPECT_EQ(sheet->Range(cell)->Formula(), "") << cell;

    // Block colours: head row, and the value columns of sheets that are not protected.
    EXPECT_EQ(Filled(sheet, "A4:C4", 24), (Rows{"A4"}));
    EXPECT_EQ(Filled(sheet, "A4:C4", 6), (Rows{"B4"}));
    EXPECT_EQ(Filled(sheet, "A4:C4", 37), (Rows{"C4"}));
    EXPECT_EQ(Filled(sheet, "A5:C8", 19), (Rows{"B5", "B6", "B7", "B8"}));
    EXPECT_EQ(Filled(sheet, "A5:C8", 34), (Rows{"C5", "C6", "C7", "C8"}));
    EXPECT_EQ(Filled(sheet, "A10:C10", 48), (Rows{"A10"}));
    EXPECT_EQ(sheet->Range("A4")->Borders()->Item(host::xlEdgeTop)->Weight(), Value(host::xlMedium));
    EXPECT_EQ(sheet->Range("B4")->Borders()->Item(host::xlEdgeLeft)->Weight(), Value(host::xlThin));
    EXPECT_EQ(sheet->Range("A8")->Borders()->Item(host::xlEdgeBottom)->Weight(), Value(host::xlThin));

    // A report does not colour the books; the working copies are closed.
    EXPECT_TRUE(Filled(old_->Sheets()->Item("売上"), "A1:C3").empty());
    EXPECT_TRUE(Filled(new_->Sheets()->Item("売上"), "A1:C3").empty());
    for (const auto& name : OpenBookNames()) EXPECT_EQ(name.find("quorlex"), std::string::npos) << name;
    EXPECT_EQ(app->ActiveWorkbook()->Name(), report->Name());
    EXPECT_EQ(app->WindowState(), host::xlMaximized);
    EXPECT_TRUE(app->ScreenUpdating());

    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, kClosingTitle);
    EXPECT_EQ(boxes[0].text.substr(0, boxes[0].text.find("\r\n")),
              " ◆ <差異レポート> シート上からは、下記の操作が有効です　");
}

// Pairing by name: a sheet named in one book only, and names that differ in letter case, get blocks of
// their own; pairs follow book 1's order.
TEST_F(BookReportTest, PairingByNameIsExactAndReportsSheetsOfOneBookAlone) {
    auto first = SavedBook("a.xlsx", {"Data", "共通"});
    Fill(first->Sheets()->Item("共通"), "A1", {{1}});
    auto second = SavedBook("b.xlsx", {"共通", "DATA"});
    Fill(second->Sheets()->Item("共通"), "A1", {{1}});
    first->Activate();
    user().Tick("UserForm2", "CheckBox1").Click("UserForm2", "Label8").Press(host::vbOK);
    Click(kBookReport);
    EXPECT_EQ(ReportRows(4, 14), (Rows{
                                     "[Address] | Data |  |  | ",
                                     " | Visible |  |  | ",
                                     " |  |  |  | ",
                                     "[Address] | 共通 | 共通 |  | ",
                                     "[差異ナシ] |  |  |  | ",
                                     " |  |  |  | ",
                                     "[Address] |  | DATA |  | ",
                                     " |  | Visible |  | ",
                                     " |  |  |  | ",
                                     " |  |  |  | ",
                                     " |  |  |  | ",
                                 }));
    EXPECT_EQ(ReportBook()->Sheets()->Item(1)->Range("A8")->Font()->ColorIndex(), Value(5));
}

// The host keeps a visible sheet in every book, so nothing to compare means no sheet name in common.
TEST_F(BookReportTest, NoCommonSheetNameLeavesUnpairedBlocksAndSaysThereIsNothingToCompare) {
    auto first = SavedBook("a.xlsx", {"表", "裏"});
    first->Sheets()->Item("裏")->SetVisible(host::xlSheetHidden);
    auto second = SavedBook("b.xlsx", {"別", "裏"});
    second->Sheets()->Item("裏")->SetVisible(host::xlSheetHidden);
    first->Activate();
    user().Tick("UserForm2", "CheckBox1").Click("UserForm2", "Label8").Press(host::vbOK);
    Click(kBookReport);

    // Two hidden namesakes pair without being compared.
    EXPECT_EQ(ReportRows(4, 12), (Rows{
                                     "[Address] | 表 |  |  | ",
                                     " | Visible |  |  | ",
                                     " |  |  |  | ",
                                     "[Address] | 裏 | 裏 |  | ",
                                     " | 【非表示】シートです | 【非表示】シートです |  | ",
                                     " |  |  |  | ",
                                     "[Address] |  | 別 |  | ",
                                     " |  | Visible |  | ",
                                     " |  |  |  | ",
                                 }));
    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "比較できるVisibleシートがありません ");
    EXPECT_EQ(boxes[0].title, "[ZVK] ブック間比較 ");
    EXPECT_TRUE(ReportBook());
    EXPECT_TRUE(app->ScreenUpdating());
}

// The dialog's answer is checked before anything is opened; every stop leaves the host as it was.
TEST_F(BookReportTest, RefusedChoicesStopWithTheirMessageAndOpenNothing) {
    struct Case {
        std::string name;
        std::function<void(sim::User&)> script;
        std::string text;
        std::string title;
    };
    const std::string choose = "[ZVK] 比較ブック指定 ";
    const Case cases[] = {
        {"cancelled", [](sim::User& u) { u.CloseForm("UserForm2"); }, "", ""},
        {"same book",
         [](sim::User& u) { u.Click("UserForm2", "Label5").Click("UserForm2", "Label8").Press(host::vbOK); },
         "ブック名を確認してください ", choose},
        {"one book twice",
         [&](sim::User& u) {
             u.TypeInto("UserForm2", "TextBox2", (root_ / "a.xlsx").string())
                 .Click("UserForm2", "Label8")
                 .Press(host::vbOK);
         },
         "同一のブックです（異なるブックを指定してください） ", choose},
        {"reserved name",
         [&](sim::User& u) {
             u.TypeInto("UserForm2", "TextBox2", (root_ / "copy1_quorlex.xls").string())
                 .Click("UserForm2", "Label8")
                 .Press(host::vbOK);
         },
         "copy1_quorlex.xls / copy2_quorlex.xls は プログラムで使用の為  "
         "\r\n\r\nファイル名を変更するか、異なるブックを指定してください ",
         choose},
    };
    auto book = SavedBook("a.xlsx", {"Sheet1"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user().ClearTranscript();
        c.script(user());
        Click(kBookReport);
        auto boxes = Messages();
        if (c.text.empty()) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.text);
            EXPECT_EQ(boxes[0].title, c.title);
        }
        EXPECT_FALSE(ReportBook());
        EXPECT_EQ(OpenBookNames(), (Rows{"a.xlsx"}));
        EXPECT_EQ(app->WindowState(), host::xlMaximized);
        EXPECT_TRUE(app->ScreenUpdating());
        EXPECT_TRUE(app->EnableEvents());
    }
}

}  // namespace
}  // namespace report_test
