// What a book holds that the host keeps but does not show, or cannot keep, is told on stderr when the command line
// opens it, one line per matter naming the book and the sheet; the command still succeeds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TEST(FileWarnings, ShowTellsWhatTheHostKeepsButDoesNotShow) {
    const auto err_file = fs::temp_directory_path() / ("quorlex_file_warnings_" + std::to_string(::getpid()));
    std::string command = "timeout 120 " + std::string(QUORLEX_BINARY_DIR) + "/quorlex show " +
                          std::string(QUORLEX_SOURCE_DIR) +
                          "/tests/fixtures/xlsx/xlsxwriter_lossless.xlsx >/dev/null 2>" + err_file.string();
    int raw = std::system(command.c_str());
    std::stringstream err;
    err << std::ifstream(err_file).rdbuf();
    fs::remove(err_file);
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0) << err.str();
    EXPECT_EQ(err.str(),
              "quorlex: xlsxwriter_lossless.xlsx: 集計: 2 conditional format rule(s) of kinds the host does not model "
              "are kept as they are.\n");
}
