#include "addin/dialogs/environment_report.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "addin/live/host_steps.h"
#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "host/application.h"
#include "host/constants.h"

namespace addin {

namespace {

constexpr const char* kAddInFile = "quorlex.dll";

// Reads one fact; a failure leaves the text empty, so the line keeps its label alone.
template <class F> std::string Fact(F&& read) {
    std::string text;
    Quietly([&] { text = read(); });
    return text;
}

std::string FolderFile(const std::string& folder, const std::string& separator, const std::string& file) {
    if (!folder.empty() && folder.size() >= separator.size() &&
        folder.compare(folder.size() - separator.size(), separator.size(), separator) == 0)
        return folder + file;
    return folder + separator + file;
}

// The file's date and time as the short date and long time of the host's locale show them.
std::string DateTimeText(const host::FileTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

// Adds the line that tells the add-in's file is in the folder, with its date; nothing when it is not there.
void AddFileLine(Context& ctx, std::vector<std::string>& lines, const std::string& folder, const std::string& separator,
                 const char* mark) {
    if (folder.empty()) return;
    Quietly([&] {
        std::string path = FolderFile(folder, separator, kAddInFile);
        if (ctx.platform->FileExists(path))
            lines.push_back(std::string("   ") + mark + " (quorlex.dll exist) " +
                            DateTimeText(ctx.platform->FileDateTime(path)));
    });
}

}  // namespace

std::string HostVersionName(int major_version) {
    switch (major_version) {
    case 5:
        return " (Excel 5.0)";
    case 7:
        return " (Excel 95)";
    case 8:
        return " (Excel 97)";
    case 9:
        return " (Excel 2000)";
    case 10:
        return " (Excel 2002)";
    case 11:
        return " (Excel 2003)";
    case 12:
        return " (Excel 2007)";
    case 14:
        return " (Excel 2010)";
    default:
        return "";
    }
}

std::string EnvironmentReportText(Context& ctx) {
    auto& app = ctx.xlApp;
    auto& platform = ctx.platform;
    // The last address of the last adapter that has any.
    std::string address = Fact([&] {
        auto addresses = platform->NetworkAddresses();
        return addresses.empty() ? std::string() : addresses.back();
    });
    std::string separator = Fact([&] { return app->PathSeparator(); });
    if (separator.empty()) separator = "\\";
    std::string version = Fact([&] { return app->Version(); });
    std::string os_version = Fact([&] {
        host::Value v = app->Evaluate("=INFO(\"osversion\")");
        return v.IsText() ? v.Text() : std::string();
    });
    std::string library = Fact([&] { return app->LibraryPath(); });
    std::string user_library = Fact([&] { return app->UserLibraryPath(); });
    std::string program_files = Fact([&] { return platform->Environ("Programfiles"); });
    std::string program_folder =
        program_files.empty() ? std::string() : FolderFile(program_files, separator, "quorlex");

    std::vector<std::string> lines = {
        "(1)  [IP Address] : " + address,
        "(2)  [DomainName] : " + Fact([&] { return platform->DomainName(); }),
        "(3)  [ComputerName] : " + Fact([&] { return platform->ComputerName(); }),
        "(4)  [PC LogIn User] : " + Fact([&] { return platform->LoginUserName(); }),
        "(5)  [Excel User] : " + Fact([&] { return app->UserName(); }),
        "",
        "(6)  [OS Version] : " + os_version,
        "(7)  [Excel Version] : " + version + (version.empty() ? "" : HostVersionName(std::atoi(version.c_str()))),
        "(8)  [Excel path] : " + Fact([&] { return app->Path(); }),
        "",
        "(9)  [LibraryPath] : ",
        "      " + library,
    };
    AddFileLine(ctx, lines, library, separator, "○");
    lines.push_back("(10)  [UserLibraryPath] : ");
    lines.push_back("      " + user_library);
    AddFileLine(ctx, lines, user_library, separator, "○");
    lines.push_back("(11) [ProgramFiles Path] : ");
    lines.push_back("      " + program_folder);
    AddFileLine(ctx, lines, program_folder, separator, "◎");
    return JoinLines(lines);
}

void ShowEnvironmentReport(Context& ctx) {
    if (ctx.state.slots.Get(30) != "8") return;
    // The book dialog runs inside its command's frame: the box shows with the screen on, then it is frozen again.
    ShowMessage(ctx, EnvironmentReportText(ctx), host::vbOKOnly, " ◇ 参考情報 ◇ ");
}

}  // namespace addin
