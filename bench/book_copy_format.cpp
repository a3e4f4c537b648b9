// Copying, pasting, formatting and sorting whole sheets with many filled cells: each step must cost in
// proportion to the filled cells, never to the 17 billion cells of the sheet. Prints the time of each step.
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
    std::printf("%lld filled cells (%ld x %ld)\n", static_cast<long long>(rows) * columns, rows, columns);
    host::Matrix block(rows, columns);
    for (long r = 1; r <= rows; ++r)
        for (long c = 1; c <= columns; ++c) block.At(r, c) = static_cast<double>((r * 7919 + c) % 100003);
    sheet->Range("A1")->Resize(rows, columns)->SetValues(block);

    double t = Seconds([&] { sheet->Cells()->Interior()->SetColorIndex(6); });
    std::printf("  Cells.Interior.ColorIndex      %8.3f s\n", t);
    t = Seconds([&] { sheet->Cells()->Font()->Bold(); });
    std::printf("  Cells.Font.Bold (read)         %8.3f s\n", t);
    t = Seconds([&] { sheet->Columns(2)->Borders()->SetLineStyle(host::xlContinuous); });
    std::printf("  Columns(2).Borders.LineStyle   %8.3f s\n", t);

    auto target = app->Workbooks()->Add()->Sheets()->Item(1);
    t = Seconds([&] {
        sheet->Cells()->Copy();
        for (long paste : {host::xlPasteValues, host::xlPasteFormats, host::xlPasteComments})
            target->Range("A1")->PasteSpecial(paste);
        app->SetCutCopyMode(0);
    });
    std::printf("  Cells.Copy, 3 x PasteSpecial   %8.3f s (into another book)\n", t);

    t = Seconds([&] {
        host::SortOptions sort;
        sort.key1 = target->Range("A1");
        sort.header = host::xlNo;
        target->Cells()->Sort(sort);
    });
    std::printf("  Cells.Sort by column A         %8.3f s\n", t);
    t = Seconds([&] { target->Rows(1)->Insert(); });
    std::printf("  Rows(1).Insert                 %8.3f s\n", t);
}

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    Run(50000, 10);
    Run(100000, 10);
    Run(200000, 10);
    return 0;
}
