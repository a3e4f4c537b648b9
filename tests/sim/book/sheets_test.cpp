// Sheets of a book: adding, naming, deleting, copying, hiding, and the flags the add-in reads.
#include "support/sim_fixture.h"

namespace {

using test::SimTest;

std::string Repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

std::vector<std::string> Names(const host::Ref<host::Workbook>& book) {
    std::vector<std::string> out;
    auto sheets = book->Sheets();
    for (long i = 1; i <= sheets->Count(); ++i) out.push_back(sheets->Item(i)->Name());
    return out;
}

TEST_F(SimTest, AddedSheetsGoBeforeTheActiveSheetAndCountOn) {
    host.services().settings.sheets_in_new_workbook = 3;
    auto book = app->Workbooks()->Add();
    book->Sheets()->Item("Sheet2")->Activate();
    auto added = book->Sheets()->Add();
    EXPECT_EQ(added->Name(), "Sheet4");
    EXPECT_EQ(Names(book), (std::vector<std::string>{"Sheet1", "Sheet4", "Sheet2", "Sheet3"}));
    EXPECT_EQ(app->ActiveSheet()->Name(), "Sheet4");
    EXPECT_EQ(added->Index(), 2);
    EXPECT_EQ(added->Parent()->Name(), "Book1");

    book->Sheets()->Add(nullptr, book->Sheets()->Item("Sheet3"));
    EXPECT_EQ(Names(book).back(), "Sheet5");
    book->Sheets()->Item("Sheet5")->Delete();
    EXPECT_EQ(book->Sheets()->Add()->Name(), "Sheet6");  // the count goes on; deleted numbers are not reused
    EXPECT_EQ(book->Sheets()->Item("sheet6")->Name(), "Sheet6");
    EXPECT_HOST_ERROR(book->Sheets()->Item("Sheet5"), host::kErrSubscript);
    EXPECT_HOST_ERROR(book->Sheets()->Item(9), host::kErrSubscript);
}

TEST_F(SimTest, SheetNamesFollowTheHostsRules) {
    auto book = AddBook({"データ", "Other"});
    auto sheet = book->Sheets()->Item(1);
    struct Case {
        std::string name;
        bool accepted;
    };
    const Case cases[] = {
        {"", false},
        {"a[b", false},
        {"a]b", false},
        {"a:b", false},
        {"a*b", false},
        {"a?b", false},
        {"a/b", false},
        {"a\\b", false},
        {"'ab", false},
        {"ab'", false},
        {"a'b", true},
        {"OTHER", false},  // taken without regard to case
        {"History", false},
        {std::string(31, 'x'), true},
        {std::string(32, 'x'), false},
        {Repeat("字", 31), true},  // characters, not bytes
        {Repeat("字", 32), false},
        {"⇔V(内_" + Repeat("字", 26), true},
        {"データ", true},  // its own name again
    };
    for (const Case& c : cases) {
        sheet->SetName("データ");
        auto raised = test::Raised([&] { sheet->SetName(c.name); });
        EXPECT_EQ(raised.number, c.accepted ? 0 : host::kErrMethodFailed) << c.name;
        EXPECT_EQ(sheet->Name(), c.accepted ? c.name : "データ") << c.name;
    }
}

TEST_F(SimTest, TheLastVisibleSheetCannotBeDeletedOrHidden) {
    auto book = AddBook({"A", "B", "C"});
    auto a = book->Sheets()->Item("A");
    auto b = book->Sheets()->Item("B");
    auto c = book->Sheets()->Item("C");
    b->SetVisible(host::xlSheetHidden);
    c->SetVisible(host::xlSheetVeryHidden);
    EXPECT_EQ(c->Visible(), host::xlSheetVeryHidden);
    EXPECT_HOST_ERROR(a->SetVisible(host::xlSheetHidden), host::kErrMethodFailed);
    EXPECT_HOST_ERROR(a->Delete(), host::kErrMethodFailed);
    EXPECT_HOST_ERROR(b->Activate(), host::kErrMethodFailed);  // hidden sheets cannot be shown
    b->Delete();                                               // a hidden sheet may go
    EXPECT_HOST_ERROR(b->Name(), host::kErrObjectRequired);    // and its handles fail
    EXPECT_EQ(book->Sheets()->Count(), 2);
    c->SetVisible(host::xlSheetVisible);
    a->Activate();
    a->Delete();
    EXPECT_EQ(app->ActiveSheet()->Name(), "C");
}

TEST_F(SimTest, DeletingWithAlertsOnAsksTheUser) {
    auto book = AddBook({"A", "B"});
    bool asked = false;
    host.services().prompts.confirm_sheet_delete = [&](const sim::SheetData&) {
        asked = true;
        return false;
    };
    book->Sheets()->Item("B")->Delete();
    EXPECT_TRUE(asked);
    EXPECT_EQ(book->Sheets()->Count(), 2);
    asked = false;
    app->SetDisplayAlerts(false);
    book->Sheets()->Item("B")->Delete();
    EXPECT_FALSE(asked);
    EXPECT_EQ(book->Sheets()->Count(), 1);
}

TEST_F(SimTest, CopiesAreNamedAsTheHostNamesThem) {
    const std::string long_name = Repeat("字", 30);
    auto book = AddBook({"Sheet1", long_name});
    auto s1 = book->Sheets()->Item("Sheet1");
    Fill(s1, "A1", {{1, "=A1*2"}});
    s1->Range("B1")->SetName("Sheet1!local");
    s1->Copy(nullptr, s1);                         // "Sheet1 (2)" after Sheet1
    book->Sheets()->Item("Sheet1 (2)")->Copy(s1);  // a copy of a copy counts on from the base name
    book->Sheets()->Item(long_name)->Copy(s1);     // the base is cut to keep 31 characters
    EXPECT_EQ(Names(book),
              (std::vector<std::string>{"Sheet1 (3)", Repeat("字", 27) + " (2)", "Sheet1", "Sheet1 (2)", long_name}));
    EXPECT_EQ(app->ActiveSheet()->Name(), Repeat("字", 27) + " (2)");  // the copy is active

    auto copy = book->Sheets()->Item("Sheet1 (2)");
    EXPECT_EQ(copy->Range("A1")->Value(), host::Value(1.0));
    EXPECT_EQ(copy->Range("B1")->Formula(), "=A1*2");
    EXPECT_EQ(copy->Names()->Item("local")->RefersTo(), "='Sheet1 (2)'!$B$1");
    copy->Range("A1")->SetValue(5);
    EXPECT_EQ(s1->Range("A1")->Value(), host::Value(1.0));  // the copy owns its cells
}

TEST_F(SimTest, CopyWithoutPlaceMakesANewActiveBook) {
    auto book = AddBook({"売上", "Other"});
    auto sales = book->Sheets()->Item("売上");
    Fill(sales, "A1", {{"x", "y"}, {"z"}});
    sales->Range("A1")->Interior()->SetColorIndex(6);
    sales->Range("B1")->Font()->SetBold(true);
    sales->Range("A2")->Interior()->SetColorIndex(6);
    sales->Copy();
    auto copy = app->ActiveWorkbook();
    EXPECT_EQ(copy->Name(), "Book2");
    EXPECT_EQ(Names(copy), std::vector<std::string>{"売上"});
    auto copied = app->ActiveSheet();
    EXPECT_EQ(copied->Range("A1")->Value(), host::Value("x"));
    // The formats come along into the other book.
    EXPECT_EQ(copied->Range("A1")->Interior()->ColorIndex(), host::Value(6));
    EXPECT_EQ(copied->Range("A2")->Interior()->ColorIndex(), host::Value(6));
    EXPECT_EQ(copied->Range("B1")->Font()->Bold(), host::Value(true));
    EXPECT_EQ(copied->Range("B2")->Font()->Bold(), host::Value(false));
    book->Sheets()->Copy();
    EXPECT_EQ(Names(app->ActiveWorkbook()), (std::vector<std::string>{"売上", "Other"}));
}

TEST_F(SimTest, UsedRangeStartsAtTheFirstUsedCell) {
    auto sheet = AddBook()->Sheets()->Item(1);
    EXPECT_EQ(sheet->UsedRange()->Address(), "$A$1");
    Fill(sheet, "C3", {{1, {}}, {{}, "=A1"}});
    sheet->Range("B5")->SetValue("x");
    EXPECT_EQ(sheet->UsedRange()->Address(), "$B$3:$D$5");
    sheet->Range("B5")->ClearContents();
    EXPECT_EQ(sheet->UsedRange()->Address(), "$C$3:$D$4");
}

TEST_F(SimTest, FilterModeAndShowAllData) {
    auto sheet = AddBook()->Sheets()->Item(1);
    EXPECT_FALSE(sheet->FilterMode());
    EXPECT_HOST_ERROR(sheet->ShowAllData(), host::kErrMethodFailed);
    host.services().books.Books().front()->sheets.front()->filter_mode = true;
    EXPECT_TRUE(sheet->FilterMode());
    sheet->ShowAllData();
    EXPECT_FALSE(sheet->FilterMode());
}

}  // namespace
