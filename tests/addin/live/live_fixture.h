// The add-in connected to an embedded host as the real add-in is: clicks on the command bar, a scripted user,
// and readers for what the user sees (displayed fills, messages).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "addin/shell/add_in_designer.h"
#include "host/host.h"
#include "sim/embedded_host.h"
#include "sim/ui/user.h"
#include "support/sim_fixture.h"

namespace live_test {

// Captions of the command bar, as the user clicks them.
extern const std::vector<std::string> kSheetOneWay;
extern const std::vector<std::string> kSheetTwoWay;
extern const std::vector<std::string> kCopySheet;
std::vector<std::string> RangeCommand(const std::string& code);

// True when the call fails with the host's "object doesn't support" error: a member the embedded host lacks.
bool Lacks(const std::function<void()>& call);

class LiveTest : public test::SimTest {
protected:
    void SetUp() override;
    void TearDown() override;

    sim::User& user() { return host.user(); }
    addin::Context& ctx() { return addin.context(); }
    void Click(const std::vector<std::string>& path);

    host::Ref<host::Worksheet> Sheet(const std::string& book, const std::string& sheet);
    // The palette index a cell shows after its conditional formats (xlNone when it shows no fill).
    long Shown(const host::Ref<host::Worksheet>& sheet, const std::string& cell);
    // The cells of the block that show the colour.
    std::vector<std::string> CellsShowing(const host::Ref<host::Worksheet>& sheet, const std::string& block,
                                          long color);
    // The cells of the block whose own fill is the colour.
    std::vector<std::string> CellsFilled(const host::Ref<host::Worksheet>& sheet, const std::string& block, long color);
    // Message boxes shown, in order (kind "MsgBox" of the transcript).
    std::vector<sim::Interaction> Messages();
    // Names of the workbook, in the host's order.
    std::vector<std::string> NamesOf(const host::Ref<host::Workbook>& book);

    addin::AddInDesigner1 addin;
};

// Skips the test while the embedded host lacks a member the story needs.
#define SKIP_UNLESS_HOST_HAS(call, member)                                                                             \
    do {                                                                                                               \
        if (::live_test::Lacks([&] { call; }))                                                                         \
            GTEST_SKIP() << "the embedded host lacks " member;                                                         \
    } while (0)

} // namespace live_test
