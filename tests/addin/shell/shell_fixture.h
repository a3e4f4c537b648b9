// Helpers of the shell's tests on top of the one add-in harness: walking the host's command bars and menus.
#pragma once

#include <string>
#include <vector>

#include "support/addin_host.h"

namespace shell_test {

class ShellTest : public test::AddInTest {
protected:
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
};

}  // namespace shell_test
