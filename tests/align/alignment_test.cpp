// The alignment of small sheets: the planted cases that defeat aligners by position or by exact rows alone.
#include "align/alignment.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "align/changes.h"

namespace {

using Table = std::vector<std::vector<std::string>>;

// Tables of texts as grids of ids, one id per distinct text across both ("" is empty).
struct Sheets {
    align::Grid a, b;
};

Sheets MakeSheets(const Table& first, const Table& second) {
    std::map<std::string, align::ValueId> ids;
    auto grid = [&](const Table& t) {
        std::vector<std::vector<align::ValueId>> rows;
        for (const auto& row : t) {
            rows.emplace_back();
            for (const auto& text : row)
                rows.back().push_back(
                    text.empty() ? align::kEmpty
                                 : ids.emplace(text, static_cast<align::ValueId>(ids.size() + 1)).first->second);
        }
        return align::GridFromRows(rows);
    };
    Sheets s;
    s.a = grid(first);
    s.b = grid(second);
    return s;
}

// The pairs of an alignment as "a-b" (0-based), singles as "a-" and "-b".
std::string Steps(const std::vector<align::Pair>& steps) {
    std::string out;
    for (const auto& p : steps) {
        if (!out.empty()) out += ' ';
        out +=
            (p.a == align::kNone ? "" : std::to_string(p.a)) + "-" + (p.b == align::kNone ? "" : std::to_string(p.b));
    }
    return out;
}

Table Sales() {
    return {
        {"伝票", "氏名", "区分", "日付", "金額"},           {"1001", "佐藤 花子", "食品", "2024-01-05", "1200"},
        {"1002", "鈴木 一郎", "雑貨", "2024-01-05", "800"}, {"1003", "高橋 優", "食品", "2024-01-06", "1500"},
        {"1004", "田中 翔", "衣料", "2024-01-07", "3200"},  {"1005", "O'Brien", "食品", "2024-01-07", "640"},
        {"1006", "伊藤 愛", "雑貨", "2024-01-08", "980"},   {"1007", "渡辺 健", "衣料", "2024-01-09", "4100"},
    };
}

TEST(Alignment, InsertedRowNearTheTopDoesNotCascade) {
    Table before = Sales(), after = Sales();
    after.insert(after.begin() + 2, {"1011", "山本 彩", "食品", "2024-01-05", "700"});
    after[6][4] = "650";  // O'Brien's amount, one row lower now
    auto s = MakeSheets(before, after);
    auto alignment = align::Align(s.a, s.b);
    EXPECT_EQ(Steps(alignment.rows), "0-0 1-1 -2 2-3 3-4 4-5 5-6 6-7 7-8");
    EXPECT_EQ(Steps(alignment.columns), "0-0 1-1 2-2 3-3 4-4");
    auto changes = align::ListChanges(s.a, s.b, alignment);
    EXPECT_EQ(changes.inserted_rows, std::vector<std::uint32_t>{2});
    ASSERT_EQ(changes.cells.size(), 1u);
    EXPECT_EQ(changes.cells[0].row_a, 5u);
    EXPECT_EQ(changes.cells[0].row_b, 6u);
    EXPECT_EQ(changes.cells[0].column_a, 4u);
}

TEST(Alignment, NoKeyColumnRepeatedCategoriesRowsAndColumnsChanged) {
    // No column identifies a row; names and categories repeat. Row 3 deleted, a row inserted after row 5,
    // the date column deleted, a remark column inserted, two amounts edited.
    Table before = {
        {"氏名", "区分", "日付", "金額"}, {"佐藤", "食品", "1/5", "1200"}, {"鈴木", "雑貨", "1/5", "800"},
        {"佐藤", "食品", "1/6", "1500"},  {"田中", "衣料", "1/7", "3200"}, {"佐藤", "雑貨", "1/7", "640"},
        {"鈴木", "食品", "1/8", "980"},   {"田中", "衣料", "1/9", "4100"}, {"佐藤", "食品", "1/9", "1200"},
    };
    Table after = {
        {"氏名", "区分", "金額", "備考"}, {"佐藤", "食品", "1200", ""}, {"鈴木", "雑貨", "800", "至急"},
        {"田中", "衣料", "3300", ""},     {"佐藤", "雑貨", "640", ""},  {"高橋", "食品", "5000", "新規"},
        {"鈴木", "食品", "990", ""},      {"田中", "衣料", "4100", ""}, {"佐藤", "食品", "1200", "確認"},
    };
    auto s = MakeSheets(before, after);
    auto alignment = align::Align(s.a, s.b);
    EXPECT_EQ(Steps(alignment.columns), "0-0 1-1 2- 3-2 -3");
    EXPECT_EQ(Steps(alignment.rows), "0-0 1-1 2-2 3- 4-3 5-4 -5 6-6 7-7 8-8");
    auto changes = align::ListChanges(s.a, s.b, alignment);
    EXPECT_EQ(changes.cells.size(), 2u);
    EXPECT_EQ(alignment.rows_by_position, 0u);
}

TEST(Alignment, DenselyEditedRowsStillPair) {
    // Every data row has one edited cell, so no row is equal on both sides; a row is deleted and one inserted.
    Table before = Sales(), after = Sales();
    for (std::size_t r = 1; r < after.size(); ++r) after[r][1 + r % 4] += "*";
    after.erase(after.begin() + 4);
    after.insert(after.begin() + 6, {"1020", "中村 陽", "食品", "2024-01-08", "1500"});
    auto s = MakeSheets(before, after);
    auto alignment = align::Align(s.a, s.b);
    EXPECT_EQ(Steps(alignment.rows), "0-0 1-1 2-2 3-3 4- 5-4 6-5 -6 7-7");
    EXPECT_EQ(align::ListChanges(s.a, s.b, alignment).cells.size(), 6u);
}

TEST(Alignment, KeyColumnPairsRecordsByIdentity) {
    // With the slip number as key, a row whose key changed is a new record, however alike its other cells.
    Table before = Sales(), after = Sales();
    after[3][0] = "1099";
    auto s = MakeSheets(before, after);
    align::Options keyed;
    keyed.key_columns = {0};
    auto alignment = align::Align(s.a, s.b, keyed);
    EXPECT_EQ(Steps(alignment.rows), "0-0 1-1 2-2 3- -3 4-4 5-5 6-6 7-7");
    EXPECT_EQ(alignment.keys_used, std::vector<std::uint32_t>{0});
    // Without a key the row is the same record with its number edited.
    EXPECT_EQ(Steps(align::Align(s.a, s.b).rows), "0-0 1-1 2-2 3-3 4-4 5-5 6-6 7-7");
}

TEST(Alignment, ColumnsOfLikeValuesAreToldApartByTheRows) {
    // Three columns of small counts share their values; the inserted one is found once rows agree.
    Table before = {{"品目", "4月", "5月"}}, after = {{"品目", "4月", "追加", "5月"}};
    for (int r = 0; r < 30; ++r) {
        const std::string item = "品" + std::to_string(r);
        before.push_back({item, std::to_string(r % 5), std::to_string((r * 3) % 5)});
        after.push_back({item, std::to_string(r % 5), std::to_string((r * 7 + 1) % 5), std::to_string((r * 3) % 5)});
    }
    auto s = MakeSheets(before, after);
    EXPECT_EQ(Steps(align::Align(s.a, s.b).columns), "0-0 1-1 -2 2-3");
}

TEST(Alignment, EmptyAndBlankRows) {
    auto s = MakeSheets({}, {{"a"}, {""}, {"b"}});
    EXPECT_EQ(Steps(align::Align(s.a, s.b).rows), "-0 -1 -2");
    s = MakeSheets({{"a"}, {""}, {"b"}}, {{"a"}, {""}, {""}, {"b"}});
    EXPECT_EQ(Steps(align::Align(s.a, s.b).rows), "0-0 1-1 -2 2-3");
}

TEST(Alignment, AGapPastTheBudgetIsPairedByPositionAndSaysSo) {
    // Two sheets with only their headers in common: no anchor, and a gap larger than the budget allows.
    Table before = {{"名前", "コード"}}, after = {{"名前", "コード"}};
    for (int r = 0; r < 40; ++r) {
        before.push_back({"a" + std::to_string(r), "p" + std::to_string(r)});
        after.push_back({"b" + std::to_string(r), "q" + std::to_string(r)});
    }
    auto s = MakeSheets(before, after);
    align::Options tight;
    tight.gap_budget = 100;
    auto alignment = align::Align(s.a, s.b, tight);
    EXPECT_EQ(alignment.rows_by_position, 40u);
    EXPECT_EQ(alignment.rows.size(), 41u);
    // Within the budget the rows are unlike, so only the headers pair.
    EXPECT_EQ(align::Align(s.a, s.b).rows.size(), 81u);
}

TEST(Alignment, ByPositionComparesPastTheShorterSheetAsEmpty) {
    auto s = MakeSheets({{"a", "b"}}, {{"a", "c"}, {"d"}});
    auto alignment = align::AlignByPosition(s.a, s.b);
    EXPECT_EQ(Steps(alignment.rows), "0-0 1-1");
    auto changes = align::ListChanges(s.a, s.b, alignment);
    ASSERT_EQ(changes.cells.size(), 2u);
    EXPECT_EQ(changes.cells[1].row_b, 1u);
    EXPECT_EQ(changes.cells[1].value_a, align::kEmpty);
}

}  // namespace
