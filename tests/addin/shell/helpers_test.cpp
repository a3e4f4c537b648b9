#include "addin/shell/operation_frame.h"
#include "addin/shell/sheet_helpers.h"
#include "addin/shell/window_helpers.h"
#include "shell_fixture.h"

using namespace shell_test;

TEST(ShowProgress, FillsTheBarByPercent) {
    EXPECT_EQ(addin::ProgressText(40, 5), "処理中 ■■□□□ 40％");
    EXPECT_EQ(addin::ProgressText(0, 5), "処理中 □□□□□ 0％");
    EXPECT_EQ(addin::ProgressText(100, 5), "処理中 ■■■■■ 100％");
    EXPECT_EQ(addin::ProgressText(99, 10), "処理中 ■■■■■■■■■□ 99％");
}

TEST_F(ShellTest, OperationFrameFreezesAndRestoresTheHost) {
    AddBook();
    auto& ctx = addin().context();
    addin::BeginOperation(ctx);
    EXPECT_FALSE(app->EnableEvents());
    EXPECT_FALSE(app->Interactive());
    EXPECT_FALSE(app->DisplayAlerts());
    EXPECT_FALSE(app->ScreenUpdating());
    addin::ShowProgress(ctx, 40, 5);
    EXPECT_EQ(app->StatusBar(), host::Value("処理中 ■■□□□ 40％"));
    addin::EndOperation(ctx);
    EXPECT_TRUE(app->EnableEvents());
    EXPECT_TRUE(app->Interactive());
    EXPECT_TRUE(app->DisplayAlerts());
    EXPECT_TRUE(app->ScreenUpdating());
    EXPECT_EQ(app->StatusBar(), host::Value(false));
}

TEST_F(ShellTest, RunInFrameDoesNothingWithoutAWindow) {
    bool ran = false;
    addin::RunInFrame(ctx(), [&] { ran = true; });
    EXPECT_FALSE(ran);
    AddBook();
    addin::RunInFrame(ctx(), [&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(ShellTest, ConfirmUnprotectAsksAndReportsTheOutcome) {
    auto book = AddBook({"シート一"});
    auto sheet = book->Sheets()->Item(1);
    auto& ctx = addin().context();
    EXPECT_EQ(addin::ConfirmUnprotect(ctx), addin::kNotProtected);

    sheet->Protect();
    embedded().user().Press(host::vbCancel);
    EXPECT_EQ(addin::ConfirmUnprotect(ctx), addin::kUnprotectDeclined);
    EXPECT_TRUE(sheet->ProtectContents());

    embedded().user().Press(host::vbOK);
    EXPECT_EQ(addin::ConfirmUnprotect(ctx), addin::kUnprotected);
    EXPECT_FALSE(sheet->ProtectContents());

    sheet->Protect("secret");
    embedded().user().Press(host::vbOK);
    EXPECT_EQ(addin::ConfirmUnprotect(ctx), addin::kStillProtected);

    auto& shown = embedded().user().GetTranscript().back();
    EXPECT_EQ(shown.title, "[ZVK]　正しく表示するには保護解除が必要です　");
    EXPECT_EQ(shown.text, "　シート ＜ シート一 ＞ は \r\n\r\n　シート保護 されています。解除しますか？ ");
}

TEST_F(ShellTest, FindOpenBookByWindowCaption) {
    auto& ctx = addin().context();
    EXPECT_EQ(addin::FindOpenBook(ctx, ""), addin::kBookNotFound);
    EXPECT_EQ(addin::FindOpenBook(ctx, "Book1"), addin::kBookNotFound);  // no window at all
    auto book = AddBook();
    std::string name = book->Name();
    EXPECT_EQ(addin::FindOpenBook(ctx, name), addin::kWindowSameCaption);
    EXPECT_EQ(addin::FindOpenBook(ctx, "other"), addin::kWindowOtherName);
}

TEST_F(ShellTest, FindOpenBookByPathOfAMissingFileIsNotFound) {
    auto book = AddBook();
    std::string sep = app->PathSeparator();
    EXPECT_EQ(addin::FindOpenBook(ctx(), sep + "no" + sep + "such" + sep + book->Name()), addin::kBookNotFound);
}

// E1 converts as the host converts to a 16-bit integer; what does not convert fails as a host step fails.
TEST_F(ShellTest, ReportSheetVersionReadsTheMarker) {
    auto book = AddBook();
    auto sheet = book->Sheets()->Item(1);
    EXPECT_EQ(addin::ReportSheetVersion(ctx()), 0);
    sheet->Range("D1")->SetValue(host::Value("quorlex_SR"));
    struct Case {
        host::Value e1;
        int version;
        long error;
    };
    for (const Case& c : {Case{40, 40, 0}, Case{"40", 40, 0}, Case{" 40 ", 40, 0}, Case{40.5, 40, 0},
                          Case{"版40", 0, host::kErrTypeMismatch}, Case{1e6, 0, host::kErrOverflow},
                          Case{"99999999999", 0, host::kErrOverflow}, Case{true, 0, host::kErrTypeMismatch}}) {
        sheet->Range("E1")->SetValue(c.e1);
        SCOPED_TRACE(c.e1.ToDisplayText());
        if (c.error == 0)
            EXPECT_EQ(addin::ReportSheetVersion(ctx()), c.version);
        else
            EXPECT_HOST_ERROR(addin::ReportSheetVersion(ctx()), c.error);
    }
}

// 2 for a three-table sheet shown in exactly three windows of its book (and no other window), 1 when the
// block names resolve but the windows differ, 0 when they do not resolve; the blocks may start on any row.
TEST_F(ShellTest, ThreeTableWindowCheckCountsTheWindowsOfTheBookAndOfTheHost) {
    auto other = AddBook();
    auto book = AddBook({"３表"});
    EXPECT_EQ(addin::ThreeTableWindowCheck(ctx()), 0);
    book->Names()->Add("zvk_A", "='３表'!$A$1:$C$10");
    book->Names()->Add("zvk_B", "='３表'!$A$11:$C$20");
    EXPECT_EQ(addin::ThreeTableWindowCheck(ctx()), 0);  // a name that does not resolve
    book->Names()->Add("zvk_C", "='３表'!$A$21:$C$30");
    auto windows = app->Windows();
    windows->Item(other->Name())->SetWindowState(host::xlMinimized);
    app->ActiveWindow()->NewWindow();
    app->ActiveWindow()->NewWindow();
    EXPECT_EQ(addin::ThreeTableWindowCheck(ctx()), 2);

    windows->Item(other->Name())->SetWindowState(host::xlNormal);  // a fourth window in view
    EXPECT_EQ(addin::ThreeTableWindowCheck(ctx()), 1);
    windows->Item(other->Name())->SetWindowState(host::xlMinimized);
    windows->Item(book->Name() + ":1")->SetWindowState(host::xlMinimized);  // two of the book's windows in view
    EXPECT_EQ(addin::ThreeTableWindowCheck(ctx()), 1);
}

TEST_F(ShellTest, SsRstSelectsFormulaAreasOrAnswersNothing) {
    auto book = AddBook();
    auto sheet = book->Sheets()->Item(1);
    Fill(sheet, "A1", {{1, 2}});
    EXPECT_TRUE(addin().ssRst().empty());

    Fill(sheet, "A2", {{"=A1+1", "=B1+1"}});
    Fill(sheet, "D4", {{"=\"x\""}});
    EXPECT_EQ(addin().ssRst(), (std::vector<std::string>{"A2:B2", "D4"}));
    EXPECT_EQ(app->Selection()->Areas().size(), 2u);
}

TEST_F(ShellTest, HelpersWithoutAnyWindowNeitherCrashNorRaise) {
    auto& ctx = addin().context();
    EXPECT_EQ(addin::ClearMarkComments(ctx, 0), 0);
    EXPECT_EQ(addin::ThreeTableWindowCheck(ctx), 0);
    EXPECT_EQ(addin::ConfirmUnprotect(ctx), addin::kNotProtected);
    EXPECT_TRUE(addin().ssRst().empty());
    EXPECT_THROW(addin::ReportSheetVersion(ctx), host::Error);  // its caller's guard skips it
    EXPECT_NO_THROW(addin::ReduceToOneWindow(ctx, 1));
    EXPECT_NO_THROW(addin::RestoreAllWindows(ctx));
}
