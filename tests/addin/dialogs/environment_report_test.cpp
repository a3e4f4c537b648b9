// The environment report behind the unlabelled spot of the book dialog: facts from the host and the platform,
// and only when the dialog was opened for the test marking.
#include <filesystem>
#include <fstream>
#include <regex>

#include "addin/dialogs/environment_report.h"
#include "addin/dialogs/user_form2.h"
#include "addin/live/live_fixture.h"
#include "addin/shell/compare_state.h"
#include "host/platform.h"
#include "sim/app/app_services.h"

namespace {

namespace fs = std::filesystem;

class EnvironmentReportTest : public live_test::LiveTest {
protected:
    // Opens the book dialog under the mode code the driver leaves in its slot, clicks the hidden spot, closes.
    void ClickHiddenSpot(const std::string& mode_code) {
        ctx().state.slots.Set(addin::slot::kModeCode, mode_code);
        user().Click("UserForm2", "Label12");
        if (mode_code == "8") user().Press(host::vbOK);
        user().CloseForm("UserForm2");
        auto form = std::make_shared<addin::UserForm2>(ctx());
        embedded().Platform()->Forms().Load(form);
        form->ApplyModePreset(static_cast<std::int16_t>(std::stoi(mode_code)));
        form->Show(true);
    }
};

TEST_F(EnvironmentReportTest, OnlyTheTestMarkingDialogOpensTheReport) {
    for (const char* mode : {"6", "7", "9"}) {
        ClickHiddenSpot(mode);
        EXPECT_TRUE(Messages().empty()) << mode;
    }
}

// Two adapters with addresses: the last address is reported; version 13 has no name; the add-in's file is found
// in the user's library folder only.
TEST_F(EnvironmentReportTest, ReportShowsTheFactsOfHostAndMachine) {
    auto& facts = embedded().app().Platform()->Facts();
    facts.network_addresses = {"10.0.0.1", "10.0.0.2", "fe80::1"};
    facts.computer_name = "経理-PC";
    facts.login_user_name = "o'brien";
    facts.domain_name = "本社";
    facts.environment = {{"ProgramFiles", (Folder() / "Program Files").string()}};
    embedded().services().settings.version = "13.0";
    embedded().services().settings.user_name = "山田 太郎";
    auto& paths = embedded().app().Paths();
    paths.path = (Folder() / "host").string();
    paths.library_path = (Folder() / "host" / "Library").string();
    paths.user_library_path = (Folder() / "AddIns").string() + "/";
    fs::create_directories(Folder() / "AddIns");
    std::ofstream(Folder() / "AddIns" / "quorlex.dll") << "x";
    fs::create_directories(Folder() / "Program Files" / "quorlex");

    ClickHiddenSpot("8");

    auto shown = Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, " ◇ 参考情報 ◇ ");
    EXPECT_EQ(shown[0].buttons, host::vbOKOnly);
    const std::string os = app->Evaluate("=INFO(\"osversion\")").Text();
    const std::string expected_start = "(1)  [IP Address] : fe80::1\r\n"
                                       "(2)  [DomainName] : 本社\r\n"
                                       "(3)  [ComputerName] : 経理-PC\r\n"
                                       "(4)  [PC LogIn User] : o'brien\r\n"
                                       "(5)  [Excel User] : 山田 太郎\r\n"
                                       "\r\n"
                                       "(6)  [OS Version] : " +
                                       os +
                                       "\r\n"
                                       "(7)  [Excel Version] : 13.0\r\n"
                                       "(8)  [Excel path] : " +
                                       paths.path +
                                       "\r\n"
                                       "\r\n"
                                       "(9)  [LibraryPath] : \r\n"
                                       "      " +
                                       paths.library_path +
                                       "\r\n"
                                       "(10)  [UserLibraryPath] : \r\n"
                                       "      " +
                                       paths.user_library_path + "\r\n";
    ASSERT_EQ(shown[0].text.substr(0, expected_start.size()), expected_start);
    const std::string rest = shown[0].text.substr(expected_start.size());
    std::smatch m;
    ASSERT_TRUE(
        std::regex_match(rest, m,
                         std::regex("   ○ \\(quorlex\\.dll exist\\) \\d{4}/\\d\\d/\\d\\d \\d{1,2}:\\d\\d:\\d\\d\r\n"
                                    "\\(11\\) \\[ProgramFiles Path\\] : \r\n      (.*)")))
        << rest;
    EXPECT_EQ(m[1].str(), (Folder() / "Program Files" / "quorlex").string());
}

TEST_F(EnvironmentReportTest, VersionNamesFollowTheIntegerPart) {
    struct Case {
        const char* version;
        const char* shown;
    };
    for (const Case& c : {Case{"9.0", "9.0 (Excel 2000)"}, Case{"11.0", "11.0 (Excel 2003)"},
                          Case{"14.0", "14.0 (Excel 2010)"}, Case{"15.0", "15.0"}, Case{"16.0", "16.0"}}) {
        embedded().services().settings.version = c.version;
        const std::string text = addin::EnvironmentReportText(ctx());
        EXPECT_NE(text.find(std::string("(7)  [Excel Version] : ") + c.shown + "\r\n"), std::string::npos) << text;
    }
}

}  // namespace
