// Opening and saving one big workbook through the embedded host (Workbooks.Open, then SaveAs), with the memory
// each step leaves resident and the peak it reaches. bench/big_books/run.sh runs it beside the floor of reading
// the same file (xlsx_scan). Usage: book_open_save FILE [SAVED_FILE]
// Prints: seconds and resident/peak megabytes after opening, after saving, and the filled cells of the book; then
// the processor seconds of each step, over all threads and on the calling thread (beside the wall clock, they
// show what runs in parallel, also on a machine too busy to give the other threads a core).
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "host/host.h"
#include "sim/embedded_host.h"
#include "sim/io/xlsx_file_service.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Processor seconds of the whole process (all threads), or of the calling thread: with the work on the calling
// thread being the part that cannot overlap, it is what the wall clock comes down to when a core is free.
struct Cpu {
    double process = 0, thread = 0;
    static Cpu Now() {
        timespec p{}, t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &p);
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return {p.tv_sec + p.tv_nsec * 1e-9, t.tv_sec + t.tv_nsec * 1e-9};
    }
    Cpu Since(const Cpu& start) const { return {process - start.process, thread - start.thread}; }
};

// VmRSS (resident now) or VmHWM (peak resident) of this process, in megabytes.
double StatusMegabytes(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') kb = std::atof(line + n + 1);
    std::fclose(f);
    return kb / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: book_open_save FILE [SAVED_FILE]\n");
        return 2;
    }
    double base_rss = StatusMegabytes("VmRSS");
    sim::EmbeddedHost host;
    sim::io::InstallXlsxFiles(host.services());
    auto app = host.Application();
    auto t = std::chrono::steady_clock::now();
    Cpu cpu = Cpu::Now();
    auto book = app->Workbooks()->Open(argv[1]);
    double open = Seconds(t);
    Cpu open_cpu = Cpu::Now().Since(cpu);
    double open_rss = StatusMegabytes("VmRSS"), open_peak = StatusMegabytes("VmHWM");
    long long cells = 0;
    for (long i = 1; i <= book->Sheets()->Count(); ++i)
        cells += book->Sheets()->Item(i)->UsedRange()->SpecialCells(host::xlCellTypeConstants)->Count();
    // Memory the allocator holds free but has not given back counts as resident too; say how much that is.
    malloc_trim(0);
    double trimmed_rss = StatusMegabytes("VmRSS");
    std::printf("open %.3f s, resident %.0f MB (%.0f after returning free memory, %.0f at start), peak %.0f MB, "
                "%lld filled cells\n",
                open, open_rss, trimmed_rss, base_rss, open_peak, cells);
    if (argc > 2) {
        t = std::chrono::steady_clock::now();
        cpu = Cpu::Now();
        book->SaveAs(argv[2]);
        double save = Seconds(t);
        Cpu save_cpu = Cpu::Now().Since(cpu);
        std::printf("save %.3f s, resident %.0f MB, peak %.0f MB\n", save, StatusMegabytes("VmRSS"),
                    StatusMegabytes("VmHWM"));
        std::printf("processor: open %.3f s (%.3f s on the calling thread), save %.3f s (%.3f s)\n", open_cpu.process,
                    open_cpu.thread, save_cpu.process, save_cpu.thread);
    } else {
        std::printf("processor: open %.3f s (%.3f s on the calling thread)\n", open_cpu.process, open_cpu.thread);
    }
    return 0;
}
