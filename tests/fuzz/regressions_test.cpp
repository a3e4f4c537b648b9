// Inputs that once crashed, hung or misled the program, kept in fuzz/regressions/<harness>/: each goes again through
// the fuzzing harness that takes it (a sanitized build sees memory errors and undefined behaviour too). The
// workbooks also go through `quorlex show` (tests/cli/regression_books_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "entries.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRegressions = fs::path(QUORLEX_SOURCE_DIR) / "fuzz/regressions";

std::vector<fs::path> Inputs(const std::string& harness) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kRegressions / harness))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(FuzzRegressions, EveryInputGoesThroughItsHarness) {
    struct Harness {
        const char* folder;
        void (*entry)(std::string_view);
        size_t at_least;
    };
    const Harness harnesses[] = {
        {"formula", fuzz::FormulaInput, 12},
        {"xlsx_package", fuzz::XlsxPackageInput, 10},
        {"xlsx_part", fuzz::XlsxPartInput, 1},
        {"session_script", fuzz::SessionScriptInput, 5},
    };
    for (const Harness& h : harnesses) {
        std::vector<fs::path> inputs = Inputs(h.folder);
        EXPECT_GE(inputs.size(), h.at_least) << h.folder;
        for (const fs::path& input : inputs) {
            SCOPED_TRACE(input.filename().string());
            h.entry(Bytes(input));
        }
    }
}

}  // namespace
