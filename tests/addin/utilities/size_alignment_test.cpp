// Stories of aligning row heights, column widths and hidden rows and columns between the two shown windows.
#include "host/constants.h"
#include "support/addin_host.h"

namespace {

constexpr const char* kAlign = "行高列幅揃え(表示２ｼｰﾄ間)";

class SizeAlignmentTest : public test::AddInTest {
protected:
    host::Ref<host::Worksheet> source, target;

    // Two books side by side: the target's book first, then the source's, active.
    void TwoWindows() {
        AddBook({"相手 表"});
        target = app->ActiveSheet();
        Fill(target, "A1", {{1, 2}, {3, 4}});
        AddBook({"O'Brien"});
        source = app->ActiveSheet();
        Fill(source, "A1", {{1, 2, 3, 4}, {5, 6, 7, 8}, {9}});
        app->Windows()->Arrange(host::xlArrangeStyleVertical);
    }
    double Width(const host::Ref<host::Worksheet>& s, long c) { return s->Columns(c)->ColumnWidth().Number(); }
    double Height(const host::Ref<host::Worksheet>& s, long r) { return s->Rows(r)->RowHeight().Number(); }
    bool ColumnHidden(const host::Ref<host::Worksheet>& s, long c) { return s->Columns(c)->Hidden().Logical(); }
    bool RowHidden(const host::Ref<host::Worksheet>& s, long r) { return s->Rows(r)->Hidden().Logical(); }
};

TEST_F(SizeAlignmentTest, WholeSheetSelectedAlignsUpToTheLargerUsedAreaOnly) {
    TwoWindows();
    source->Columns(2)->SetColumnWidth(20);
    source->Columns(3)->SetHidden(true);
    source->Rows(2)->SetRowHeight(30);
    source->Rows(3)->SetHidden(true);
    source->Columns(6)->SetColumnWidth(40);  // beyond both used areas (D, row 3)
    target->Columns(4)->SetHidden(true);
    target->Columns(1)->SetColumnWidth(8.43);  // rounds to the source's 8: stays
    source->Columns(1)->SetColumnWidth(8);
    source->Cells()->Select();

    Click(kAlign);

    EXPECT_EQ(Width(target, 2), 20);
    EXPECT_TRUE(ColumnHidden(target, 3));
    EXPECT_FALSE(ColumnHidden(target, 4));
    EXPECT_EQ(Height(target, 2), 30);
    EXPECT_TRUE(RowHidden(target, 3));
    EXPECT_NE(Width(target, 6), 40);
    EXPECT_DOUBLE_EQ(Width(target, 1), 8.43);
    EXPECT_EQ(app->ActiveSheet()->Name(), "O'Brien");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SizeAlignmentTest, FractionalSizesReachTheTargetAsWholeNumbersAndOnlyTheFirstAreaCounts) {
    TwoWindows();
    ASSERT_EQ(Height(target, 1), 13.5);    // rounds to 14
    source->Rows(1)->SetRowHeight(12.5);   // rounds to 12: halves go to the even neighbour
    source->Rows(2)->SetRowHeight(14.25);  // rounds to 14 like the target's 13.5: the target keeps 13.5
    source->Rows(7)->SetRowHeight(40);
    source->Columns(10)->SetColumnWidth(3.6);
    app->Union({source->Range("A1:J2"), source->Range("A7")})->Select();

    Click(kAlign);

    EXPECT_EQ(Height(target, 1), 12);
    EXPECT_EQ(Height(target, 2), 13.5);
    EXPECT_EQ(Width(target, 10), 4);
    EXPECT_NE(Height(target, 7), 40);
}

TEST_F(SizeAlignmentTest, TwoWindowsOfOneBookWork) {
    auto book = AddBook({"表1", "表2"});
    source = book->Worksheets()->Item("表1");
    target = book->Worksheets()->Item("表2");
    app->ActiveWindow()->NewWindow();
    target->Activate();
    app->Windows()->Item(book->Name() + ":1")->Activate();
    app->Windows()->Arrange(host::xlArrangeStyleVertical);
    source->Columns(3)->SetColumnWidth(25);
    source->Range("C1")->Select();

    Click(kAlign);

    EXPECT_EQ(Width(target, 3), 25);
}

TEST_F(SizeAlignmentTest, OneOrThreeShownWindowsGetTheHowToMessage) {
    AddBook({"一"});
    user().Press(host::vbOK);
    Click(kAlign);
    AddBook({"二"});
    AddBook({"三"});
    app->Windows()->Arrange(host::xlArrangeStyleTiled);
    user().Press(host::vbOK);
    Click(kAlign);
    auto shown = Messages();
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& m : shown) {
        EXPECT_EQ(m.title, "[ZVK]　２シート行高列幅・表示非表示 揃え");
        EXPECT_EQ(m.text, "表示中のウィンドウを揃えたい２個にしてから実行してください\r\n\r\n"
                          "（例１） 【日】 をクリック　\r\n\r\n"
                          "（例２） 表示中のウィンドウの２個をクリックし→ 【日】をクリック　\r\n\r\n"
                          "（例３） 【□】→【品】で表示のウィンドウの２個をクリックし→【日】をクリック　\r\n\r\n"
                          "（例４） 【□】→【田】で表示のウィンドウの２個をクリックし→【日】をクリック　\r\n\r\n"
                          "★ 揃えたい範囲（セル・行・列）をアクティブシート上で選択して実行してください　");
        EXPECT_EQ(m.screen_updating, true);
    }
}

TEST_F(SizeAlignmentTest, AProtectedTargetStopsWithoutChangingIt) {
    TwoWindows();
    target->Protect("pw");
    source->Columns(2)->SetColumnWidth(20);
    source->Cells()->Select();
    user().Press(host::vbOK).Press(host::vbOK);
    Click(kAlign);
    auto shown = Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, " 対象シートが保護されています。処理を中止します。 ");
    EXPECT_EQ(shown[1].title, "[ZVK]　２シート行高列幅揃え");
    EXPECT_NE(Width(target, 2), 20);
    EXPECT_EQ(app->ActiveSheet()->Name(), "O'Brien");
}

}  // namespace
