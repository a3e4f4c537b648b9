// "JP ", "↑" and "↓" after real comparisons: reports with their compared sheets, a report alone, live-marked
// sheets alone and plain windows, asserted on the windows, selections and jump marks the user ends with.
#include <algorithm>
#include <filesystem>

#include "window_fixture.h"

namespace window_test {
namespace {

using host::Value;
using Captions = std::vector<std::string>;

const std::vector<std::string> kBookReport = {"比較", "[4] ★ 差異レポート作成 only", "Book間 差異レポート"};
const std::vector<std::string> kTwoWay = {"比較", "[1] [ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 ﾏｰｷﾝｸﾞ", "[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 双方向"};

class JumpTest : public WindowTest {
protected:
    host::Ref<host::Workbook> SavedBook(const std::string& file, std::vector<std::string> sheets,
                                        std::vector<std::vector<Value>> rows) {
        auto book = AddBook(std::move(sheets));
        Fill(book->Sheets()->Item(1), "A1", std::move(rows));
        book->SaveAs((Folder() / file).string());
        return book;
    }
    // Two versions of a book and their difference report: B1 and B2 of "売上" differ. The report window is active
    // beside the windows of both books.
    void ReportOfTwoVersions() {
        old_ = SavedBook("旧 版.xlsx", {"売上"}, {{1, 2}, {3, 4}});
        new_ = SavedBook("Bob's.xlsx", {"売上"}, {{1, 5}, {3, 6}});
        old_->Activate();
        user().Click("UserForm2", "Label8").Press(host::vbOK);
        Click(kBookReport);
        report_ = app->ActiveWorkbook();
        ASSERT_EQ(report_->Sheets()->Item(1)->Range("A6")->Value(), Value("B2"));
    }
    host::Ref<host::Worksheet> Report() { return report_->Sheets()->Item(1); }
    host::Ref<host::Worksheet> OldSheet() { return old_->Sheets()->Item("売上"); }
    host::Ref<host::Worksheet> NewSheet() { return new_->Sheets()->Item("売上"); }
    std::string CellIn(const std::string& caption) {
        host::AddressOptions a1;
        a1.row_absolute = false;
        a1.column_absolute = false;
        return app->Windows()->Item(caption)->ActiveCell()->Address(a1);
    }
    // The marks of the report and both compared sheets, and where each book's window stands.
    std::vector<std::string> Marks() { return {MarkOn(Report()), MarkOn(OldSheet()), MarkOn(NewSheet())}; }
    std::vector<std::string> Cells() { return {CellIn(report_->Name()), CellIn(old_->Name()), CellIn(new_->Name())}; }

    host::Ref<host::Workbook> old_, new_, report_;
};

// With the report and both compared sheets in view, "JP " on a report line selects its cell in both sheets and
// marks it in all three windows; the next "JP " on the line takes the three marks away again.
TEST_F(JumpTest, JumpOnAReportLineMarksTheCellInBothSheetsAndThenUnmarks) {
    ReportOfTwoVersions();
    ASSERT_EQ(OnScreen().size(), 3u);
    Report()->Range("A6")->Select();
    Click("JP ");
    EXPECT_EQ(ActiveCaption(), report_->Name());
    EXPECT_EQ(Marks(), (Captions{"A6", "B2", "B2"}));
    EXPECT_EQ(Cells(), (Captions{"A6", "B2", "B2"}));
    EXPECT_EQ(ctx().state.slots.Get(29), "1");
    auto mark = Report()->Shapes()->Item("quorlex_shape");
    EXPECT_FALSE(mark->PrintObject());
    EXPECT_EQ(mark->Placement(), host::xlMoveAndSize);
    EXPECT_FALSE(mark->Fill().visible);
    EXPECT_EQ(mark->Line().weight, 2.0);
    EXPECT_EQ(mark->Line().fore_color_scheme, 10);

    Click("JP ");
    EXPECT_EQ(Marks(), (Captions{"", "", ""}));
    EXPECT_EQ(Cells(), (Captions{"A6", "B2", "B2"}));
    EXPECT_EQ(ctx().state.slots.Get(29), "0");
    Click("JP ");
    EXPECT_EQ(Marks(), (Captions{"A6", "B2", "B2"}));
}

// "↑" and "↓" step through the report lines, marking each line's cell; past the last line nothing is marked and
// the marks go. A protected sheet gets no mark, yet shows the cell.
TEST_F(JumpTest, ArrowsStepThroughReportLines) {
    ReportOfTwoVersions();
    Report()->Range("A6")->Select();
    Click("↑");
    EXPECT_EQ(Marks(), (Captions{"A5", "B1", "B1"}));
    EXPECT_EQ(Cells(), (Captions{"A5", "B1", "B1"}));
    NewSheet()->Protect();
    Click("↓");
    EXPECT_EQ(Marks(), (Captions{"A6", "B2", "B1"}));  // the protected sheet keeps its mark
    EXPECT_EQ(Cells(), (Captions{"A6", "B2", "B2"}));
    NewSheet()->Unprotect();
    Click("↓");
    EXPECT_EQ(Marks(), (Captions{"", "", ""}));
    EXPECT_EQ(CellIn(report_->Name()), "A7");
    EXPECT_EQ(ActiveCaption(), report_->Name());
}

// A report alone: "JP " lays out the report and both compared sheets of the line, the report active on A5.
TEST_F(JumpTest, JumpOnAReportAloneLaysOutTheComparedSheets) {
    ReportOfTwoVersions();
    Click("□ ");
    ASSERT_EQ(CaptionsOnScreen(), Captions{report_->Name()});
    Report()->Range("A6")->Select();
    Click("JP ");
    auto shown = CaptionsOnScreen();
    std::sort(shown.begin(), shown.end());
    Captions expected = {report_->Name(), old_->Name(), new_->Name()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Layout(), "tiled");
    EXPECT_EQ(ActiveCaption(), report_->Name());
    EXPECT_EQ(CellIn(report_->Name()), "A5");
    EXPECT_EQ(app->Windows()->Item(old_->Name())->ActiveSheet()->Name(), "売上");
    EXPECT_EQ(app->Windows()->Item(new_->Name())->ActiveSheet()->Name(), "売上");
}

// A live-marked sheet of a same-book comparison shown alone: "JP " brings its partner sheet beside it.
TEST_F(JumpTest, JumpOnALiveMarkedSheetAloneShowsItsPartner) {
    auto book = AddBook({"旧版", "O'Brien の版"});
    Fill(book->Sheets()->Item(1), "A1", {{1, 2}});
    Fill(book->Sheets()->Item(2), "A1", {{1, 3}});
    book->Sheets()->Item(1)->Activate();
    user().Click("UserForm1", "Label1").Pick("O'Brien の版").Press(host::vbOK);
    Click(kTwoWay);
    Click("□ ");
    ASSERT_EQ(OnScreen().size(), 1u);
    app->ActiveSheet()->Range("B1")->Select();
    Click("JP ");
    auto shown = OnScreen();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(Layout(), "side by side");
    Captions sheets = {shown[0].sheet, shown[1].sheet};
    std::sort(sheets.begin(), sheets.end());
    EXPECT_EQ(sheets, (Captions{"O'Brien の版", "旧版"}));
    EXPECT_EQ(app->ActiveSheet()->Name(), "旧版");
}

// A live-marked sheet of a cross-book comparison shown alone, its partner book closed but on disk: "JP " asks
// first; Cancel opens nothing, OK opens the partner on its sheet.
TEST_F(JumpTest, JumpOnACrossBookSheetOffersToOpenTheClosedPartner) {
    auto start = SavedBook("旧.xlsx", {"売上"}, {{1, 2}});
    auto partner = SavedBook("Bob's 新.xlsx", {"他", "売上"}, {{9}});
    Fill(partner->Sheets()->Item("売上"), "A1", {{1, 3}});
    partner->Save();
    const std::string partner_path = partner->FullName();
    partner->Close(false);
    start->Activate();
    user().Click("UserForm1", "Label2").ChooseFile(partner_path).Pick("売上").Press(host::vbOK);
    Click(kTwoWay);
    app->Workbooks()->Item("Bob's 新.xlsx")->Close(false);
    Click("□ ");
    const long books = app->Workbooks()->Count();
    const std::string folder = partner_path.substr(0, partner_path.size() - std::string("Bob's 新.xlsx").size());

    user().Press(host::vbCancel);
    Click("JP ");
    auto boxes = Messages();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().title, "[ZVK] 比較対象ブックの呼出し");
    EXPECT_EQ(boxes.back().text, "比較対象ブックを開きますか　\r\n\r\n" + folder + " \r\nBob's 新.xlsx\r\n売上");
    EXPECT_EQ(boxes.back().buttons, host::vbOKCancel);
    EXPECT_EQ(app->Workbooks()->Count(), books);

    user().Press(host::vbOK);
    Click("JP ");
    EXPECT_EQ(app->Workbooks()->Count(), books + 1);
    EXPECT_EQ(app->ActiveWorkbook()->Name(), "Bob's 新.xlsx");
    EXPECT_EQ(app->ActiveSheet()->Name(), "売上");
}

// "JP " on plain sheets moves to the next window to the right with the same cell, from the rightmost back to the
// leftmost.
TEST_F(JumpTest, JumpBetweenPlainWindowsGoesRightAndWrapsAround) {
    auto book = AddBook({"表"});
    app->ActiveWindow()->NewWindow();
    app->ActiveWindow()->NewWindow();
    app->Windows()->Arrange(host::xlArrangeStyleVertical);
    auto order = CaptionsOnScreen();
    ASSERT_EQ(order.size(), 3u);
    app->Windows()->Item(order[0])->Activate();
    app->ActiveSheet()->Range("C3")->Select();
    Captions visited;
    for (int i = 0; i < 3; ++i) {
        Click("JP ");
        visited.push_back(ActiveCaption());
        EXPECT_EQ(app->ActiveCell()->Address(), "$C$3");
        EXPECT_EQ(OnScreen().size(), 3u);
    }
    EXPECT_EQ(visited, (Captions{order[1], order[2], order[0]}));
}

// Elsewhere than on a report "↑" and "↓" walk the zoom ladder 25, 40, 50, 75, 100.
TEST_F(JumpTest, ArrowsZoomAlongTheLadder) {
    AddBook({"表"});
    struct Case {
        double zoom;
        const char* button;
        double expected;
    };
    for (const Case& c : {Case{60, "↑", 100}, Case{60, "↓", 100}, Case{25, "↓", 25}, Case{10, "↑", 25},
                          Case{25, "↑", 40}, Case{40, "↓", 25}, Case{50, "↑", 75}, Case{50, "↓", 40}, Case{75, "↓", 50},
                          Case{100, "↑", 100}, Case{100, "↓", 75}}) {
        app->ActiveWindow()->SetZoom(Value(c.zoom));
        Click(c.button);
        EXPECT_EQ(app->ActiveWindow()->Zoom(), Value(c.expected)) << c.zoom << " " << c.button;
    }
}

// "品 " on a report beside its two compared sheets: a large report window becomes a narrow column on the left
// with the two sheets stacked on the right; a narrow, tall one runs along the bottom below them side by side.
TEST_F(JumpTest, ArrangeStyleOnAReportLaysOutTheReportAndItsSheets) {
    ReportOfTwoVersions();
    ASSERT_EQ(Layout(), "tiled");
    auto report = app->Windows()->Item(report_->Name());
    auto first = app->Windows()->Item(old_->Name()), second = app->Windows()->Item(new_->Name());
    const double H = report->Height(), W = report->Width();
    ASSERT_GT(W, 0.4 * app->Width());
    Click("品 ");
    EXPECT_EQ(ActiveCaption(), report_->Name());
    EXPECT_NEAR(report->Left(), 0, 1.0);
    EXPECT_NEAR(report->Width(), 0.6 * W, 1.0);
    EXPECT_NEAR(report->Height(), H, 1.0);
    for (auto& w : {first, second}) {
        EXPECT_NEAR(w->Left(), 0.6 * W, 1.0) << w->Caption();
        EXPECT_NEAR(w->Width(), 1.4 * W, 1.0) << w->Caption();
        EXPECT_NEAR(w->Height(), H / 2, 1.0) << w->Caption();
    }
    EXPECT_NEAR(std::min(first->Top(), second->Top()), 0, 1.0);
    EXPECT_NEAR(std::max(first->Top(), second->Top()), H / 2, 1.0);

    report->SetWidth(0.3 * app->Width());
    Click("品 ");
    EXPECT_NEAR(report->Left(), 0, 1.0);
    EXPECT_NEAR(report->Top(), 0.7 * H, 1.0);
    EXPECT_NEAR(report->Height(), 0.3 * H, 1.0);
    EXPECT_NEAR(report->Width(), 2 * W, 1.0);
    for (auto& w : {first, second}) {
        EXPECT_NEAR(w->Top(), 0, 1.0) << w->Caption();
        EXPECT_NEAR(w->Height(), 0.7 * H, 1.0) << w->Caption();
        EXPECT_NEAR(w->Width(), W, 1.0) << w->Caption();
    }
    EXPECT_NEAR(std::max(first->Left(), second->Left()), W, 1.0);
}

// Two books never saved: the marker comment holds no folder, and "JP " finds the partner book by its window,
// minimised behind the start book, and shows both side by side.
TEST_F(JumpTest, JumpOnACrossBookSheetFindsAnUnsavedPartnerByItsWindow) {
    auto partner = AddBook({"相手"});
    Fill(partner->Sheets()->Item(1), "A1", {{1, 3}});
    auto start = AddBook({"元"});
    Fill(start->Sheets()->Item(1), "A1", {{1, 2}});
    app->Windows()->Arrange(host::xlArrangeStyleVertical);
    start->Activate();
    user().Click("UserForm1", "Label3").Press(host::vbOK);
    Click(kTwoWay);
    Click("□ ");
    ASSERT_EQ(CaptionsOnScreen(), Captions{start->Name()});
    Click("JP ");
    auto shown = CaptionsOnScreen();
    std::sort(shown.begin(), shown.end());
    Captions expected = {start->Name(), partner->Name()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Layout(), "side by side");
    EXPECT_EQ(app->Windows()->Item(partner->Name())->ActiveSheet()->Name(), "相手");
}

}  // namespace
}  // namespace window_test
