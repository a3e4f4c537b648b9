// Pairing the sheets of two books by position and by name.
#include "addin/books/sheet_pairing.h"

#include <gtest/gtest.h>

namespace {

using addin::ListedSheet;

std::vector<std::string> Rows(const addin::SheetPairTable& table) {
    std::vector<std::string> rows;
    for (const auto& row : table) rows.push_back(row.sheet1 + "/" + row.sheet2 + " " + row.Kind());
    return rows;
}

const ListedSheet V(const char* name) { return {name, true}; }
const ListedSheet H(const char* name) { return {name, false}; }

TEST(SheetPairing, ByPositionVisibleSheetsPairInOrderPastHiddenOnes) {
    struct Case {
        const char* what;
        std::vector<ListedSheet> book1, book2;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"hidden sheet of book 1 between visible ones",
         {V("a"), H("h"), V("b")},
         {V("x"), V("y")},
         {"a/x AC", "h/ B", "b/y AC"}},
        {"hidden sheet of book 2 facing a visible one",
         {V("a"), V("b")},
         {H("h"), V("x"), V("y")},
         {"/h D", "a/x AC", "b/y AC"}},
        {"two hidden sheets at one step pair", {H("h"), V("a")}, {H("k"), V("x")}, {"h/k BD", "a/x AC"}},
        {"leftovers stand alone", {V("a"), V("b"), H("c")}, {V("x")}, {"a/x AC", "b/ A", "c/ B"}},
        {"book 2 longer", {}, {V("x"), H("y")}, {"/x C", "/y D"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Rows(addin::PairSheetsByPosition(c.book1, c.book2)), c.rows) << c.what;
}

TEST(SheetPairing, ByNameMatchesExactNamesInBookOneOrderAndAppendsTheRest) {
    auto table = addin::PairSheetsByName({V("Data"), V("共通"), H("隠")}, {V("新"), V("共通"), V("DATA"), V("隠")});
    EXPECT_EQ(Rows(table), (std::vector<std::string>{"Data/ A", "共通/共通 AC", "隠/隠 BC", "/新 C", "/DATA C"}));
}

}  // namespace
