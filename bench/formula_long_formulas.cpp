// Formulas of the host's maximum length (8,192 characters after the "="): each is parsed, computed and printed
// back in both reference styles many times over, and one of 20,000 terms is refused. Reports CPU seconds per
// formula and the peak memory of the process, which should grow in proportion to the length, not its square.
#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "sim/formula/parser.h"
#include "sim/formula/printer.h"

namespace {

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::string Repeat(const std::string& piece, size_t times) {
    std::string s;
    for (size_t i = 0; i < times; ++i) s += piece;
    return s;
}

}  // namespace

int main() {
    using namespace sim::formula;
    const std::vector<std::pair<const char*, std::string>> formulas = {
        {"1%%...%", "=1" + Repeat("%", 8191)},
        {"+1+1...", "=" + Repeat("+1", 4096)},
        {"SUM(A1)+SUM(A1)...", "=" + Repeat("SUM(A1)+", 1023) + "SUM(A1)"},
        {"ABS(ABS(...)) x 64", "=" + Repeat("ABS(", 64) + "1" + Repeat(")", 64)},
        {"(1+(1+(...)))", "=" + Repeat("(1+", 255) + "1" + Repeat(")", 255)},
    };
    const int rounds = 200;
    GridSize grid;
    for (const auto& [label, text] : formulas) {
        double t0 = CpuSeconds();
        size_t printed = 0;
        for (int i = 0; i < rounds; ++i) {
            FormulaPtr f = ParseFormula(text, ParseOptions{RefStyle::A1, 1, 1, grid});
            printed += PrintFormula(*f, PrintOptions{RefStyle::A1, 1, 1, grid}).size();
            printed += PrintFormula(*f, PrintOptions{RefStyle::R1C1, 1, 1, grid}).size();
        }
        std::printf("%-22s %6zu chars: %.3f ms per parse and two prints (%zu printed)\n", label, text.size(),
                    (CpuSeconds() - t0) * 1000 / rounds, printed / rounds);
    }
    double t0 = CpuSeconds();
    try {
        ParseFormula("=" + Repeat("1+", 19999) + "1", ParseOptions{RefStyle::A1, 1, 1, grid});
        std::printf("20,000 terms: parsed (should have been refused)\n");
    } catch (const SyntaxError& e) {
        std::printf("20,000 terms: refused in %.3f ms: %s\n", (CpuSeconds() - t0) * 1000, e.what());
    }
    std::printf("peak memory %.0f MB\n", PeakMegabytes());
    return 0;
}
