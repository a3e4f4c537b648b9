// Files and machine facts of the platform services, as the working-copy and environment-report code use them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/error.h"
#include "sim/app/app_services.h"

namespace {

namespace fs = std::filesystem;

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("quorlex_platform_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Documents");
        platform->SetDocumentsFolder((root / "Documents").string());
        std::ofstream(root / "予算.xlsx") << "book";
    }
    void TearDown() override { fs::remove_all(root); }

    long ErrorOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const host::Error& e) {
            return e.Number();
        }
        return 0;
    }

    fs::path root;
    sim::AppServices services;
    std::shared_ptr<sim::SimPlatform> platform = services.Platform();
};

TEST_F(PlatformTest, TheWorkingFolderAndItsCopiesBehaveAsTheRuntimesFileCallsDo) {
    std::string folder = platform->DocumentsFolder() + "/tmp_quorlex";
    std::string source = (root / "予算.xlsx").string();
    std::string copy = folder + "/tmp1_quorlex.xls";

    platform->CreateFolder(folder);
    EXPECT_TRUE(platform->FolderExists(folder));
    EXPECT_EQ(ErrorOf([&] { platform->CreateFolder(folder); }), 75);  // exists already: the caller ignores it

    platform->CopyFile(source, copy);
    EXPECT_TRUE(platform->FileExists(copy));
    platform->CopyFile(source, copy);  // overwrites
    EXPECT_EQ(ErrorOf([&] { platform->CopyFile(source, copy, false); }), 58);
    EXPECT_EQ(ErrorOf([&] { platform->CopyFile(folder + "/missing.xls", copy); }), 53);
    EXPECT_EQ(ErrorOf([&] { platform->CopyFile(source, folder + "/no/such/dir.xls"); }), 76);

    // A file the host holds open cannot be replaced or deleted.
    platform->SetOpenFileProbe([&](const std::string& p) { return p == copy; });
    EXPECT_EQ(ErrorOf([&] { platform->CopyFile(source, copy); }), 70);
    EXPECT_EQ(ErrorOf([&] { platform->DeleteFile(copy); }), 70);
    platform->SetOpenFileProbe(nullptr);

    EXPECT_EQ(platform->FileNameOf(source), "予算.xlsx");
    EXPECT_EQ(platform->FileNameOf(folder + "/missing.xls"), "");
    host::FileTime t = platform->FileDateTime(copy);
    EXPECT_GE(t.year, 2020);
    EXPECT_EQ(ErrorOf([&] { platform->FileDateTime(folder + "/missing.xls"); }), 53);

    platform->DeleteFile(copy);
    EXPECT_FALSE(platform->FileExists(copy));
    EXPECT_EQ(ErrorOf([&] { platform->DeleteFile(copy); }), 53);
}

TEST_F(PlatformTest, MachineFactsAreSettableStandIns) {
    platform->Facts().computer_name = "経理-PC";
    platform->Facts().network_addresses = {"10.0.0.1", "10.0.0.2"};
    EXPECT_EQ(platform->ComputerName(), "経理-PC");
    EXPECT_EQ(platform->NetworkAddresses().back(), "10.0.0.2");
    EXPECT_FALSE(platform->DomainName().empty());
    EXPECT_FALSE(platform->LoginUserName().empty());
    EXPECT_EQ(sim::SimPlatform::DefaultDocumentsFolder().substr(sim::SimPlatform::DefaultDocumentsFolder().size() - 9),
              "Documents");
}

}  // namespace
