// The working copy and the grid sheet of the book report: `Sheets.Copy` of a book of ROWS x 10 cells (numbers and
// short texts), one formula written over a ROWS x 10 area of a new sheet with `Range.SetFormulaLocal`, and closing
// both books. Prints the time of each step. Each step runs in a function of its own, so that callgrind can count
// it alone:
//   valgrind --tool=callgrind --toggle-collect='*CopyStep*' build/bench/book_copy_fill 20000
// (likewise '*FillStep*', '*CloseStep*'); usage: book_copy_fill [ROWS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "host/host.h"
#include "sim/embedded_host.h"

namespace {

double Seconds(const std::function<void()>& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The cells of the report benchmark's books: every third column a short text, the others numbers.
host::Matrix Block(long rows, long columns) {
    host::Matrix block(rows, columns);
    for (long r = 1; r <= rows; ++r)
        for (long c = 1; c <= columns; ++c)
            block.At(r, c) =
                c % 3 == 0 ? host::Value("item-" + std::to_string(r)) : host::Value(static_cast<double>(r * 16 + c));
    return block;
}

[[gnu::noinline]] void CopyStep(host::Ref<host::Workbook> book) { book->Sheets()->Copy(); }

[[gnu::noinline]] void FillStep(host::Ref<host::Range> area, const std::string& formula) {
    area->SetFormulaLocal(formula);
}

// Takes the last handle of the book, so that its cells go with it.
[[gnu::noinline]] void CloseStep(host::Ref<host::Workbook>&& handle) {
    auto book = std::move(handle);
    book->Close(false);
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const long rows = argc > 1 ? std::atol(argv[1]) : 200000;
    const long columns = 10;
    sim::EmbeddedHost host;
    auto app = host.Application();
    auto book = app->Workbooks()->Add();
    book->Sheets()->Item(1)->Range("A1")->Resize(rows, columns)->SetValues(Block(rows, columns));
    std::printf("%ld filled cells (%ld x %ld)\n", rows * columns, rows, columns);

    double t = Seconds([&] { CopyStep(book); });
    auto copy = app->ActiveWorkbook();
    std::printf("  Sheets.Copy                    %8.3f s\n", t);

    auto grid = copy->Worksheets()->Add();
    auto area = grid->Range("A1")->Resize(rows, columns);
    // The report's grid formula: a difference mark read through INDIRECT of two prefixes.
    const std::string h = "INDIRECT(Sheet1!$H$3& CELL(\"ADDRESS\",A1))";
    const std::string i = "INDIRECT(Sheet1!$I$3& CELL(\"ADDRESS\",A1))";
    const std::string formula = "=IF(OR(ISERROR(" + h + ")=TRUE,ISERROR(" + i + ")=TRUE),1,IF(OR(" + h + "<>" + i +
                                ",COUNTA(" + h + ")<>COUNTA(" + i + ")),1,\"\"))";
    t = Seconds([&] { FillStep(area, formula); });
    std::printf("  SetFormulaLocal over the area  %8.3f s\n", t);
    std::printf("  (check: %s)\n", grid->Range("J" + std::to_string(rows))->Formula().c_str());

    area = nullptr;
    grid = nullptr;
    t = Seconds([&] {
        CloseStep(std::move(copy));
        CloseStep(std::move(book));
    });
    std::printf("  closing both books             %8.3f s\n", t);
    return 0;
}
