// `quorlex show` shows exactly what was asked: only the terminal grid without --range is cut, and says so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

Outcome Show(const std::string& args) {
    const auto dir = fs::temp_directory_path() / ("quorlex_show_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string command = "timeout 120 " + std::string(QUORLEX_BINARY_DIR) + "/quorlex show " +
                          std::string(QUORLEX_SOURCE_DIR) + "/tests/fixtures/stories/tall.xlsx " + args + " >" +
                          (dir / "out").string() + " 2>" + (dir / "err").string();
    int raw = std::system(command.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::stringstream out, err;
    out << std::ifstream(dir / "out").rdbuf();
    err << std::ifstream(dir / "err").rdbuf();
    o.out = out.str();
    o.err = err.str();
    fs::remove_all(dir);
    return o;
}

long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// tall.xlsx: A1:A250 hold 1 to 250, AS1 (column 45) a text.
TEST(Show, ShowsExactlyWhatWasAskedAndNotesTheCutOfTheGrid) {
    Outcome json = Show("--json");
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(Lines(json.out), 251);  // every filled cell, none cut
    EXPECT_NE(json.out.find("\"address\":\"A250\""), std::string::npos);
    EXPECT_NE(json.out.find("\"address\":\"AS1\""), std::string::npos);

    Outcome range = Show("--range A1:AS250");
    EXPECT_EQ(range.status, 0) << range.err;
    EXPECT_NE(range.out.find("\n250 "), std::string::npos);
    EXPECT_EQ(range.out.find("not shown"), std::string::npos);

    Outcome grid = Show("");
    EXPECT_EQ(grid.status, 0) << grid.err;
    EXPECT_EQ(grid.out.find("\n201 "), std::string::npos);
    EXPECT_NE(grid.out.find("note: rows 201 to 250 not shown; use --range"), std::string::npos) << grid.out;
    EXPECT_NE(grid.out.find("note: columns AO to AS not shown; use --range"), std::string::npos) << grid.out;
}

}  // namespace
