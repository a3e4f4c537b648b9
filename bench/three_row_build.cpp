// The three-row edit sheet of two sheets of 4,000 rows by 20 columns (12,000 result rows, under the size warning),
// built through the add-in's command bar as a user runs it, then one downward realignment at the top of a partner
// that has one row inserted there (every triple below moves). Each sheet carries table borders and a number
// format. Prints the CPU seconds of the build and of the realignment, and the peak memory. The target: the build
// under 10 seconds. Optional arguments: rows columns.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include "addin/shell/add_in_designer.h"
#include "host/host.h"
#include "sim/embedded_host.h"
#include "sim/ui/user.h"

namespace {

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double Seconds(const std::function<void()>& f) {
    double t0 = CpuSeconds();
    f();
    return CpuSeconds() - t0;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Row r of a table: an id, then numbers and texts; the partner differs in every 97th cell. With `inserted`, the
// partner has one extra row at the top of its data.
host::Value Content(long r, long c, bool partner) {
    const long k = r * 20 + c;
    const bool differs = partner && k % 97 == 0;
    if (c == 1) return static_cast<double>(1000 + r);
    if (c % 4 == 0) return "品目-" + std::to_string(k + (differs ? 1 : 0));
    return static_cast<double>(k + (differs ? 1 : 0)) / 4.0;
}

void Fill(const host::Ref<host::Worksheet>& sheet, long rows, long columns, bool partner, bool inserted) {
    host::Matrix block(rows, columns);
    for (long r = 1; r <= rows; ++r)
        for (long c = 1; c <= columns; ++c)
            block.At(r, c) =
                inserted && r == 1 ? host::Value(c == 1 ? 999.0 : 0.0) : Content(inserted ? r - 1 : r, c, partner);
    auto table = sheet->Cells(1, 1)->Resize(rows, columns);
    table->SetValues(block);
    table->Borders()->SetLineStyle(host::xlContinuous);
    sheet->Cells(1, 2)->Resize(rows, 1)->SetNumberFormat("#,##0.00");
}

}  // namespace

int main(int argc, char** argv) {
    const long rows = argc > 1 ? std::atol(argv[1]) : 4000;
    const long columns = argc > 2 ? std::atol(argv[2]) : 20;

    sim::EmbeddedHost host;
    auto app = host.Application();
    addin::AddInDesigner1 addin;
    addin.OnConnection(app, host.Platform());
    auto book = app->Workbooks()->Add();
    auto start = book->Sheets()->Item(1);
    start->SetName("旧版");
    auto partner = book->Sheets()->Add(nullptr, start);
    partner->SetName("新版");
    Fill(start, rows, columns, false, false);
    Fill(partner, rows, columns, true, true);
    start->Activate();

    const std::vector<std::string> menu = {"比較", "[8] ★ ３行編集フォーム (ｼｰﾄ間)"};
    host.user().Click("UserForm1", "Label1").Pick("新版").Press(host::vbOK);
    const double build = Seconds([&] {
        auto path = menu;
        path.push_back("★ ３行編集フォーム");
        host.app().Bars()->ClickPath(path);
    });
    auto result = app->ActiveSheet();
    const long result_rows = 3 * static_cast<long>(result->Columns(1)->SpecialCells(host::xlCellTypeFormulas)->Count());

    result->Range("A1")->Select();
    const double realign = Seconds([&] {
        auto path = menu;
        path.push_back("・↓下方向行調整");
        host.app().Bars()->ClickPath(path);
    });
    const long realigned_rows =
        3 * static_cast<long>(result->Columns(1)->SpecialCells(host::xlCellTypeFormulas)->Count());

    std::printf("three-row sheet of %ld x %ld per source: %ld rows built in %.2f s CPU (target: under 10 s)\n", rows,
                columns, result_rows, build);
    std::printf("one downward realignment at the top: %ld rows afterwards, %.2f s CPU\n", realigned_rows, realign);
    std::printf("peak memory: %.0f MB\n", PeakMegabytes());
    if (host.user().Failure()) std::printf("script failure: %s\n", host.user().Failure()->c_str());
    return build < 10.0 ? 0 : 1;
}
