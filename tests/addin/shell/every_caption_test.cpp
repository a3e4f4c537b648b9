// Every caption the bar binds, clicked by a user who answers every question the safe way (Cancel, No, the
// close box) on a host with two small books: the command either does its job, which shows in the books,
// sheets, names, cells or windows, or answers with a message, dialog or form of its own. A click that does
// nothing at all would leave the user guessing.
#include <gtest/gtest.h>

#include <sstream>

#include "addin/shell/command_table.h"
#include "host/constants.h"
#include "host/drawing.h"
#include "host/format_conditions.h"
#include "sim/ui/script.h"
#include "support/addin_host.h"

namespace {

void TwoSmallBooks(test::AddInHost& h) {
    auto partner = h.AddBook({"相手"});
    h.Fill(partner->Sheets()->Item(1), "A1", {{1, "x", 3}, {4, 5, "=1/0"}});
    auto start = h.AddBook({"元", "O'Brien 表"});
    h.Fill(start->Sheets()->Item("元"), "A1", {{1, "y", 3}, {4, 6, 7}});
    h.Fill(start->Sheets()->Item("O'Brien 表"), "A1", {{2, "y", 3}, {4, 6}});
    start->Sheets()->Item("元")->Columns(1)->SetColumnWidth(20);  // under the selection, a size the other sheet lacks
    h.app->Windows()->Arrange(host::xlArrangeStyleVertical);
    start->Activate();
    start->Sheets()->Item("元")->Activate();
}

// What some window commands need to have something to do: a zoom off the ladder for "↑" and a view of the
// active window for "田 " to carry to the other one; a minimised window for "全ブック全ウィンドウ全表示" to bring back.
void PrepareFor(const std::string& caption, test::AddInHost& h) {
    if (caption == "↑" || caption == "田 ") h.app->ActiveWindow()->SetZoom(host::Value(85));
    if (caption == "全ブック全ウィンドウ全表示") h.app->Windows()->Item(2)->SetWindowState(host::xlMinimized);
}

// What the user can see of the host: books, sheets, names, cells, formats, shapes and windows.
std::string Picture(const host::Ref<host::Application>& app) {
    std::ostringstream out;
    auto books = app->Workbooks();
    for (long b = 1; b <= books->Count(); ++b) {
        auto book = books->Item(b);
        out << "book " << book->Name() << "\n";
        auto names = book->Names();
        for (long n = 1; n <= names->Count(); ++n)
            out << " name " << names->Item(n)->GetName() << names->Item(n)->RefersTo() << "\n";
        auto sheets = book->Worksheets();
        for (long s = 1; s <= sheets->Count(); ++s) {
            auto sheet = sheets->Item(s);
            auto used = sheet->UsedRange();
            out << " sheet " << sheet->Name() << " " << sheet->Visible() << " " << used->Address() << " formats "
                << sheet->Cells()->FormatConditions()->Count() << " shapes " << sheet->Shapes()->Count() << "\n ";
            auto values = used->Formulas();
            for (long r = 1; r <= values.Rows(); ++r)
                for (long c = 1; c <= values.Columns(); ++c) out << values.At(r, c).ToDisplayText() << ";";
            for (long c = 1; c <= 4; ++c) out << sheet->Columns(c)->ColumnWidth().ToDisplayText() << ";";
            out << "\n";
        }
    }
    auto windows = app->Windows();
    for (long w = 1; w <= windows->Count(); ++w) {
        auto window = windows->Item(w);
        out << "window " << window->Caption() << " " << window->WindowState() << " " << window->Left() << ","
            << window->Top() << "," << window->Width() << "," << window->Height() << " zoom "
            << window->Zoom().ToDisplayText() << " " << window->ActiveSheet()->Name() << " "
            << window->Selection()->Address() << "\n";
    }
    return out.str();
}

std::vector<std::string> BoundCaptions() {
    addin::CommandTable table;
    addin::BindAllCommands(table);
    std::vector<std::string> bound;
    for (const auto& caption : table.Captions())
        if (table.Find(caption)) bound.push_back(caption);
    return bound;
}

// Every button of the bar runs a command: no caption is left without one.
TEST(CommandTable, EveryCaptionOfTheBarIsBound) {
    addin::CommandTable table;
    addin::BindAllCommands(table);
    EXPECT_EQ(table.UnboundCaptions(), std::vector<std::string>{});
    EXPECT_EQ(table.Captions().size(), 52u);
}

class EveryCaption : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryCaption, DoesItsJobOrAnswersWithItsOwnMessage) {
    const std::string& caption = GetParam();
    test::AddInHost h;
    h.user().SetResponder(sim::SafeAnswers());
    TwoSmallBooks(h);
    PrepareFor(caption, h);
    const std::string before = Picture(h.app);

    h.Click(caption);

    // The add-in's own answers: its message boxes (titled "[ZVK]..." or, for help, "【Excel ｺﾙﾏﾅ】..."), its
    // forms, and the prompts and host dialogs it opens.
    std::vector<std::string> answers, foreign;
    for (const auto& i : h.user().GetTranscript()) {
        if (i.kind == "MsgBox") {
            const bool own =
                i.title.find("[ZVK]") != std::string::npos || i.title.find("【Excel ｺﾙﾏﾅ】") != std::string::npos;
            (own ? answers : foreign).push_back(i.title);
        } else if (i.kind == "Form") {
            (i.form.rfind("UserForm", 0) == 0 ? answers : foreign).push_back(i.form);
        } else if (i.kind == "InputBox" || i.kind == "Dialog" || i.kind == "Popup" || i.kind == "GetOpenFilename") {
            answers.push_back(i.kind + " " + i.title);
        }
    }
    const bool changed = Picture(h.app) != before;
    EXPECT_TRUE(changed || !answers.empty()) << caption << ": nothing happened and nothing was said";
    EXPECT_EQ(foreign, std::vector<std::string>{}) << caption << ": answers that are not the add-in's own";
    EXPECT_TRUE(h.app->ScreenUpdating()) << caption;
    EXPECT_TRUE(h.app->EnableEvents()) << caption;
    EXPECT_EQ(h.user().Failure(), std::nullopt) << caption;
}

INSTANTIATE_TEST_SUITE_P(BoundCommands, EveryCaption, ::testing::ValuesIn(BoundCaptions()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return "caption_" + std::to_string(info.index);
                         });

}  // namespace
