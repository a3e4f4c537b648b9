// BookFormulaEngine::ComputeAhead: a block of formula cells about to be read (SpecialCells over a grid of
// comparisons) settled on two threads before the reading starts.
//
// Each thread has an engine and a workspace of its own. The engines are restricted (Engine::Restrict): they write
// nothing but the results of their own cells and read nothing another thread may write, so the two run side by
// side without locks; whatever one cannot settle so is left, and computed when read as it would be without this.
// The cells are read in the order they would be otherwise, so a result never depends on which thread made it.
#include <thread>
#include <vector>

#include "sim/book/sheet_data.h"
#include "sim/formula/book_engine.h"

namespace sim::formula {

namespace {

// A smaller area is computed faster on one thread than a second one is started.
constexpr long long kCellsWorthASecondThread = 4096;
// A thread stops once it has given up this many cells more than it settled: the area is not of that kind
// (formulas reading one another, names) and the usual computation will do it.
constexpr std::size_t kGiveUpsBeforeStopping = 64;

// Settles the formula cells of the rows `band` holds, under the engine's restriction.
void SettleBand(Engine& engine, const SheetData& sheet, const sim::Area& band) {
    const SheetId id = BookWorkspace::Id(sheet);
    const std::uint64_t generation = engine.workspace().Generation();
    std::size_t settled = 0, given_up = 0;
    bool stopped = false;
    CellGrid::RowHint hint;  // the grid's own is the host thread's
    sheet.cells.ForEach(
        band,
        [&](int32_t row, const sim::Cell& c) {
            if (stopped || !c.formula || c.formula->generation == generation) return;
            try {
                if (engine.SettleRestricted(*c.formula, id, row, c.column))
                    ++settled;
                else
                    stopped = ++given_up > settled + kGiveUpsBeforeStopping;
            } catch (...) {
                // Whatever failed fails again, and is reported, when the cell is read the usual way.
                stopped = true;
            }
        },
        hint);
}

}  // namespace

void BookFormulaEngine::ComputeAhead(SheetData& sheet, const sim::Area& area) {
    if (std::thread::hardware_concurrency() < 2 || area.top >= area.bottom ||
        static_cast<long long>(area.bottom - area.top + 1) * (area.right - area.left + 1) < kCellsWorthASecondThread)
        return;
    // The first row the usual way: what most cells of such an area read besides their own inputs (a prefix
    // cell, a total) is computed once, here, and is then there for both threads to read.
    const SheetId id = BookWorkspace::Id(sheet);
    sheet.cells.ForEach(sim::Area{area.top, area.left, area.top, area.right}, [&](int32_t row, const sim::Cell& c) {
        if (c.formula) engine_.ContentValue(CellContent::Of(*c.formula), id, row, c.column);
    });

    const Engine::Restriction restriction{id, Rect{area.top, area.left, area.bottom, area.right}};
    BookWorkspace here_space(workspace_.services(), BookWorkspace::OwnHints{});
    BookWorkspace there_space(workspace_.services(), BookWorkspace::OwnHints{});
    Engine here(here_space), there(there_space);
    here.Restrict(restriction);
    there.Restrict(restriction);
    const int32_t middle = area.top + 1 + (area.bottom - area.top) / 2;
    const sim::Area upper{area.top + 1, area.left, middle - 1, area.right};
    const sim::Area lower{middle, area.left, area.bottom, area.right};
    std::thread other;
    try {
        other = std::thread([&] { SettleBand(there, sheet, lower); });
    } catch (...) {
        return;  // no second thread to be had: the cells are computed when read
    }
    if (upper.top <= upper.bottom) SettleBand(here, sheet, upper);
    other.join();
}

}  // namespace sim::formula
