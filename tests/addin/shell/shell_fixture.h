// The add-in connected to an embedded host, as the host connects it at start-up.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/shell/add_in_designer.h"
#include "host/host.h"
#include "support/sim_fixture.h"

namespace shell_test {

class ShellTest : public test::SimTest {
protected:
    void SetUp() override { addin.OnConnection(app, host.Platform()); }

    // Controls of a bar or pop-up with the given caption, by walking the host's own objects.
    static std::vector<host::Ref<host::CommandBarControl>> ControlsOf(const host::Ref<host::CommandBarControls>& c) {
        std::vector<host::Ref<host::CommandBarControl>> out;
        for (long i = 1; i <= c->Count(); ++i) out.push_back(c->Item(i));
        return out;
    }
    long CountBars(const std::string& name) {
        long n = 0;
        auto bars = app->CommandBars();
        for (long i = 1; i <= bars->Count(); ++i)
            if (bars->Item(i)->Name() == name) ++n;
        return n;
    }
    host::Ref<host::CommandBarControls> ToolsMenu() {
        return app->CommandBars()->Item("Worksheet Menu Bar")->Controls()->Item("ツール(&T)")->Controls();
    }
    long CountToolsEntries() {
        long n = 0;
        for (auto& c : ControlsOf(ToolsMenu()))
            if (c->Caption() == "ZVK-COMｱﾄﾞｲﾝ") ++n;
        return n;
    }

    addin::AddInDesigner1 addin;
};

}  // namespace shell_test
