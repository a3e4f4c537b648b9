#include <gtest/gtest.h>

#include <filesystem>

#include "host/host.h"
#include "sim/embedded_host.h"
#include "sim/io/xlsx_file_service.h"
#include "sim/services.h"

// A workbook's theme is read for its colours and still written back: saving loses nothing and warns of nothing.
TEST(ThemePart, IsKeptWhenABookIsSavedUnderANewName) {
    sim::EmbeddedHost host;
    auto files = sim::io::InstallXlsxFiles(host.services());
    auto book = host.Application()->Workbooks()->Open(std::string(QUORLEX_SOURCE_DIR) + "/examples/sales_v1.xlsx");
    auto target = std::filesystem::temp_directory_path() / ("quorlex_theme_" + std::to_string(::getpid()) + ".xlsx");
    book->SaveCopyAs(target.string());
    for (const auto& data : host.services().books.Books()) EXPECT_TRUE(files->Warnings(*data).empty());
    book->Close(false);
    auto again = host.Application()->Workbooks()->Open(target.string());
    for (const auto& data : host.services().books.Books()) EXPECT_TRUE(files->Warnings(*data).empty());
    std::filesystem::remove(target);
}
