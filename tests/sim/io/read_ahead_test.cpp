// A book read ahead on a worker thread opens as the file is when it is opened: a file written or replaced after
// the read ahead began is read again, and one no one opens is left behind without a trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "minimal_package.h"
#include "sim/io/xlsx_file_service.h"
#include "support/sim_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string OneCellSheet(const std::string& text) {
    return R"(<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>)" + text + "</t></is></c></row></sheetData>";
}

class ReadAhead : public test::SimTest {
protected:
    void SetUp() override {
        files = sim::io::InstallXlsxFiles(host.services());
        dir = fs::temp_directory_path() / ("quorlex-read-ahead-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << io_test::MinimalWorkbook(OneCellSheet(text));
    }
    host::Value A1Of(const std::string& path) {
        return app->Workbooks()->Open(path)->Sheets()->Item(1)->Range("A1")->Value();
    }

    std::shared_ptr<sim::io::XlsxFileService> files;
    fs::path dir;
};

TEST_F(ReadAhead, AFileReplacedOrCreatedAfterTheReadAheadBeganOpensAsItIsThen) {
    const std::string replaced = (dir / "置き換え's book.xlsx").string();
    Write(replaced, "前");
    files->ReadAhead(replaced);
    Write(replaced, "後の値");  // longer: the file's size changes whenever the worker read it
    EXPECT_EQ(A1Of(replaced), host::Value("後の値"));

    const std::string created = (dir / "created.xlsx").string();
    files->ReadAhead(created);
    Write(created, "新規");
    EXPECT_EQ(A1Of(created), host::Value("新規"));
}

// Reading ahead is a hint: the same file named twice, under another spelling of its path, or never opened.
TEST_F(ReadAhead, TheSameFileUnderAnotherPathIsTakenOnceAndAnUnopenedOneIsDropped) {
    const std::string path = (dir / "book.xlsx").string();
    Write(path, "値");
    fs::create_directories(dir / "sub");
    files->ReadAhead(path);
    files->ReadAhead((dir / "." / "book.xlsx").string());
    EXPECT_EQ(A1Of((dir / "sub" / ".." / "book.xlsx").string()), host::Value("値"));
    const std::string unopened = (dir / "unopened.xlsx").string();
    Write(unopened, "x");
    files->ReadAhead(unopened);
}

}  // namespace
