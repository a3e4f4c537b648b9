// Books and windows as the add-in reaches them from the application.
#include "support/sim_fixture.h"

namespace {

using test::SimTest;

TEST_F(SimTest, NewBooksAreNumberedPerSessionAndBecomeActive) {
    EXPECT_EQ(app->Windows()->Count(), 0);
    EXPECT_EQ(app->ActiveWorkbook(), nullptr);
    auto b1 = app->Workbooks()->Add();
    auto b2 = app->Workbooks()->Add();
    EXPECT_EQ(b1->Name(), "Book1");
    EXPECT_EQ(b2->Name(), "Book2");
    EXPECT_EQ(app->ActiveWorkbook()->Name(), "Book2");
    EXPECT_EQ(app->Windows()->Item(1)->Caption(), "Book2");
    EXPECT_EQ(app->Windows()->Item(2)->Caption(), "Book1");

    b2->Close(false);
    EXPECT_EQ(app->ActiveWorkbook()->Name(), "Book1");
    EXPECT_EQ(app->Workbooks()->Add()->Name(), "Book3");  // numbers are never reused
    EXPECT_EQ(app->Workbooks()->Item("BOOK1")->Name(), "Book1");
    EXPECT_HOST_ERROR(app->Workbooks()->Item("Book2"), host::kErrSubscript);
    EXPECT_HOST_ERROR(b2->Name(), host::kErrObjectRequired);  // handles of a closed book fail
}

TEST_F(SimTest, NeverSavedBookHasNoPathAndSavedFollowsChanges) {
    auto book = app->Workbooks()->Add();
    EXPECT_EQ(book->Path(), "");
    EXPECT_EQ(book->FullName(), "Book1");
    EXPECT_TRUE(book->Saved());
    book->Sheets()->Item(1)->Range("A1")->SetValue(1);
    EXPECT_FALSE(book->Saved());
    EXPECT_HOST_ERROR(book->SaveAs("/tmp/x.xlsx"), host::kErrMethodFailed);  // no file service installed
    EXPECT_HOST_ERROR(app->Workbooks()->Open("/tmp/x.xlsx"), host::kErrMethodFailed);
}

TEST_F(SimTest, SheetsInNewWorkbookFollowsTheVersion) {
    struct Case {
        const char* version;
        long sheets;
        long rows;
        long columns;
    };
    for (const Case& c :
         {Case{"16.0", 1, 1048576, 16384}, Case{"11.0", 3, 65536, 256}, Case{"12.0", 3, 1048576, 16384}}) {
        test::SimFixture f;
        f.host.services().settings.version = c.version;
        EXPECT_EQ(f.app->SheetsInNewWorkbook(), c.sheets) << c.version;
        auto book = f.app->Workbooks()->Add();
        EXPECT_EQ(book->Sheets()->Count(), c.sheets) << c.version;
        EXPECT_EQ(book->Sheets()->Item(c.sheets)->Name(), "Sheet" + std::to_string(c.sheets));
        auto all = f.app->ActiveSheet()->Cells();
        EXPECT_EQ(all->RowsCount(), c.rows) << c.version;
        EXPECT_EQ(all->ColumnsCount(), c.columns) << c.version;
    }
    app->SetSheetsInNewWorkbook(2);
    EXPECT_EQ(app->Workbooks()->Add()->Sheets()->Count(), 2);
    EXPECT_HOST_ERROR(app->SetSheetsInNewWorkbook(0), host::kErrMethodFailed);
}

TEST_F(SimTest, SettingsKeepWhatTheOperationFrameSets) {
    app->SetEnableEvents(false);
    app->SetStatusBar(true);
    app->SetInteractive(false);
    app->SetDisplayAlerts(false);
    app->SetScreenUpdating(false);
    EXPECT_FALSE(app->EnableEvents());
    EXPECT_EQ(app->StatusBar(), host::Value(true));
    EXPECT_FALSE(app->Interactive());
    EXPECT_FALSE(app->DisplayAlerts());
    EXPECT_FALSE(app->ScreenUpdating());
    app->SetStatusBar("処理中 ■■□□□ 40％");
    EXPECT_EQ(app->StatusBar(), host::Value("処理中 ■■□□□ 40％"));
    EXPECT_EQ(app->Version(), "16.0");
    EXPECT_EQ(app->PathSeparator(), "/");
    EXPECT_EQ(app->ReferenceStyle(), host::xlA1);
    app->SetReferenceStyle(host::xlR1C1);
    EXPECT_EQ(app->ReferenceStyle(), host::xlR1C1);
}

TEST_F(SimTest, EachWindowKeepsItsOwnSheetAndSelection) {
    auto b1 = AddBook({"Data", "Report"});
    auto b2 = AddBook({"シート1"});
    b1->Activate();
    EXPECT_EQ(app->ActiveSheet()->Name(), "Data");
    app->ActiveSheet()->Range("B2:C3")->Select();
    b2->Activate();
    app->ActiveSheet()->Range("D4")->Select();
    EXPECT_EQ(app->Selection()->Address(), "$D$4");
    b1->Activate();
    EXPECT_EQ(app->Selection()->Address(), "$B$2:$C$3");
    EXPECT_EQ(app->ActiveCell()->Address(), "$B$2");
    EXPECT_EQ(app->ActiveWindow()->Caption(), "Book1");
    EXPECT_EQ(app->ActiveWindow()->Index(), 1);

    // Activating a cell inside the selection only moves the active cell.
    app->ActiveSheet()->Range("C3")->Activate();
    EXPECT_EQ(app->Selection()->Address(), "$B$2:$C$3");
    EXPECT_EQ(app->ActiveCell()->Address(), "$C$3");
    app->ActiveSheet()->Range("E5")->Activate();
    EXPECT_EQ(app->Selection()->Address(), "$E$5");

    // Selecting on a sheet that is not shown fails as the host does.
    EXPECT_HOST_ERROR(b1->Sheets()->Item("Report")->Range("A1")->Select(), host::kErrMethodFailed);
    b1->Sheets()->Item("Report")->Activate();
    EXPECT_EQ(app->ActiveSheet()->Name(), "Report");
    EXPECT_EQ(app->Selection()->Address(), "$A$1");
    EXPECT_EQ(b1->ActiveSheet()->Name(), "Report");
    EXPECT_EQ(b2->ActiveSheet()->Name(), "シート1");
}

TEST_F(SimTest, ClosingTheLastWindowClosesTheBook) {
    auto book = AddBook();
    auto window = app->ActiveWindow();
    EXPECT_EQ(window->Parent()->Name(), "Book1");
    EXPECT_EQ(window->SelectedSheets().size(), 1u);
    window->Close(false);
    EXPECT_EQ(app->Workbooks()->Count(), 0);
    EXPECT_EQ(app->Windows()->Count(), 0);
    EXPECT_EQ(app->ActiveSheet(), nullptr);
    EXPECT_EQ(app->Selection(), nullptr);
}

}  // namespace
