#include "support/addin_host.h"

#include <unistd.h>

#include <atomic>
#include <functional>

#include "addin/shell/command_bar_layout.h"
#include "sim/app/app_services.h"
#include "sim/ui/script.h"

namespace test {

namespace fs = std::filesystem;

namespace {

fs::path FreshFolder() {
    static std::atomic<int> counter{0};
    auto folder =
        fs::temp_directory_path() / ("quorlex_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(folder);
    fs::create_directories(folder / "Documents");
    return folder;
}

bool FindPath(const std::vector<addin::ControlSpec>& controls, const std::string& caption,
              std::vector<std::string>& path) {
    for (const auto& control : controls) {
        path.push_back(control.caption);
        if (control.caption == caption) return true;
        if (control.popup && FindPath(control.entries, caption, path)) return true;
        path.pop_back();
    }
    return false;
}

std::vector<std::string>
CellsWhere(const host::Ref<host::Worksheet>& sheet, const std::string& block,
           const std::function<bool(const host::Ref<host::Range>&, const std::string&)>& test) {
    std::vector<std::string> cells;
    auto range = sheet->Range(block);
    host::AddressOptions relative;
    relative.row_absolute = false;
    relative.column_absolute = false;
    for (long r = 1; r <= range->RowsCount(); ++r)
        for (long c = 1; c <= range->ColumnsCount(); ++c) {
            auto cell = range->Cells(r, c);
            auto address = cell->Address(relative);
            if (test(cell, address)) cells.push_back(address);
        }
    return cells;
}

}  // namespace

std::vector<std::string> CaptionPath(const std::string& caption) {
    std::vector<std::string> path;
    if (!FindPath(addin::CommandBarLayout(), caption, path)) ADD_FAILURE() << "no control on the bar: " << caption;
    return path;
}

AddInHost::AddInHost(sim::faults::SwitchRef fault_switch)
    : folder_(FreshFolder()), connected_(std::make_unique<cli::ConnectedHost>(std::move(fault_switch))) {
    app = connected_->app();
    embedded().app().Platform()->SetDocumentsFolder((folder_ / "Documents").string());
}

AddInHost::~AddInHost() {
    app.reset();
    connected_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

host::Ref<host::Worksheet> AddInHost::Sheet(const std::string& book, const std::string& sheet) {
    return app->Workbooks()->Item(book)->Sheets()->Item(sheet);
}

void AddInHost::Click(const std::string& caption) {
    auto path = CaptionPath(caption);
    if (!path.empty()) Click(path);
}

void AddInHost::Click(const std::vector<std::string>& path) {
    try {
        embedded().app().Bars()->ClickPath(path);
    } catch (const sim::ScriptError& e) {
        ADD_FAILURE() << "the user's script: " << e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "escaped the add-in: " << e.what();
    } catch (...) {
        ADD_FAILURE() << "something escaped the add-in";
    }
}

std::vector<sim::Interaction> AddInHost::Shown(const std::string& kind) const {
    std::vector<sim::Interaction> out;
    for (const auto& i : connected_->user().GetTranscript())
        if (i.kind == kind) out.push_back(i);
    return out;
}

long AddInHost::ShownFill(const host::Ref<host::Worksheet>& sheet, const std::string& cell) {
    auto interior = sheet->Range(cell)->DisplayFormat()->Interior();
    auto pattern = interior->Pattern();
    if (pattern.IsNumber() && pattern.Number() == host::xlNone) return host::xlNone;
    auto color = interior->ColorIndex();
    return color.IsNumber() ? static_cast<long>(color.Number()) : host::xlNone;
}

std::vector<std::string> AddInHost::CellsShowing(const host::Ref<host::Worksheet>& sheet, const std::string& block,
                                                 long color) {
    return CellsWhere(sheet, block, [&](const host::Ref<host::Range>&, const std::string& at) {
        return ShownFill(sheet, at) == color;
    });
}

std::vector<std::string> AddInHost::CellsFilled(const host::Ref<host::Worksheet>& sheet, const std::string& block,
                                                long color) {
    return CellsWhere(sheet, block, [&](const host::Ref<host::Range>& cell, const std::string&) {
        auto index = cell->Interior()->ColorIndex();
        return index.IsNumber() && index.Number() == color;
    });
}

std::vector<std::string> AddInHost::NamesOf(const host::Ref<host::Workbook>& book) {
    std::vector<std::string> names;
    auto all = book->Names();
    for (long i = 1; i <= all->Count(); ++i) names.push_back(all->Item(i)->GetName());
    return names;
}

std::vector<std::string> AddInHost::ScriptLeftovers() const {
    std::vector<std::string> out;
    auto& user = connected_->user();
    for (const auto& step : user.Pending()) out.push_back("never asked: " + step.Describe());
    if (user.Failure()) out.push_back(*user.Failure());
    return out;
}

void AddInTest::TearDown() {
    for (const auto& leftover : ScriptLeftovers()) ADD_FAILURE() << leftover;
}

}  // namespace test
