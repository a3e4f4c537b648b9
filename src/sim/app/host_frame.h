// The application window of the embedded host and where it is installed: the frame in which the document
// windows live, in points, and the folders the host reports.
#pragma once

#include <string>

#include "host/constants.h"

namespace sim {

struct HostFrame {
    // The screen the host runs on (1920 by 1080 pixels at 96 dpi, in points).
    double screen_width = 1440;
    double screen_height = 810;
    // The application window when not maximised.
    double left = 0;
    double top = 0;
    double width = 1200;
    double height = 760;
    long state = host::xlNormal;

    double Left() const { return state == host::xlMaximized ? 0 : left; }
    double Top() const { return state == host::xlMaximized ? 0 : top; }
    double Width() const { return state == host::xlMaximized ? screen_width : width; }
    double Height() const { return state == host::xlMaximized ? screen_height : height; }
    // The client area that document windows may fill: the frame less its borders and, above and below, the
    // menus or ribbon, the formula bar and the status bar (taller from version 12 on).
    double UsableWidth() const { return Width() - 12; }
    double UsableHeight(int major_version) const { return Height() - (major_version >= 12 ? 189 : 129); }
};

struct InstallPaths {
    std::string path = "/opt/quorlex-host";
    std::string library_path = "/opt/quorlex-host/Library";
    // Ends with the path separator, as the host reports it.
    std::string user_library_path = "/opt/quorlex-host/UserLibrary/";
    std::string operating_system = "Linux";
};

}  // namespace sim
