// Whole-sheet operations on a sheet with many filled cells: each must cost in proportion to the filled cells,
// never to the 17 billion cells of the sheet. Prints the time of each step for two fill sizes.
#include <chrono>
#include <cstdio>
#include <functional>

#include "host/host.h"
#include "sim/embedded_host.h"

namespace {

double Seconds(const std::function<void()>& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void Run(long rows, long columns) {
    sim::EmbeddedHost host;
    auto app = host.Application();
    auto sheet = app->Workbooks()->Add()->Sheets()->Item(1);
    long long filled = static_cast<long long>(rows) * columns;
    std::printf("%lld filled cells (%ld x %ld, every 7th a formula)\n", filled, rows, columns);

    double t = Seconds([&] {
        host::Matrix block(rows, columns);
        for (long r = 1; r <= rows; ++r)
            for (long c = 1; c <= columns; ++c)
                block.At(r, c) =
                    (r * columns + c) % 7 == 0 ? host::Value("=A1") : host::Value(static_cast<double>(r + c));
        sheet->Range("A1")->Resize(rows, columns)->SetValues(block);
    });
    std::printf("  fill by block write            %8.3f s\n", t);

    host::Ref<host::Range> constants, formulas;
    t = Seconds([&] { constants = sheet->Cells()->SpecialCells(host::xlCellTypeConstants, 23); });
    std::printf("  SpecialCells constants/Cells   %8.3f s (%zu areas)\n", t, constants->Areas().size());
    t = Seconds([&] { formulas = sheet->Cells()->SpecialCells(host::xlCellTypeFormulas, 23); });
    std::printf("  SpecialCells formulas/Cells    %8.3f s (%zu areas)\n", t, formulas->Areas().size());

    host::Ref<host::Range> joined, common;
    t = Seconds([&] { joined = app->Union({constants, formulas}); });
    std::printf("  Union of both                  %8.3f s (%zu areas)\n", t, joined->Areas().size());
    t = Seconds([&] { common = app->Intersect({sheet->Cells(), formulas}); });
    std::printf("  Intersect Cells with formulas  %8.3f s (%zu areas)\n", t, common->Areas().size());

    t = Seconds([&] { common = app->Intersect({constants, formulas}); });
    std::printf("  Intersect constants, formulas  %8.3f s (%s)\n", t, common ? "cells" : "none");
    t = Seconds([&] { common = app->Intersect({joined, formulas}); });
    std::printf("  Intersect union with formulas  %8.3f s (%zu areas)\n", t, common->Areas().size());

    double counted = 0;
    t = Seconds([&] { counted = app->WorksheetFunction()->CountA({sheet->Cells()}); });
    std::printf("  CountA over Cells (read)       %8.3f s (%.0f)\n", t, counted);
    t = Seconds([&] { sheet->UsedRange()->Address(); });
    std::printf("  UsedRange                      %8.3f s\n", t);
    t = Seconds([&] { sheet->Cells()->ClearContents(); });
    std::printf("  ClearContents over Cells       %8.3f s\n", t);
    std::printf("  CountA after clearing          %.0f\n", app->WorksheetFunction()->CountA({sheet->Cells()}));
}

}  // namespace

int main() {
    Run(100, 1000);
    Run(1000, 1000);
    return 0;
}
