// A block of formulas read through SpecialCells is computed on two threads first. Whatever mix of formulas the
// block holds (reading constants, formulas elsewhere not computed yet, one another, names, INDIRECT texts,
// themselves, errors, texts and logicals), every cell shows what it shows when the block is read cell by cell.
#include <gtest/gtest.h>

#include <string>

#include "support/sim_fixture.h"

namespace {

constexpr long kRows = 240;
constexpr long kColumns = 25;  // 6,000 formula cells: enough for a second thread

// The block's formula in row r of each column (the last ones repeat the first).
std::string FormulaOf(long column, long r) {
    const std::string n = std::to_string(r);
    switch (column) {
    case 1:
        return "=値!A" + n + "*2";
    case 2:
        return "=計算!A" + n + "+1";  // a formula elsewhere, not computed before
    case 3:
        return "=A" + n + "+B" + n;  // formulas of the block itself
    case 4:
        return "=IF(ISERROR(INDIRECT(\"'値'!B\"&ROW())),1,\"\")";
    case 5:
        return "=倍率*値!A" + n;  // a defined name
    case 6:
        return "=INDIRECT(前置!$A$1&CELL(\"address\",C" + n + "))";
    case 7:
        return r % 3 ? "=1/(値!A" + n + "-" + std::to_string(r) + ")" : "=値!A" + n + "/0";
    case 8:
        return "=H" + n + "+1";  // itself
    case 9:
        return "=値!C" + n + "&\"x\"";
    case 10:
        return "=値!A" + n + ">120";
    case 11:
        return "=COUNTA(値!A" + n + ":C" + n + ")";
    case 12:
        return "=SUM(A" + n + ":C" + n + ")";
    case 13:
        return "=" + std::string(60, '(') + "値!A" + n + std::string(60, ')');
    default:
        return "=値!A" + n + "*" + std::to_string(column);
    }
}

// A host with the block on "表" and its inputs on other sheets.
struct Book : test::SimFixture {
    host::Ref<host::Worksheet> block;
    Book() {
        auto book = AddBook({"表", "値", "計算", "前置"});
        auto values = book->Sheets()->Item("値");
        auto formulas = book->Sheets()->Item("計算");
        for (long r = 1; r <= kRows; ++r) {
            const std::string n = std::to_string(r);
            Fill(values, "A" + n,
                 {{static_cast<double>(r), r % 4 ? host::Value("it's " + n) : host::Value(), "テキスト" + n}});
            Fill(formulas, "A" + n, {{"=値!A" + n + "+100"}});
        }
        Fill(book->Sheets()->Item("前置"), "A1", {{"=\"'\"&\"値\"&\"'!\""}});
        book->Names()->Add("倍率", "=3");
        block = book->Sheets()->Item("表");
        for (long r = 1; r <= kRows; ++r)
            for (long c = 1; c <= kColumns; ++c) block->Cells(r, c)->SetFormula(FormulaOf(c, r));
    }
    host::Ref<host::Range> Block() { return block->Range(block->Cells(1, 1), block->Cells(kRows, kColumns)); }
};

TEST(ComputeAhead, ABlockReadThroughSpecialCellsShowsWhatItShowsCellByCell) {
    Book ahead, one_by_one;
    // One reads the block first through SpecialCells (computed on two threads), the other cell by cell.
    const std::string numbers = ahead.Block()->SpecialCells(host::xlCellTypeFormulas, host::xlNumbers)->Address();
    const host::Matrix computed = ahead.Block()->Values();
    host::Matrix expected(kRows, kColumns);
    for (long r = 1; r <= kRows; ++r)
        for (long c = 1; c <= kColumns; ++c) expected.At(r, c) = one_by_one.block->Cells(r, c)->Value();
    for (long r = 1; r <= kRows; ++r)
        for (long c = 1; c <= kColumns; ++c)
            ASSERT_EQ(computed.At(r, c), expected.At(r, c)) << "row " << r << ", column " << c;
    EXPECT_EQ(numbers, one_by_one.Block()->SpecialCells(host::xlCellTypeFormulas, host::xlNumbers)->Address());

    // What the mix gives, so that the comparison above is not of two wrong answers.
    EXPECT_EQ(computed.At(7, 1), host::Value(14.0));
    EXPECT_EQ(computed.At(7, 2), host::Value(108.0));
    EXPECT_EQ(computed.At(7, 3), host::Value(122.0));
    EXPECT_EQ(computed.At(8, 4), host::Value(""));
    EXPECT_EQ(computed.At(7, 5), host::Value(21.0));
    EXPECT_EQ(computed.At(7, 6), host::Value("テキスト7"));
    EXPECT_EQ(computed.At(7, 7), host::Value(host::ErrorValue::Div0));
    EXPECT_EQ(computed.At(7, 8), host::Value(0.0));
    EXPECT_EQ(computed.At(7, 9), host::Value("テキスト7x"));
    EXPECT_EQ(computed.At(121, 10), host::Value(true));
    EXPECT_EQ(computed.At(8, 11), host::Value(2.0));
    EXPECT_EQ(computed.At(7, 12), host::Value(244.0));
    EXPECT_EQ(computed.At(7, 13), host::Value(7.0));
}

}  // namespace
