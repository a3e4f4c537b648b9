// `quorlex sheets --mode three-row --align`: the three-row form built on rows already paired by the alignment,
// with an empty, light green start or partner row where a row was inserted or deleted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "cli/compare_commands.h"
#include "cli/connected_host.h"
#include "host/host.h"

namespace fs = std::filesystem;

namespace {

constexpr long kVacated = 35;  // light green, as the alignment tools mark vacated cells

std::string Book(const std::string& name) { return std::string(QUORLEX_SOURCE_DIR) + "/tests/fixtures/diff/" + name; }

long FillOf(const host::Ref<host::Worksheet>& sheet, const std::string& cell) {
    auto index = sheet->Range(cell)->Interior()->ColorIndex();
    return index.IsNumber() ? static_cast<long>(index.Number()) : 0;
}

}  // namespace

TEST(ThreeRowAligned, InsertedAndDeletedRowsGetTripleOfTheirOwnWithAnEmptyVacatedSide) {
    auto dir = fs::temp_directory_path() / ("quorlex_three_row_aligned_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    cli::CompareOptions options;
    options.first = Book("sales_v1.xlsx") + ":売上";
    options.second = Book("sales_v2.xlsx") + ":売上";
    options.mode = "three-row";
    options.align = true;
    options.output_dir = (dir / "out").string();
    options.documents_dir = (dir / "docs").string();
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunSheetsCommand(options, out, err), 1) << err.str();
    // Only 1006's amount differs among paired rows; the vacated rows differ from their partners (2 x 5 cells), and
    // the inserted remark column's start cells only where the partner has a remark.
    const auto saved = dir / "out" / "sales_v1_three_row.xlsx";
    ASSERT_TRUE(fs::exists(saved)) << out.str() << err.str();

    cli::ConnectedHost host;
    auto sheet = host.app()->Workbooks()->Open(saved.string())->Sheets()->Item(1);
    auto text = [&](const std::string& cell) { return sheet->Range(cell)->Value(); };
    // Triple 3: the inserted 1011 on the partner row, the start row vacated.
    EXPECT_EQ(text("A7"), host::Value());
    EXPECT_EQ(FillOf(sheet, "A7"), kVacated);
    EXPECT_EQ(text("A8"), host::Value(1011));
    // Triple 6: the deleted 1004 on the start row, the partner row vacated.
    EXPECT_EQ(text("A16"), host::Value(1004));
    EXPECT_EQ(text("A17"), host::Value());
    EXPECT_EQ(FillOf(sheet, "A17"), kVacated);
    // Triple 8: 1006 paired, its amount one column right of the inserted remark column on both rows.
    EXPECT_EQ(text("A22"), host::Value(1006));
    EXPECT_EQ(text("A23"), host::Value(1006));
    EXPECT_EQ(text("F22"), host::Value(980));
    EXPECT_EQ(text("F23"), host::Value(990));
    EXPECT_EQ(FillOf(sheet, "E22"), kVacated);
    EXPECT_EQ(text("E23"), host::Value());
    fs::remove_all(dir);
}

TEST(ThreeRowAligned, AlignIsOnlyForTheThreeRowForm) {
    cli::CompareOptions options;
    options.first = Book("sales_v1.xlsx") + ":売上";
    options.second = Book("sales_v2.xlsx") + ":売上";
    options.mode = "two-way";
    options.align = true;
    options.output_dir = "unused";
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunSheetsCommand(options, out, err), 2);
    EXPECT_NE(err.str().find("--align builds the three-row form"), std::string::npos);
}
