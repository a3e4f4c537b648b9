// The difference grid of a book report over two sheets of 200,000 rows by 10 columns: 2,000,000 grid cells,
// each with six INDIRECT calls through the report's prefix cells. Times writing the grid and finding the
// differing cells as the add-in does (SpecialCells of the formulas whose result is a number), and reports the
// peak memory of the process and what the grid adds to it per grid cell (the peak over the memory resident before
// the grid is written). Times are CPU seconds. Optional arguments: rows columns.
#include <sys/resource.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include "host/host.h"
#include "sim/embedded_host.h"

namespace {

// CPU time of the process: the machine may be shared, and the target is for one core.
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

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Cell (r, c) of a compared sheet: numbers and texts; the partner differs in every 997th cell and in the letter
// case of its texts (which the host's comparison ignores).
host::Value Content(long r, long c, bool partner) {
    long k = r * 16 + c;
    bool differs = partner && k % 997 == 0;
    if (c % 3 == 0) return std::string(partner ? "ITEM-" : "item-") + std::to_string(r + (differs ? 1 : 0));
    return static_cast<double>(k + (differs ? 1 : 0));
}

void Fill(const host::Ref<host::Worksheet>& sheet, long rows, long columns, bool partner) {
    const long chunk = 50000;
    for (long top = 1; top <= rows; top += chunk) {
        long n = std::min(chunk, rows - top + 1);
        host::Matrix block(n, columns);
        for (long r = 1; r <= n; ++r)
            for (long c = 1; c <= columns; ++c) block.At(r, c) = Content(top + r - 1, c, partner);
        sheet->Cells(top, 1)->Resize(n, columns)->SetValues(block);
    }
}

}  // namespace

int main(int argc, char** argv) {
    long rows = argc > 1 ? std::atol(argv[1]) : 200000;
    long columns = argc > 2 ? std::atol(argv[2]) : 10;
    sim::EmbeddedHost host;
    auto app = host.Application();
    app->SetSheetsInNewWorkbook(1);
    auto book1 = app->Workbooks()->Add();
    auto book2 = app->Workbooks()->Add();
    double t = Seconds([&] {
        Fill(book1->Sheets()->Item(1), rows, columns, false);
        Fill(book2->Sheets()->Item(1), rows, columns, true);
    });
    std::printf("compared sheets: 2 x %ld x %ld cells, filled in %.2f s\n", rows, columns, t);

    auto report_book = app->Workbooks()->Add();
    auto report = report_book->Sheets()->Item(1);
    auto grid = report_book->Sheets()->Add(nullptr, report);
    std::string report_name = report->Name();
    report->Range("B3")->SetValue(book1->Name());
    report->Range("C3")->SetValue(book2->Name());
    report->Range("H1")->SetValue(book1->Sheets()->Item(1)->Name());
    report->Range("I1")->SetValue(book2->Sheets()->Item(1)->Name());
    report->Range("H2")->SetValue("H1");
    report->Range("I2")->SetValue("I1");
    report->Range("H3:I3")->SetFormulaR1C1(R"(="'["&RC[-6]&"]"&IF(INDIRECT(R[-1]C)=0,"",INDIRECT(R[-1]C)&"'!"))");

    double resident_before_grid = ResidentMegabytes();
    const std::string n = report_name;
    const std::string formula =
        "=IF(OR(ISERR(INDIRECT(" + n + "!$H$3& CELL(\"ADDRESS\",A1)))=TRUE,ISERR(INDIRECT(" + n +
        "!$I$3& CELL(\"ADDRESS\",A1)))=TRUE),1,IF(OR(INDIRECT(" + n + "!$H$3& CELL(\"ADDRESS\",A1))<>INDIRECT(" + n +
        "!$I$3& CELL(\"ADDRESS\",A1)),COUNTA(INDIRECT(" + n + "!$H$3& CELL(\"ADDRESS\",A1)))<>COUNTA(INDIRECT(" + n +
        "!$I$3& CELL(\"ADDRESS\",A1)))),1,\"\"))";
    t = Seconds([&] { grid->Range("A1")->Resize(rows, columns)->SetFormulaLocal(formula); });
    std::printf("grid formula written to %ld cells in %.2f s\n", rows * columns, t);

    host::Ref<host::Range> differing;
    const auto wall_start = std::chrono::steady_clock::now();
    t = Seconds([&] { differing = grid->UsedRange()->SpecialCells(host::xlCellTypeFormulas, host::xlNumbers); });
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    std::printf("grid evaluated, differing cells found in %.2f s: %lld cells in %zu areas; %.2f M grid cells/s\n", t,
                differing->Count(), differing->Areas().size(), static_cast<double>(rows * columns) / t / 1e6);
    // The grid is computed on two threads where there are two cores: the CPU time is the work, the wall time
    // what the user waits.
    std::printf("  wall time %.2f s: %.2f M grid cells/s\n", wall, static_cast<double>(rows * columns) / wall / 1e6);
    double peak = PeakMegabytes();
    std::printf("peak memory %.0f MB; %.0f MB resident before the grid was written; %.0f bytes per grid cell\n", peak,
                resident_before_grid,
                (peak - resident_before_grid) * 1024.0 * 1024.0 / static_cast<double>(rows * columns));
    return 0;
}
