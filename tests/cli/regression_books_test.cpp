// Workbooks that once crashed, hung or misled `quorlex show` (fuzz/regressions/xlsx_package): the program ends with
// the sheet or with one line of error and exit 2, in bounded time.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;  // exit status, or 128 + signal
    std::string err;
};

// Runs the program with stdout discarded, for at most two minutes (timeout's 124 otherwise).
Outcome Quorlex(const std::string& args) {
    std::string command = "timeout 120 '" + std::string(QUORLEX_PROGRAM) + "' " + args + " 2>&1 >/dev/null";
    Outcome run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.err.append(buffer.data(), n);
    int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return run;
}

TEST(RegressionBooks, ShowEndsWithTheSheetOrOneLineOfError) {
    int books = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(QUORLEX_SOURCE_DIR) / "fuzz/regressions/xlsx_package")) {
        ++books;
        SCOPED_TRACE(entry.path().filename().string());
        Outcome run = Quorlex("show '" + entry.path().string() + "'");
        ASSERT_TRUE(run.status == 0 || run.status == 2) << run.status << "\n" << run.err;
        if (run.status == 2) {
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            EXPECT_EQ(run.err.rfind("quorlex show: ", 0), 0u) << run.err;
        }
    }
    EXPECT_GE(books, 10);
}

}  // namespace
