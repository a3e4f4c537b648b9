// The quorlex program on inputs a user should not give it: each ends with exit 2 and one clear line on
// stderr, in bounded time, and writes nothing (least of all over an input, through a link or into a device).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string Source(const std::string& path) { return std::string(QUORLEX_SOURCE_DIR) + "/" + path; }

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Quote(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct Outcome {
    int status = -1;
    std::string out, err;
};

class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quorlex_bad_input_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "docs");
        fs::copy_file(Source("examples/sales_v1.xlsx"), dir_ / "book.xlsx");
        fs::copy_file(Source("examples/sales_v2.xlsx"), dir_ / "other.xlsx");
        std::ofstream(dir_ / "victim.txt") << "unrelated";
        ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
        fs::create_directory_symlink(dir_ / "docs", dir_ / "folder_link");
        fs::create_symlink(dir_ / "victim.txt", dir_ / "link.html");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs quorlex with the arguments in the scratch folder, killed after a minute.
    Outcome Quorlex(const std::vector<std::string>& args) {
        std::string command =
            "cd " + Quote(dir_.string()) + " && timeout 60 " + Quote(std::string(QUORLEX_BINARY_DIR) + "/quorlex");
        for (const auto& a : args) command += " " + Quote(a);
        command += " >" + Quote((dir_ / "stdout").string()) + " 2>" + Quote((dir_ / "stderr").string());
        int raw = std::system(command.c_str());
        Outcome o;
        o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        o.out = Read(dir_ / "stdout");
        o.err = Read(dir_ / "stderr");
        return o;
    }
    std::string At(const std::string& name) { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(BadInput, EachBadInputIsRefusedWithExitTwoAndOneLineAndWritesNothing) {
    std::ofstream(dir_ / "script_out.qxs") << "new\nsave \"Book1\" \"fifo\"\n";
    const std::string book_bytes = Read(dir_ / "book.xlsx");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {"missing book", {"show", "missing.xlsx"}, "missing.xlsx does not exist"},
        {"a folder as book", {"show", "docs"}, "is a folder, not a workbook file"},
        {"a pipe as book", {"show", "fifo"}, "is not a regular file"},
        {"a pipe as partner", {"sheets", "book.xlsx", "fifo", "--mode", "two-way", "-o", "out"}, "not a regular file"},
        {"html over its input", {"show", "book.xlsx", "--html", "book.xlsx"}, "not writing over the input file"},
        {"html into a pipe", {"show", "book.xlsx", "--html", "fifo"}, "not a regular file"},
        {"html through a link", {"show", "book.xlsx", "--html", "link.html"}, "symbolic link"},
        {"-o names a file",
         {"sheets", "book.xlsx:売上", "other.xlsx:売上", "--mode", "two-way", "-o", "victim.txt"},
         "-o must name a folder"},
        {"an argument in Latin-1", {"show", "caf\xe9.xlsx"}, "not UTF-8 text"},
        {"a script that is a pipe", {"run", "fifo"}, "not a regular file"},
        {"save into a pipe", {"run", "script_out.qxs"}, "not a regular file"},
        {"a bad mode", {"sheets", "book.xlsx", "other.xlsx", "--mode", "sideways", "-o", "out"}, "--mode must be"},
        {"show: no such sheet", {"show", "book.xlsx", "--sheet", "無い"}, "book.xlsx has no sheet named \"無い\""},
        {"show: row 0", {"show", "book.xlsx", "--range", "A0:B2"}, "\"A0:B2\" is not a range of the sheet"},
        {"show: beyond the last column", {"show", "book.xlsx", "--range", "XFE1"}, "\"XFE1\" is not a range"},
        {"sheets: no such start sheet",
         {"sheets", "book.xlsx:無い", "other.xlsx", "--mode", "two-way", "-o", "out"},
         "book.xlsx has no sheet named \"無い\""},
        {"sheets: no such partner sheet",
         {"sheets", "book.xlsx:売上", "other.xlsx:無い", "--mode", "two-way", "-o", "out"},
         "other.xlsx has no sheet named \"無い\""},
        {"ranges: no such partner sheet",
         {"ranges", "book.xlsx:売上!A1:B2", "other.xlsx:無い!A1:B2", "--mode", "live-one-way", "-o", "out"},
         "other.xlsx has no sheet named \"無い\""},
        {"ranges: a range beyond the grid",
         {"ranges", "book.xlsx:売上!A1:B2", "other.xlsx:売上!A1:B1048577", "--mode", "fixed-two-way", "-o", "out"},
         "\"A1:B1048577\" is not a range of the sheet 売上"},
        {"ranges: a start range of row 0",
         {"ranges", "book.xlsx:売上!A0:B2", "other.xlsx:売上!A1:B2", "--mode", "live-two-way", "-o", "out"},
         "\"A0:B2\" is not a range of the sheet 売上"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome o = Quorlex(c.args);
        EXPECT_EQ(o.status, 2) << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
        EXPECT_FALSE(fs::exists(dir_ / "out")) << "an output folder was made";
        EXPECT_EQ(Read(dir_ / "book.xlsx"), book_bytes);
        EXPECT_EQ(Read(dir_ / "victim.txt"), "unrelated");
        EXPECT_EQ(fs::symlink_status(dir_ / "fifo").type(), fs::file_type::fifo);
        EXPECT_EQ(fs::symlink_status(dir_ / "link.html").type(), fs::file_type::symlink);
    }
}

// A symbolic link placed in the output folder under a result's name is never written through.
TEST_F(BadInput, ALinkInTheOutputFolderIsNotWrittenThrough) {
    fs::create_directories(dir_ / "out");
    fs::create_symlink(dir_ / "victim.txt", dir_ / "out" / "book.xlsx");
    Outcome o = Quorlex(
        {"sheets", "book.xlsx:売上", "other.xlsx:売上", "--mode", "copy-sheet", "-o", "out", "--documents", "docs"});
    EXPECT_EQ(o.status, 2) << o.err;
    EXPECT_NE(o.err.find("symbolic link"), std::string::npos) << o.err;
    EXPECT_EQ(Read(dir_ / "victim.txt"), "unrelated");
}

// Session scripts that once crashed the program or wrote a book no reader could open.
TEST_F(BadInput, ScriptStepsBeforeAnyBookAndTextInAnotherEncodingAreRefusedByLine) {
    struct Case {
        const char* script;
        std::string message;
    };
    const Case cases[] = {
        {"select-before-open.qxs", "line 1: select: no sheet is active"},
        {"set-before-open.qxs", "line 1: set: no sheet is active"},
        {"sheet-before-open.qxs", "line 1: sheet: no workbook is open"},
        {"activate-before-open.qxs", "line 1: activate: the host refused"},
        {"window-before-open.qxs", "line 1: window: the host refused"},
        {"invalid-utf8-text.qxs", "line 2: not UTF-8 text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Outcome o = Quorlex({"run", Source("tests/fixtures/bad_scripts/") + c.script});
        EXPECT_EQ(o.status, 2) << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        EXPECT_FALSE(fs::exists(dir_ / "bad_utf8_out.xlsx"));
    }
}

// An editor's byte-order mark before the first step is not part of it.
TEST_F(BadInput, AScriptWithAByteOrderMarkRuns) {
    std::ofstream(dir_ / "bom.qxs") << "\xEF\xBB\xBFnew\nsave \"Book1\" \"saved.xlsx\"\n";
    Outcome o = Quorlex({"run", "bom.qxs"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(fs::is_regular_file(dir_ / "saved.xlsx"));
}

}  // namespace
