// The add-in in the host, as the host runs it: connected with the automation double of the embedded host, its
// bar built, clicks delivered through the button's connection point, the sheet-mode form and the message boxes
// shown as Windows windows and answered by the user, and disconnection.
#include "com/automation/windows_api.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "automation_double.h"
#include "check.h"
#include "com/automation/com_ref.h"
#include "com/server/extensibility.h"
#include "host/host.h"
#include "sim/embedded_host.h"
#include "ui_robot.h"

namespace {

using Cells = std::vector<std::string>;

const std::vector<std::string> kSheetOneWay = {"比較", "[1] [ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 ﾏｰｷﾝｸﾞ", "[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 一方向"};
const std::vector<std::string> kSheetTwoWay = {"比較", "[1] [ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 ﾏｰｷﾝｸﾞ", "[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 双方向"};
const std::string kBar = "【Excel コルマナ】";
const std::string kActiveBookChoice = "[Aｃｔｉｖｅ] ﾌﾞｯｸ";  // the sheet-mode form's label for "a sheet of this book"

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& i : items) out += (out.empty() ? "" : ", ") + i;
    return out;
}

// A typed entry, as the user types it: a formula when it starts with "=".
void Type(const host::Ref<host::Worksheet>& sheet, const std::string& cell, const host::Value& value) {
    auto range = sheet->Range(cell);
    if (value.IsText() && !value.Text().empty() && value.Text()[0] == '=')
        range->SetFormula(value.Text());
    else
        range->SetValue(value);
}

// The palette index the cell shows after its conditional formats; xlNone (-4142) when it shows no fill.
long Shown(const host::Ref<host::Worksheet>& sheet, const std::string& cell) {
    auto interior = sheet->Range(cell)->DisplayFormat()->Interior();
    auto pattern = interior->Pattern();
    if (pattern.IsNumber() && pattern.Number() == host::xlNone) return host::xlNone;
    auto color = interior->ColorIndex();
    return color.IsNumber() ? static_cast<long>(color.Number()) : host::xlNone;
}

Cells CellsShowing(const host::Ref<host::Worksheet>& sheet, long color) {
    Cells cells;
    for (const char* row : {"1", "2", "3", "4"})
        for (const char* column : {"A", "B", "C"}) {
            std::string cell = std::string(column) + row;
            if (Shown(sheet, cell) == color) cells.push_back(cell);
        }
    std::vector<std::string> by_row;
    for (const char* row : {"1", "2", "3", "4"})
        for (const auto& c : cells)
            if (c.substr(1) == row) by_row.push_back(c);
    return by_row;
}

bool Raises(const std::function<void()>& call) {
    try {
        call();
    } catch (const host::Error&) {
        return true;
    }
    return false;
}

class Session {
public:
    Session() : app(host.Application()) {
        book = app->Workbooks()->Add();
        start = book->Sheets()->Item(1);
        start->SetName("元データ");
        partner = book->Sheets()->Add(nullptr, start);
        partner->SetName("比較先");
        // Empty against 0 differs, text differing in case agrees, an error value differs, a logical never equals a
        // number, #N/A differs from a number.
        const std::vector<std::pair<std::string, std::pair<host::Value, host::Value>>> cells = {
            {"A1", {1.0, 1.0}},       {"B1", {"abc", "ABC"}}, {"C1", {host::Value(), 0.0}},
            {"A2", {"=1/0", "=1/0"}}, {"B2", {5.0, 6.0}},     {"C2", {"x", "x"}},
            {"A3", {true, 1.0}},      {"B3", {2.0, 2.0}},     {"C3", {"=NA()", 7.0}},
        };
        for (const auto& [cell, values] : cells) {
            Type(start, cell, values.first);
            Type(partner, cell, values.second);
        }
        start->Activate();
    }

    void Click(const std::vector<std::string>& path) {
        try {
            host.app().Bars()->ClickPath(path);
        } catch (...) {
            check::Fail("the click on " + Join(path) + " raised (" + host.user().Failure().value_or("") + ")", __FILE__,
                        __LINE__);
        }
    }

    sim::EmbeddedHost host;
    host::Ref<host::Application> app;
    host::Ref<host::Workbook> book;
    host::Ref<host::Worksheet> start, partner;
};

com::ComRef<com::IDTExtensibility2> CreateAddIn() {
    CLSID clsid{};
    com::ComRef<com::IDTExtensibility2> addin;
    if (SUCCEEDED(CLSIDFromProgID(L"quorlex.AddInDesigner1", &clsid)))
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, com::kIdtExtensibility2Id,
                         reinterpret_cast<void**>(addin.Put()));
    return addin;
}

}  // namespace

TEST_CASE(20, TheDoublesMemberNamesAreTheHostInterfacesNames) {
    automation_double::ApplicationDouble(nullptr);  // defines the table
    CHECK_EQ(Join(automation_double::NamesUnknownToTheHeaders()), std::string());
}

TEST_CASE(21, ConnectionClicksAndDisconnectionThroughTheHostsAutomationInterface) {
    Session s;
    auto addin = CreateAddIn();
    REQUIRE(addin);
    auto application = automation_double::ApplicationDouble(s.app);
    REQUIRE(SUCCEEDED(addin->OnConnection(application.Get(), com::ext_cm_Startup, nullptr, nullptr)));

    // The bar is built in the host, visible, with its nine top-level controls; the Tools menu has one entry.
    host::Ref<host::CommandBar> bar;
    CHECK(!Raises([&] { bar = s.app->CommandBars()->Item(kBar); }));
    REQUIRE(bar);
    CHECK(bar->Visible());
    CHECK_EQ(bar->Controls()->Count(), 9L);
    auto tools = s.app->CommandBars()->Item("Worksheet Menu Bar")->Controls()->Item("ツール(&T)")->Controls();
    long entries = 0;
    for (long i = 1; i <= tools->Count(); ++i) entries += tools->Item(i)->Caption() == "ZVK-COMｱﾄﾞｲﾝ";
    CHECK_EQ(entries, 1L);

    // Two-way live marking: the user picks "a sheet of this book" on the form, the partner from the sheet tabs,
    // and confirms the summary.
    {
        test::UiRobot user;
        user.ClickOnForm(kActiveBookChoice).Answer(IDOK).Start();
        s.host.user().Pick("比較先");
        s.Click(kSheetTwoWay);
        CHECK(user.Finish());
        CHECK_EQ(Join(user.Problems()), std::string());
        // #N/A is a difference like any other error: C3 (#N/A against 7) is marked, as on the embedded host.
        const Cells differing = {"C1", "A2", "B2", "A3", "C3"};
        CHECK_EQ(Join(CellsShowing(s.start, 6)), Join(differing));
        CHECK_EQ(Join(CellsShowing(s.partner, 37)), Join(differing));
        auto boxes = user.Boxes();
        REQUIRE(boxes.size() == 1);
        CHECK_EQ(boxes[0].title, std::string(" ■　ＺＶＫ比較 （Excel コルマナ） Ｖer ４．０　"));
        CHECK_EQ(boxes[0].text.substr(0, boxes[0].text.find("\r\n")),
                 std::string("[ZVK]　[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 双方向ﾏｰｷﾝｸﾞモード "));
        // Each sheet carries the three comparison conditions.
        CHECK_EQ(s.start->Range("A1")->FormatConditions()->Count(), 3L);
        CHECK_EQ(s.partner->Range("A1")->FormatConditions()->Count(), 3L);
        // The marks follow later edits, as live marks do.
        s.partner->Range("B2")->SetValue(5.0);
        CHECK_EQ(Join(CellsShowing(s.start, 6)), Join(Cells{"C1", "A2", "A3", "C3"}));
        // Every click was cancelled for the host: the button's built-in action never ran.
        CHECK(s.host.app().Bars()->DefaultActionsRun().empty());
    }

    // The public methods, by name through IDispatch as other programs call them: ssRst selects the formula cells of
    // the active sheet and returns their areas' addresses from index 1; 数式文字列化 turns a range's formulas into
    // their texts.
    {
        com::ComRef<IDispatch> object = addin.As<IDispatch>(IID_IDispatch);
        DISPID ss_rst = DISPID_UNKNOWN, to_text = DISPID_UNKNOWN;
        LPOLESTR names[] = {const_cast<LPOLESTR>(L"ssRst"), const_cast<LPOLESTR>(L"数式文字列化")};
        REQUIRE(SUCCEEDED(object->GetIDsOfNames(IID_NULL, &names[0], 1, 1033, &ss_rst)) &&
                SUCCEEDED(object->GetIDsOfNames(IID_NULL, &names[1], 1, 1033, &to_text)));
        DISPPARAMS none{};
        com::Variant areas;
        REQUIRE(
            SUCCEEDED(object->Invoke(ss_rst, IID_NULL, 1033, DISPATCH_METHOD, &none, &areas.Raw(), nullptr, nullptr)));
        host::Matrix list = com::ToMatrix(areas.Raw());
        std::vector<std::string> texts;
        for (long i = 1; i <= list.Columns(); ++i) texts.push_back(list.At(1, i).ToDisplayText());
        CHECK_EQ(Join(texts), std::string("A2, C3"));
        LONG lower = -1;
        if (areas.Type() & VT_ARRAY) SafeArrayGetLBound(areas.Raw().parray, 1, &lower);
        CHECK_EQ(lower, 1L);
        CHECK_EQ(s.app->Selection()->Address(), std::string("$A$2,$C$3"));
        com::Variant range = automation_double::Wrap(s.start->Range("A1:C3"), "Range");
        DISPPARAMS one{&range.Raw(), nullptr, 1, 0};
        CHECK(SUCCEEDED(object->Invoke(to_text, IID_NULL, 1033, DISPATCH_METHOD, &one, nullptr, nullptr, nullptr)));
        CHECK(s.start->Range("A2")->Value() == host::Value("=1/0"));  // the formula is now its visible text
    }

    // The start sheet chosen as its own partner is refused with the message, and nothing is marked.
    {
        s.start->Cells()->FormatConditions()->Delete();
        s.partner->Cells()->FormatConditions()->Delete();
        test::UiRobot user;
        user.ClickOnForm(kActiveBookChoice).Answer(IDOK).Start();
        s.host.user().Pick("元データ");
        s.Click(kSheetOneWay);
        CHECK(user.Finish());
        auto boxes = user.Boxes();
        REQUIRE(boxes.size() == 1);
        CHECK_EQ(boxes[0].text, std::string("同一シートを選んでいます。比較対象シートを変更してください。　"));
        CHECK_EQ(s.start->Range("A1")->FormatConditions()->Count(), 0L);
    }

    // The close box on the form cancels without a question.
    {
        test::UiRobot user;
        user.CloseForm().Start();
        s.Click(kSheetOneWay);
        CHECK(user.Finish());
        CHECK(user.Boxes().empty());
        CHECK_EQ(s.start->Range("A1")->FormatConditions()->Count(), 0L);
    }

    // Disconnection removes the bar and the Tools entry and asks the host to quit; the host's own question for
    // the unsaved book is answered No.
    s.host.user().Press(host::vbNo);
    REQUIRE(SUCCEEDED(addin->OnDisconnection(com::ext_dm_UserClosed, nullptr)));
    CHECK(Raises([&] { s.app->CommandBars()->Item(kBar); }));
    long left = 0;
    for (long i = 1; i <= tools->Count(); ++i) left += tools->Item(i)->Caption() == "ZVK-COMｱﾄﾞｲﾝ";
    CHECK_EQ(left, 0L);
    CHECK(s.host.user().Pending().empty());
    CHECK(!s.host.user().Failure().has_value());

    const auto unknown = automation_double::UnknownNamesAsked();
    if (!unknown.empty())
        std::printf("note: members the double does not offer were asked for: %s\n", Join(unknown).c_str());
}
