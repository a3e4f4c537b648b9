// A book from another writer, opened by the host and saved without a change, is the book it was: cells, array
// formulas, formats, sizes, grouping, rules in their order, names, views and the parts the host does not model.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "book_contents.h"
#include "minimal_package.h"
#include "sim/io/xlsx_file_service.h"
#include "sim/io/xlsx_reader.h"
#include "support/sim_fixture.h"

namespace fs = std::filesystem;
using namespace sim::io;

namespace {

class OpenAndSave : public test::SimTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        files = sim::io::InstallXlsxFiles(host.services());
        dir = fs::temp_directory_path() /
              ("quorlex-open-save-" + std::to_string(::getpid()) + "-" +
               std::to_string(::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The fixture opened in the host and saved under another name, as the file it became.
    Document Resaved(const std::string& fixture, int times = 1) {
        std::string from = io_test::FixturePath(fixture);
        for (int i = 0; i < times; ++i) {
            auto book = app->Workbooks()->Open(from);
            std::string to = (dir / ("saved" + std::to_string(i) + ".xlsx")).string();
            book->SaveCopyAs(to);
            book->Close(false);
            from = to;
        }
        return ReadWorkbookFile(from);
    }

    std::shared_ptr<XlsxFileService> files;
    fs::path dir;
};

TEST_P(OpenAndSave, KeepsTheBookAsItWas) {
    Document before = ReadWorkbookFile(io_test::FixturePath(GetParam()));
    Document after = Resaved(GetParam());
    io_test::ExpectSameBook(before, after);
}

// A second and third save change nothing more: differential formats are shared, not added at every save.
TEST_P(OpenAndSave, SavingAgainAddsNothing) {
    Document once = Resaved(GetParam());
    Document thrice = Resaved(GetParam(), 3);
    io_test::ExpectSameBook(once, thrice);
    EXPECT_EQ(once.styles.dxfs.size(), thrice.styles.dxfs.size());
    EXPECT_EQ(once.styles.cell_xfs.size(), thrice.styles.cell_xfs.size());
}

// A book read ahead on a worker thread before it is opened opens as the same book, with the same warnings.
TEST_P(OpenAndSave, ReadAheadOpensTheSameBook) {
    const std::string path = io_test::FixturePath(GetParam());
    auto open_and_save = [&](bool read_ahead, const std::string& name) {
        if (read_ahead) files->ReadAhead(path);
        auto book = app->Workbooks()->Open(path);
        auto warnings = files->Warnings(*host.services().books.Find(book->Name()));
        book->SaveCopyAs((dir / name).string());
        book->Close(false);
        return std::make_pair(ReadWorkbookFile((dir / name).string()), warnings);
    };
    auto [direct, direct_warnings] = open_and_save(false, "direct.xlsx");
    auto [ahead, ahead_warnings] = open_and_save(true, "ahead.xlsx");
    io_test::ExpectSameBook(direct, ahead);
    EXPECT_EQ(ahead_warnings, direct_warnings);
}

INSTANTIATE_TEST_SUITE_P(Writers, OpenAndSave,
                         ::testing::Values("openpyxl_lossless.xlsx", "xlsxwriter_lossless.xlsx",
                                           "libreoffice_lossless.xlsx"),
                         [](const auto& info) {
                             std::string n = info.param;
                             return n.substr(0, n.find('_'));
                         });

}  // namespace
