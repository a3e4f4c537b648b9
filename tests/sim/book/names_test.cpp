// Defined names as the sheet-range-name logic and the name inventory use them.
#include "support/sim_fixture.h"

namespace {

using test::SimTest;

std::vector<std::string> Listed(const host::Ref<host::Names>& names) {
    std::vector<std::string> out;
    for (long i = 1; i <= names->Count(); ++i) {
        auto n = names->Item(i);
        out.push_back(n->GetName() + " " + n->Value());
    }
    return out;
}

TEST_F(SimTest, WholeSheetNamesAndTheirReferenceTexts) {
    auto book = AddBook({"Sheet1", "My Sheet", "シート"});
    book->Sheets()->Item("Sheet1")->Cells()->SetName("zvk⇔");
    book->Sheets()->Item("My Sheet")->Cells()->SetName("zvk⇔1");
    book->Sheets()->Item("シート")->Range("A1:B2")->SetName("Data");
    EXPECT_EQ(Listed(book->Names()), (std::vector<std::string>{"Data =シート!$A$1:$B$2", "zvk⇔ =Sheet1!$1:$1048576",
                                                               "zvk⇔1 ='My Sheet'!$1:$1048576"}));
    auto name = book->Names()->Item("ZVK⇔1");
    EXPECT_EQ(name->RefersTo(), "='My Sheet'!$1:$1048576");
    EXPECT_EQ(name->RefersToR1C1(), "='My Sheet'!R1:R1048576");
    EXPECT_EQ(name->RefersToRange()->Address(), "$1:$1048576");
    EXPECT_EQ(book->Sheets()->Item("シート")->Range("A1:B2")->Name()->GetName(), "Data");

    // Defining the name again moves it (the name-refresh step of the comparison).
    book->Sheets()->Item("Sheet1")->Range("A1")->SetName("zvk⇔1");
    EXPECT_EQ(book->Names()->Count(), 3);
    EXPECT_EQ(book->Names()->Item("zvk⇔1")->Value(), "=Sheet1!$A$1");
}

TEST_F(SimTest, ADeletedSheetLeavesRefErrorsInItsNames) {
    auto book = AddBook({"Sheet1", "Gone", "Gone 2"});
    book->Names()->Add("zvk⇔", "=Gone!$1:$1048576");
    book->Names()->Add("zvk⇔1", "='Gone 2'!$A$1");
    book->Sheets()->Item("Gone")->Cells()->SetName("Gone!local");
    app->SetDisplayAlerts(false);
    book->Sheets()->Item("Gone")->Delete();
    book->Sheets()->Item("Gone 2")->Delete();
    EXPECT_EQ(Listed(book->Names()), (std::vector<std::string>{"zvk⇔ =#REF!$1:$1048576", "zvk⇔1 =#REF!$A$1"}));
    EXPECT_HOST_ERROR(book->Names()->Item("zvk⇔")->RefersToRange(), host::kErrMethodFailed);
    // The cleanup of the comparison: delete every name whose reference went stale.
    for (long i = book->Names()->Count(); i >= 1; --i) {
        auto n = book->Names()->Item(i);
        if (n->Value().find("#REF!") != std::string::npos) n->Delete();
    }
    EXPECT_EQ(book->Names()->Count(), 0);
}

TEST_F(SimTest, SheetLevelNamesAndTheHostsOrder) {
    auto book = AddBook({"Sheet1", "Sheet2"});
    auto s1 = book->Sheets()->Item("Sheet1");
    auto s2 = book->Sheets()->Item("Sheet2");
    s2->Range("B2")->SetName("Sheet2!x");
    s1->Range("A1")->SetName("x");
    s1->Range("C3")->SetName("Sheet1!x");
    book->Names()->Add("b", "=Sheet1!$A$1");
    book->Names()->Add("A", "=Sheet2!$A$1");
    book->Names()->Add("konst", "=1");
    EXPECT_EQ(Listed(book->Names()),
              (std::vector<std::string>{"A =Sheet2!$A$1", "b =Sheet1!$A$1", "konst =1", "x =Sheet1!$A$1",
                                        "Sheet1!x =Sheet1!$C$3", "Sheet2!x =Sheet2!$B$2"}));
    EXPECT_EQ(Listed(s2->Names()), std::vector<std::string>{"Sheet2!x =Sheet2!$B$2"});
    EXPECT_EQ(s2->Names()->Item("x")->GetName(), "Sheet2!x");
    EXPECT_HOST_ERROR(book->Names()->Item("konst")->RefersToRange(), host::kErrMethodFailed);
    // A sheet's own name wins over the book's inside that sheet.
    s2->Activate();
    EXPECT_EQ(app->Range("x")->Address(host::AddressOptions{true, true, host::xlA1, true}), "[Book1]Sheet2!$B$2");
    EXPECT_EQ(s1->Range("x")->Address(), "$C$3");
}

TEST_F(SimTest, NameRulesRefuseWhatTheHostRefuses) {
    auto sheet = AddBook()->Sheets()->Item(1);
    struct Case {
        const char* name;
        bool accepted;
    };
    const Case cases[] = {
        {"zvk⇔", true}, {"zvk⇔12", true}, {"_x", true},    {"\\x", true},   {"名前", true},
        {"a.b?", true}, {"", false},      {"1abc", false}, {"A1", false},   {"R1C1", false},
        {"r", false},   {"a b", false},   {"a-b", false},  {"XFD1", false}, {"XFE1", true},
    };
    for (const Case& c : cases) {
        auto raised = test::Raised([&] { sheet->Range("A1")->SetName(c.name); });
        EXPECT_EQ(raised.number, c.accepted ? 0 : host::kErrMethodFailed) << c.name;
    }
}

TEST_F(SimTest, NamesResolveAcrossBooksForMarkerReferences) {
    auto partner = AddBook({"相手 シート"});
    partner->Sheets()->Item(1)->Cells()->SetName("zvk⇔");
    auto start = AddBook();
    EXPECT_EQ(app->Range("'[Book1]相手 シート'!A1")->Worksheet()->Name(), "相手 シート");
    EXPECT_EQ(app->Range("Book1!zvk⇔")->Address(host::AddressOptions{true, true, host::xlA1, true}),
              "'[Book1]相手 シート'!$1:$1048576");
    start->Names()->Add("remote", "='[Book1]相手 シート'!$A$1");
    EXPECT_EQ(start->Names()->Item("remote")->Value(), "='[Book1]相手 シート'!$A$1");
}

}  // namespace
