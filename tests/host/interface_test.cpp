#include <gtest/gtest.h>

#include "host/host.h"

using namespace host;

// A member an implementation leaves out answers as the host does for a member it lacks.
TEST(HostInterface, MissingMemberRaisesTheHostError) {
    struct BareWindows : Windows {};
    BareWindows windows;
    try {
        windows.BreakSideBySide();
        FAIL() << "expected an error";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), kErrUnsupported);
    }
}
