// The one harness for tests of the add-in: the embedded host started as the command line starts it (the .xlsx
// files installed, the add-in connected, its bar built), a scripted user, clicks on the bar by caption, and
// readers for what the user saw (the transcript by kind, the fills the host displays). Every host gets a
// scratch folder of its own, which is also its documents folder, so no test writes into the user's home.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "addin/shell/add_in_designer.h"
#include "cli/connected_host.h"
#include "host/host.h"
#include "sim/ui/user.h"
#include "support/sim_fixture.h"

namespace test {

class AddInHost {
public:
    // With a fault switch the add-in reaches the host through it (see sim/faults/fault_host.h); the test's own
    // calls through app do not.
    explicit AddInHost(sim::faults::SwitchRef fault_switch = nullptr);
    ~AddInHost();
    AddInHost(const AddInHost&) = delete;
    AddInHost& operator=(const AddInHost&) = delete;

    cli::ConnectedHost& connected() { return *connected_; }
    sim::EmbeddedHost& embedded() { return connected_->host(); }
    sim::User& user() { return connected_->user(); }
    addin::AddInDesigner1& addin() { return connected_->addin(); }
    addin::Context& ctx() { return connected_->addin().context(); }
    // A folder that lives as long as the host; its "Documents" folder is the host's documents folder.
    const std::filesystem::path& Folder() const { return folder_; }

    host::Ref<host::Workbook> AddBook(std::vector<std::string> sheet_names = {}) {
        return AddNamedBook(app, std::move(sheet_names));
    }
    static void Fill(const host::Ref<host::Worksheet>& sheet, const std::string& first_cell,
                     std::vector<std::vector<host::Value>> rows) {
        FillBlock(sheet, first_cell, std::move(rows));
    }
    host::Ref<host::Worksheet> Sheet(const std::string& book, const std::string& sheet);

    // Clicks the control of the add-in's bar with this caption (at any depth), as the user does. A click that
    // lets anything but the user's script error escape the add-in is a test failure.
    void Click(const std::string& caption);
    // Clicks the control at this caption path of the bar ({"比較", "[1] ...", "[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 一方向"}).
    void Click(const std::vector<std::string>& path);

    // What the user saw, in order: the transcript entries of one kind ("MsgBox", "InputBox", "Form" ...).
    std::vector<sim::Interaction> Shown(const std::string& kind) const;
    std::vector<sim::Interaction> Messages() const { return Shown("MsgBox"); }

    // The palette index a cell shows after its conditional formats (xlNone when it shows no fill).
    static long ShownFill(const host::Ref<host::Worksheet>& sheet, const std::string& cell);
    // The cells of the block (relative addresses, row by row) that show the colour / whose own fill is it.
    static std::vector<std::string> CellsShowing(const host::Ref<host::Worksheet>& sheet, const std::string& block,
                                                 long color);
    static std::vector<std::string> CellsFilled(const host::Ref<host::Worksheet>& sheet, const std::string& block,
                                                long color);
    static std::vector<std::string> NamesOf(const host::Ref<host::Workbook>& book);

    // What is wrong with the user's script after a story: answers never asked for, or a prompt it could not
    // answer. Empty when the script was used up exactly.
    std::vector<std::string> ScriptLeftovers() const;

    host::Ref<host::Application> app;

private:
    std::filesystem::path folder_;
    std::unique_ptr<cli::ConnectedHost> connected_;
};

// The gtest fixture: at teardown no scripted answer may be left unused and no prompt unanswered.
class AddInTest : public ::testing::Test, public AddInHost {
protected:
    void TearDown() override;
};

// The control path of a caption on the add-in's bar ({"比較", "[1] ...", "[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 一方向"}).
std::vector<std::string> CaptionPath(const std::string& caption);

}  // namespace test
