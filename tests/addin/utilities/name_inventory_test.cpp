// Stories of the range-name inventory: a new book listing the active book's worksheets, each followed by the
// names that point to it, cell by cell.
#include "addin/utilities/name_inventory.h"
#include "host/cell_format.h"
#include "host/constants.h"
#include "sim/app/app_services.h"
#include "sim/book/book_data.h"
#include "sim/book/name_data.h"
#include "support/addin_host.h"

namespace {

constexpr const char* kInventory = "全範囲名情報 (ActiveBook)";

class NameInventoryTest : public test::AddInTest {
protected:
    // The list rows as texts: one line per row, the cells of A to H joined by "|".
    std::vector<std::string> Rows(const host::Ref<host::Worksheet>& sheet, long first, long last) {
        std::vector<std::string> rows;
        for (long r = first; r <= last; ++r) {
            std::string line;
            for (long c = 1; c <= 8; ++c) line += (c > 1 ? "|" : "") + sheet->Cells(r, c)->Text();
            rows.push_back(line);
        }
        return rows;
    }
};

TEST_F(NameInventoryTest, WorksheetsAreFollowedByTheirNamesOfEveryScope) {
    auto book = AddBook({"Data", "My Sheet", "O'Brien", "空"});
    Fill(book->Worksheets()->Item("Data"), "A1", {{1, 2}, {3, "x"}});
    book->Worksheets()->Item("My Sheet")->SetVisible(host::xlSheetHidden);
    book->Worksheets()->Item("O'Brien")->Protect();
    book->Worksheets()->Item("Data")->Range("A1:B2")->FormatConditions()->Add(host::xlExpression, std::nullopt,
                                                                              "=TRUE");
    auto names = book->Names();
    names->Add("Total", "=Data!$A$1:$B$2");
    names->Add("'My Sheet'!Local", "='My Sheet'!$C$3");
    names->Add("Owner", "='O''Brien'!$A$1:$A$4");
    names->Add("Rate", "=0.5");
    names->Add("zvk⇔1", "=Data!$1:$1048576");
    names->Add("Secret", "=空!$B$2");
    names->Add("Broken", "=#REF!$A$1");
    // A hidden name, as other programs leave them.
    for (const auto& data : embedded().services().books.Find(book->Name())->names)
        if (data->name == "Secret") data->visible = false;
    book->Worksheets()->Item("O'Brien")->Activate();
    const std::string book_name = book->Name();

    Click(kInventory);

    auto out = app->ActiveSheet();
    EXPECT_EQ(out->Name(), addin::kInventorySheetName);
    EXPECT_EQ(app->ActiveWorkbook()->Worksheets()->Count(), 1);
    EXPECT_EQ(app->ActiveWorkbook()->Path(), "");
    EXPECT_EQ(out->Range("A1")->Text(), "　パス名　：");
    EXPECT_EQ(out->Range("C1")->Text(), "");
    EXPECT_EQ(out->Range("D2")->Text(), book_name);
    EXPECT_EQ(out->Range("E3")->Text(), "O'Brien");
    EXPECT_EQ(Rows(out, 5, 5)[0], "Index|表示|非保護|CountA|シート名|名前(Name.Name)|範囲(Address)|条件付き書式 数");
    EXPECT_EQ(Rows(out, 6, 18), (std::vector<std::string>{
                                    "1|○|○|4|Data|||有り  1",
                                    "1||||Data|Total|A1:B2|",
                                    "1||||Data|zvk⇔1|1:1048576|",
                                    "2|非表示|○|0|My Sheet|||",
                                    "2||||My Sheet|'My Sheet'!Local|C3|",
                                    "3|○|保護|0|O'Brien|||",
                                    "3||||O'Brien|Owner|A1:A4|",
                                    "4|○|○|0|空|||",
                                    "4||||空|Secret|B2|",
                                    "|||||||",
                                    "||||#REF|Broken||",
                                    "|||||Rate||",
                                    "|||||||",
                                }));
    // The marks of each kind of row.
    EXPECT_EQ(out->Range("B9")->Font()->ColorIndex(), host::Value(3));
    EXPECT_EQ(out->Range("C11")->Font()->ColorIndex(), host::Value(3));
    EXPECT_EQ(out->Range("H6")->Font()->ColorIndex(), host::Value(3));
    EXPECT_EQ(out->Range("A6")->Interior()->ColorIndex(), host::Value(35));
    EXPECT_EQ(out->Range("E11")->Interior()->ColorIndex(), host::Value(6));
    EXPECT_EQ(out->Range("A7")->Interior()->ColorIndex(), host::Value(host::xlColorIndexNone));
    EXPECT_EQ(out->Range("E6")->Value(), host::Value("Data"));  // stored as text, the apostrophe is no part of it
    EXPECT_EQ(out->Columns(5)->ColumnWidth(), host::Value(15));
    EXPECT_EQ(out->Range("E6")->WrapText(), host::Value(true));
    // One line under each worksheet's group.
    EXPECT_EQ(out->Range("A8")->Borders()->Item(host::xlEdgeBottom)->LineStyle(), host::Value(host::xlContinuous));
    EXPECT_EQ(out->Range("A7")->Borders()->Item(host::xlEdgeBottom)->LineStyle(), host::Value(host::xlNone));
    // The inventoried book is untouched.
    EXPECT_EQ(app->Workbooks()->Item(book_name)->Names()->Count(), 7);
}

TEST_F(NameInventoryTest, ABookWithoutNamesGivesOnlyWorksheetRowsAndTwoRunsGiveTwoBooks) {
    auto book = AddBook({"表 1"});
    Click(kInventory);
    auto first = app->ActiveWorkbook();
    EXPECT_EQ(Rows(app->ActiveSheet(), 6, 7), (std::vector<std::string>{"1|○|○|0|表 1|||", "|||||||"}));
    book->Activate();
    Click(kInventory);
    EXPECT_NE(app->ActiveWorkbook()->Name(), first->Name());
    EXPECT_EQ(app->ActiveSheet()->Name(), addin::kInventorySheetName);
    EXPECT_EQ(first->Worksheets()->Item(1)->Name(), addin::kInventorySheetName);
}

TEST(ReferencedSheetNameTest, TakesTheSheetOfAReferenceText) {
    struct Case {
        const char* refers_to;
        const char* sheet;
    };
    for (const Case& c :
         {Case{"=Data!$A$1", "Data"}, Case{"='My Sheet'!$C$3", "My Sheet"}, Case{"='O''Brien'!$A$1", "O'Brien"},
          Case{"=0.5", ""}, Case{"=#REF!$A$1", "#REF"}, Case{"=SUM(1,2)", ""}, Case{"='x", ""}})
        EXPECT_EQ(addin::ReferencedSheetName(c.refers_to), c.sheet) << c.refers_to;
}

}  // namespace
