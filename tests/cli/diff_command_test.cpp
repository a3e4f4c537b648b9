// `quorlex diff` on books written by another program: rows and columns inserted and deleted are found, and
// what is left differs cell by cell.
#include "cli/diff_command.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string Book(const std::string& name) { return std::string(QUORLEX_SOURCE_DIR) + "/tests/fixtures/diff/" + name; }
std::string Story(const std::string& name) {
    return std::string(QUORLEX_SOURCE_DIR) + "/tests/fixtures/stories/" + name;
}

struct Run {
    int status;
    std::string out, err;
};

Run Diff(cli::DiffOptions options) {
    std::ostringstream out, err;
    int status = cli::RunDiffCommand(options, out, err);
    return {status, out.str(), err.str()};
}

cli::DiffOptions Books(const std::string& first, const std::string& second) {
    cli::DiffOptions o;
    o.first = first;
    o.second = second;
    return o;
}

TEST(DiffCommand, TextNamesInsertedAndDeletedRowsAndColumnsAndTheCellsLeftChanged) {
    auto run = Diff(Books(Book("sales_v1.xlsx"), Book("sales_v2.xlsx")));
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "売上 <> 売上\n"
                       "  - row 5 deleted\n"
                       "  + row 3 inserted\n"
                       "  + column E inserted\n"
                       "  ~ E7 -> F7: 980 -> 990\n"
                       "  1 row deleted, 1 row inserted, 0 columns deleted, 1 column inserted, 1 cell changed\n"
                       "O'Brien 集計 <> O'Brien 集計: no difference\n"
                       "作業 (book 1, hidden): no partner\n"
                       "追加 (book 2): no partner\n");
    EXPECT_EQ(run.err, "");
}

TEST(DiffCommand, JsonLinesHaveOneShapePerKind) {
    auto options = Books(Book("sales_v1.xlsx"), Book("sales_v2.xlsx"));
    options.json = true;
    auto run = Diff(options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              R"({"kind":"row","op":"deleted","sheet1":"売上","row1":5}
{"kind":"row","op":"inserted","sheet2":"売上","row2":3}
{"kind":"column","op":"inserted","sheet2":"売上","column2":"E"}
{"kind":"cell","sheet1":"売上","sheet2":"売上","address1":"E7","address2":"F7","value1":980.0,"value2":990.0}
{"kind":"sheet","op":"deleted","sheet1":"作業","visible":false}
{"kind":"sheet","op":"inserted","sheet2":"追加","visible":true}
)");
}

TEST(DiffCommand, ByPositionAnInsertedRowCascadesAsTheReportShowsIt) {
    auto options = Books(Book("sales_v1.xlsx") + ":売上", Book("sales_v2.xlsx") + ":売上");
    options.no_align = true;
    auto run = Diff(options);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("0 rows deleted, 0 rows inserted, 0 columns deleted, 0 columns inserted, 29 cells changed"),
              std::string::npos)
        << run.out;
}

TEST(DiffCommand, FormulasAreComparedAsTextsWhereValuesAgree) {
    auto options = Books(Book("sales_v1.xlsx") + ":O'Brien 集計", Book("sales_v2.xlsx") + ":O'Brien 集計");
    EXPECT_EQ(Diff(options).status, 0);
    options.compare = "formulas";
    auto run = Diff(options);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("  ~ B1: \"=SUM(売上!E2:E9)\" -> \"=SUM(売上!F2:F9)-700+3200-10\"\n"), std::string::npos)
        << run.out;
}

TEST(DiffCommand, KeyColumnsByHeaderTextAndAnUnknownKeyIsRefused) {
    auto options = Books(Book("sales_v1.xlsx") + ":売上", Book("sales_v2.xlsx") + ":売上");
    options.keys = {"伝票"};
    EXPECT_NE(Diff(options).out.find("1 row deleted, 1 row inserted"), std::string::npos);
    options.keys = {"Z9"};
    auto run = Diff(options);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("no key column \"Z9\""), std::string::npos) << run.err;
}

TEST(DiffCommand, IdenticalBooksExitZero) {
    auto run = Diff(Books(Story("same_a.xlsx"), Story("same_b.xlsx")));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Sheet1 <> Sheet1: no difference\n");
}

TEST(DiffCommand, UsageAndInputErrorsExitTwoAndSayWhy) {
    struct Case {
        cli::DiffOptions options;
        std::string message;
    };
    auto with = [](cli::DiffOptions o, auto change) {
        change(o);
        return o;
    };
    const auto books = Books(Book("sales_v1.xlsx"), Book("sales_v2.xlsx"));
    const std::vector<Case> cases = {
        {Books(Book("missing.xlsx"), Book("sales_v2.xlsx")), "missing.xlsx"},
        {Books(Book("sales_v1.xlsx") + ":売上", Book("sales_v2.xlsx") + ":なし"), "has no sheet named \"なし\""},
        {Books(Book("sales_v1.xlsx") + ":売上", Book("sales_v2.xlsx")), "give both sides as BOOK, or both"},
        {with(books, [](auto& o) { o.compare = "colours"; }), "--compare must be"},
        {with(books,
              [](auto& o) {
                  o.first += ":売上";
                  o.second += ":売上";
                  o.by_name = true;
              }),
         "--by-name pairs the sheets of two books"},
    };
    for (const auto& c : cases) {
        auto run = Diff(c.options);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
