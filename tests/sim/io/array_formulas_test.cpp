// Array formulas read from a file stay array formulas in the host: every cell of the block shows the block's
// formula and its own part of the result, the host refuses to change part of a block, Insert moves a block as a
// whole, and saving writes the block back with its range.
#include <gtest/gtest.h>

#include <filesystem>

#include "minimal_package.h"
#include "sim/io/xlsx_file_service.h"
#include "sim/io/xlsx_reader.h"
#include "support/sim_fixture.h"

namespace fs = std::filesystem;

namespace {

class ArrayFormulas : public test::SimTest {
protected:
    void SetUp() override {
        sim::io::InstallXlsxFiles(host.services());
        dir = fs::temp_directory_path() / ("quorlex-arrays-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        book = app->Workbooks()->Open(io_test::FixturePath("libreoffice_lossless.xlsx"));
        sheet = book->Sheets()->Item("データ");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The sheet's formulas as saved: cell -> (text, array range or "").
    std::map<std::string, std::pair<std::string, std::string>> SavedFormulas() {
        std::string path = (dir / "saved.xlsx").string();
        book->SaveCopyAs(path);
        auto doc = sim::io::ReadWorkbookFile(path);
        std::map<std::string, std::pair<std::string, std::string>> out;
        for (const auto& s : doc.sheets) {
            if (s.name != "データ") continue;
            for (const auto& c : s.cells) {
                if (c.formula < 0) continue;
                const auto& f = s.formulas[c.formula];
                out[sim::io::FormatCellRef({c.row, c.column})] = {
                    f.text, f.array_range ? sim::io::FormatRangeRef(*f.array_range) : ""};
            }
        }
        return out;
    }

    fs::path dir;
    host::Ref<host::Workbook> book;
    host::Ref<host::Worksheet> sheet;
};

TEST_F(ArrayFormulas, EveryCellOfABlockShowsItsFormulaAndItsPartOfTheResult) {
    EXPECT_EQ(sheet->Range("D1")->Formula(), "=SUM(B1:B3*C1:C3)");
    EXPECT_EQ(sheet->Range("D1")->Value(), host::Value(140.0));
    for (int r = 1; r <= 3; ++r) {
        std::string cell = "E" + std::to_string(r);
        EXPECT_EQ(sheet->Range(cell)->Formula(), "=B1:B3*2") << cell;
        EXPECT_EQ(sheet->Range(cell)->Value(), host::Value(2.0 * r)) << cell;
    }
    // A formula elsewhere sees the block's results.
    sheet->Range("J1")->SetFormula("=SUM(E1:E3)");
    EXPECT_EQ(sheet->Range("J1")->Value(), host::Value(12.0));
}

TEST_F(ArrayFormulas, PartOfABlockCannotBeChangedButTheWholeBlockCan) {
    auto refused = [&](const std::function<void()>& change) {
        auto e = test::Raised(change);
        EXPECT_EQ(e.number, 1004);
        EXPECT_EQ(e.description, "You can't change part of an array.");
    };
    refused([&] { sheet->Range("E2")->SetValue(5); });
    refused([&] { sheet->Range("E2:E4")->ClearContents(); });
    refused([&] { sheet->Range("E2")->Delete(host::xlShiftUp); });
    refused([&] { sheet->Range("E3")->EntireRow()->Insert(); });
    EXPECT_EQ(sheet->Range("E2")->Value(), host::Value(4.0));

    sheet->Range("E1:E3")->ClearContents();
    EXPECT_TRUE(sheet->Range("E2")->Value().IsEmpty());
    EXPECT_EQ(SavedFormulas().count("E1"), 0u);
}

TEST_F(ArrayFormulas, ASheetCopiedToANewBookHasBlocksOfItsOwn) {
    sheet->Copy();
    auto copy = app->ActiveSheet();
    EXPECT_EQ(copy->Range("E2")->Value(), host::Value(4.0));
    EXPECT_EQ(test::Raised([&] { copy->Range("E2")->SetValue(5); }).description, "You can't change part of an array.");
    copy->Range("E1:E3")->ClearContents();
    EXPECT_TRUE(copy->Range("E2")->Value().IsEmpty());
    EXPECT_EQ(sheet->Range("E2")->Value(), host::Value(4.0));
    EXPECT_EQ(test::Raised([&] { sheet->Range("E2")->SetValue(5); }).description, "You can't change part of an array.");
}

TEST_F(ArrayFormulas, InsertedRowsMoveTheBlockWhichIsSavedAsAnArray) {
    sheet->Range("A1")->EntireRow()->Insert();
    EXPECT_EQ(sheet->Range("E3")->Formula(), "=B2:B4*2");
    EXPECT_EQ(sheet->Range("E3")->Value(), host::Value(4.0));
    auto saved = SavedFormulas();
    EXPECT_EQ(saved["D2"], std::make_pair(std::string("SUM(B2:B4*C2:C4)"), std::string("D2")));
    EXPECT_EQ(saved["E2"], std::make_pair(std::string("B2:B4*2"), std::string("E2:E4")));
    EXPECT_EQ(saved.count("E3"), 0u);  // the block's other cells hold values only
}

}  // namespace
