#include "addin/shell/sheet_helpers.h"
#include "addin/shell/window_helpers.h"
#include "shell_fixture.h"

using namespace shell_test;

namespace {
std::vector<std::string> Captions(const host::Ref<host::Application>& app) {
    std::vector<std::string> out;
    auto windows = app->Windows();
    for (long i = 1; i <= windows->Count(); ++i) out.push_back(windows->Item(i)->Caption());
    return out;
}
}  // namespace

TEST_F(ShellTest, LayoutStatesComeFromTheArrangedWindows) {
    auto& ctx = addin().context();
    auto book = AddBook();
    EXPECT_EQ(addin::GetWindowLayout(ctx, 1), 0);  // one window: nothing to compare
    app->ActiveWindow()->NewWindow();
    app->ActiveWindow()->NewWindow();
    app->ActiveWindow()->NewWindow();

    struct Case {
        std::int16_t code;
        std::int16_t state;
    };
    for (const Case& c :
         {Case{1, addin::kLayoutSideBySide}, Case{2, addin::kLayoutStacked}, Case{3, addin::kLayoutTiled}}) {
        addin::ArrangeWindows(ctx, c.code);
        EXPECT_EQ(addin::GetWindowLayout(ctx, 1), c.state) << "arrangement " << c.code;
    }
    // A measurement with one visible window keeps the stored state for later.
    auto windows = app->Windows();
    for (long i = 2; i <= windows->Count(); ++i) windows->Item(i)->SetWindowState(host::xlMinimized);
    EXPECT_EQ(addin::GetWindowLayout(ctx, 1), 0);
    EXPECT_EQ(addin::GetWindowLayout(ctx, 0), addin::kLayoutTiled);
}

TEST_F(ShellTest, ReduceToOneWindowLeavesOneWindowPerBookAndRestoresTheActiveOne) {
    auto& ctx = addin().context();
    auto other = AddBook();
    auto book = AddBook({"表1", "表2"});
    book->Sheets()->Item("表2")->Activate();
    app->ActiveWindow()->NewWindow();
    app->ActiveWindow()->NewWindow();
    app->ActiveWindow()->SetZoom(host::Value(85));
    ASSERT_EQ(Captions(app).size(), 4u);

    addin::ReduceToOneWindow(ctx, 1);
    auto captions = Captions(app);
    std::sort(captions.begin(), captions.end());
    std::vector<std::string> expected = {book->Name(), other->Name()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(app->ActiveWindow()->Caption(), book->Name());
    EXPECT_EQ(app->ActiveWindow()->WindowState(), host::xlNormal);
    EXPECT_EQ(app->Windows()->Item(other->Name())->WindowState(), host::xlMinimized);
    EXPECT_EQ(app->ActiveSheet()->Name(), "表2");
    EXPECT_EQ(app->ActiveWindow()->Zoom(), host::Value(85));
}

TEST_F(ShellTest, FindOpenBookTellsWindowsOfABookFromOtherBooks) {
    auto& ctx = addin().context();
    auto book = AddBook();
    app->ActiveWindow()->NewWindow();  // captions "BookN:1" and "BookN:2"
    EXPECT_EQ(addin::FindOpenBook(ctx, book->Name()), addin::kWindowOfBook);
    EXPECT_EQ(addin::FindOpenBook(ctx, book->Name() + ":2"), addin::kWindowSameCaption);
}

TEST_F(ShellTest, ClearMarkCommentsKeepsTheFirstOfThreeMarks) {
    auto& ctx = addin().context();
    auto sheet = AddBook()->Sheets()->Item(1);
    for (const char* cell : {"B2", "D5", "A9"}) {
        auto c = sheet->Range(cell);
        c->SetValue(host::Value("'[x.xlsx]Sheet1'!zvk⇔"));
        c->AddComment("quorlex-/tmp/");
    }
    sheet->Range("C3")->AddComment("a note of the user's");
    EXPECT_EQ(addin::ClearMarkComments(ctx, 1), 3);
    EXPECT_NE(sheet->Range("B2")->Comment(), nullptr);
    // The leading apostrophe is the host's text prefix: the stored value starts at "[".
    EXPECT_EQ(sheet->Range("B2")->Value(), host::Value("[x.xlsx]Sheet1'!zvk⇔"));
    for (const char* cleared : {"D5", "A9"}) {
        EXPECT_EQ(sheet->Range(cleared)->Comment(), nullptr) << cleared;
        EXPECT_TRUE(sheet->Range(cleared)->Value().IsEmpty()) << cleared;
    }
    EXPECT_NE(sheet->Range("C3")->Comment(), nullptr);
    EXPECT_EQ(addin::ClearMarkComments(ctx, 0), 1);
    EXPECT_EQ(sheet->Range("B2")->Comment(), nullptr);
}
