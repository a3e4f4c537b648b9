// Range shape and addresses: Cells, Offset, Resize, rows and columns, and Address in all its forms.
#include "support/sim_fixture.h"

namespace {

using test::SimTest;

host::AddressOptions Opts(bool row_abs, bool col_abs, int style = host::xlA1, bool external = false,
                          host::Ref<host::Range> relative_to = nullptr) {
    return host::AddressOptions{row_abs, col_abs, style, external, std::move(relative_to)};
}

TEST_F(SimTest, AddressForms) {
    auto sheet = AddBook()->Sheets()->Item(1);
    auto base = sheet->Range("B2");
    struct Case {
        const char* range;
        host::AddressOptions options;
        const char* address;
    };
    const Case cases[] = {
        {"A1", {}, "$A$1"},
        {"a1:b2", {}, "$A$1:$B$2"},
        {"B2:A1", {}, "$A$1:$B$2"},
        {"A1:B2,D4", Opts(false, false), "A1:B2,D4"},
        {"C5", Opts(true, false), "C$5"},
        {"C5", Opts(false, true), "$C5"},
        {"2:3", {}, "$2:$3"},
        {"B:C", {}, "$B:$C"},
        {"A:XFD", {}, "$1:$1048576"},
        {"1:1048576", Opts(false, false), "1:1048576"},
        {"XFD1048576", {}, "$XFD$1048576"},
        {"C5", Opts(true, true, host::xlR1C1), "R5C3"},
        {"A1:B2", Opts(true, true, host::xlR1C1), "R1C1:R2C2"},
        {"C5", Opts(false, false, host::xlR1C1, false, base), "R[3]C[1]"},
        {"B1", Opts(false, false, host::xlR1C1, false, base), "R[-1]C"},
        {"B2", Opts(false, true, host::xlR1C1, false, base), "RC2"},
        {"3:3", Opts(true, true, host::xlR1C1), "R3"},
        {"3:4", Opts(true, true, host::xlR1C1), "R3:R4"},
        {"B:B", Opts(true, true, host::xlR1C1), "C2"},
        {"A:XFD", Opts(true, true, host::xlR1C1), "R1:R1048576"},
    };
    for (const Case& c : cases) EXPECT_EQ(sheet->Range(c.range)->Address(c.options), c.address) << c.range;
}

TEST_F(SimTest, ExternalAddressesQuoteNamesThatNeedIt) {
    auto book = AddBook({"Sheet1", "My Sheet", "シート1", "2023", "A1", "it's"});
    struct Case {
        const char* sheet;
        const char* address;
    };
    const Case cases[] = {
        {"Sheet1", "[Book1]Sheet1!$A$1"},   {"My Sheet", "'[Book1]My Sheet'!$A$1"},
        {"シート1", "[Book1]シート1!$A$1"}, {"2023", "'[Book1]2023'!$A$1"},
        {"A1", "'[Book1]A1'!$A$1"},         {"it's", "'[Book1]it''s'!$A$1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(book->Sheets()->Item(c.sheet)->Range("A1")->Address(Opts(true, true, host::xlA1, true)), c.address);
    host.services().books.Books().front()->name = "Book 1.xlsx";
    EXPECT_EQ(book->Sheets()->Item("Sheet1")->Cells()->Address(Opts(true, true, host::xlA1, true)),
              "'[Book 1.xlsx]Sheet1'!$1:$1048576");
}

TEST_F(SimTest, ShapeMembersCountFromTheFirstCell) {
    auto sheet = AddBook()->Sheets()->Item(1);
    auto r = sheet->Range("B2:D5");
    EXPECT_EQ(r->Row(), 2);
    EXPECT_EQ(r->Column(), 2);
    EXPECT_EQ(r->RowsCount(), 4);
    EXPECT_EQ(r->ColumnsCount(), 3);
    EXPECT_EQ(r->Count(), 12);
    EXPECT_EQ(r->Cells(1, 1)->Address(), "$B$2");
    EXPECT_EQ(r->Cells(6, 5)->Address(), "$F$7");  // Cells may lie outside the range
    EXPECT_EQ(r->RangeAt("B2")->Address(), "$C$3");
    EXPECT_EQ(r->Offset(-1, 2)->Address(), "$D$1:$F$4");
    EXPECT_EQ(r->Resize(1, 1)->Address(), "$B$2");
    EXPECT_EQ(r->EntireRow()->Address(), "$2:$5");
    EXPECT_EQ(r->EntireColumn()->Address(), "$B:$D");
    EXPECT_EQ(r->MergeArea()->Address(), "$B$2");
    EXPECT_EQ(r->Worksheet()->Name(), "Sheet1");
    EXPECT_EQ(sheet->Range(sheet->Cells(3, 4), sheet->Range("B7"))->Address(), "$B$3:$D$7");
    EXPECT_EQ(sheet->Rows(3)->Address(), "$3:$3");
    EXPECT_EQ(sheet->Columns(3)->Address(), "$C:$C");

    auto multi = sheet->Range("A1:B2,D4,F1:F3");
    auto areas = multi->Areas();
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_EQ(areas[2]->Address(), "$F$1:$F$3");
    EXPECT_EQ(multi->Count(), 8);
    EXPECT_EQ(multi->Offset(1, 1)->Address(), "$B$2:$C$3,$E$5,$G$2:$G$4");

    EXPECT_EQ(sheet->Cells()->Count(), 1048576LL * 16384LL);
    EXPECT_HOST_ERROR(r->Offset(-2, 0), host::kErrMethodFailed);
    EXPECT_HOST_ERROR(r->Resize(0, 1), host::kErrMethodFailed);
    EXPECT_HOST_ERROR(sheet->Cells(1, 16385), host::kErrMethodFailed);
    EXPECT_HOST_ERROR(sheet->Range("XFE1"), host::kErrMethodFailed);
    EXPECT_HOST_ERROR(sheet->Range("not a reference"), host::kErrMethodFailed);
}

TEST_F(SimTest, OldHostsHaveTheSmallGrid) {
    host.services().settings.version = "11.0";
    auto sheet = AddBook()->Sheets()->Item(1);
    EXPECT_EQ(sheet->Cells()->Address(), "$1:$65536");
    EXPECT_EQ(sheet->Range("A:IV")->Address(), "$1:$65536");
    EXPECT_EQ(sheet->Range("C:C")->Address(), "$C:$C");
    EXPECT_HOST_ERROR(sheet->Range("IW1"), host::kErrMethodFailed);
    EXPECT_HOST_ERROR(sheet->Range("A65537"), host::kErrMethodFailed);
}

TEST_F(SimTest, UnionAndIntersect) {
    auto sheet = AddBook()->Sheets()->Item(1);
    auto u = app->Union({sheet->Range("A1"), sheet->Range("A2")});
    EXPECT_EQ(u->Address(), "$A$1:$A$2");  // a continuing area joins the last one
    u = app->Union({sheet->Range("A1:B2"), sheet->Range("B2:C3"), sheet->Range("C3")});
    EXPECT_EQ(u->Address(), "$A$1:$B$2,$B$2:$C$3");  // overlaps stay; an area inside the last one adds nothing
    EXPECT_EQ(app->Union({sheet->Range("D4"), sheet->Range("A1")})->Address(), "$D$4,$A$1");

    auto x = app->Intersect({sheet->Range("A1:C3,E1:F9"), sheet->Range("B2:E5")});
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->Address(), "$B$2:$C$3,$E$2:$E$5");
    EXPECT_EQ(app->Intersect({sheet->Range("A1"), sheet->Range("B2")}), nullptr);
    EXPECT_EQ(app->Intersect({sheet->Cells(), sheet->Range("C3")})->Address(), "$C$3");

    auto other = app->ActiveWorkbook()->Sheets()->Add();
    EXPECT_HOST_ERROR(app->Union({sheet->Range("A1"), other->Range("A1")}), host::kErrMethodFailed);
    EXPECT_HOST_ERROR(app->Intersect({sheet->Range("A1"), other->Range("A1")}), host::kErrMethodFailed);
}

TEST_F(SimTest, ApplicationRangeReadsBooksSheetsAndNames) {
    auto b1 = AddBook({"Sheet1", "Sheet 1"});
    auto b2 = AddBook({"データ"});
    host.services().books.Find("Book1")->name = "Book 1.xlsx";
    b1->Names()->Add("zvk_A", "=Sheet1!$A$1:$A$3");
    struct Case {
        const char* text;
        const char* external;
    };
    const Case cases[] = {
        {"B2", "[Book2]データ!$B$2"},
        {"データ!C3:D4", "[Book2]データ!$C$3:$D$4"},
        {"[Book 1.xlsx]Sheet1!A1", "'[Book 1.xlsx]Sheet1'!$A$1"},
        {"'[Book 1.xlsx]Sheet 1'!A1", "'[Book 1.xlsx]Sheet 1'!$A$1"},
        {"'Book 1.xlsx'!zvk_A", "'[Book 1.xlsx]Sheet1'!$A$1:$A$3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app->Range(c.text)->Address(Opts(true, true, host::xlA1, true)), c.external) << c.text;
    EXPECT_HOST_ERROR(app->Range("zvk_A"), host::kErrMethodFailed);  // not a name of the active book
    b1->Activate();
    EXPECT_EQ(app->Range("zvk_A")->Address(), "$A$1:$A$3");
    EXPECT_HOST_ERROR(app->Range("Nowhere!A1"), host::kErrMethodFailed);
    EXPECT_HOST_ERROR(app->Range("[Book9]Sheet1!A1"), host::kErrMethodFailed);
}

}  // namespace
