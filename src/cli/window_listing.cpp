#include "cli/window_listing.h"

#include <cmath>
#include <functional>
#include <sstream>

#include "host/constants.h"
#include "host/reference_text.h"

namespace cli {

namespace {

std::string Number(double v) {
    std::ostringstream out;
    out << (std::abs(v - std::round(v)) < 1e-9 ? std::round(v) : v);
    return out.str();
}

std::string StateName(long state) {
    if (state == host::xlMinimized) return "minimized";
    if (state == host::xlMaximized) return "maximized";
    return "normal";
}

// The largest index in [1, last] whose position is at most target (positions rise with the index).
long LastAtOrBefore(long last, double target, const std::function<double(long)>& position) {
    long low = 1, high = last;
    while (low < high) {
        long mid = low + (high - low + 1) / 2;
        if (position(mid) <= target + 0.01)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

std::string Relative(const host::Ref<host::Range>& range) {
    host::AddressOptions a1;
    a1.row_absolute = false;
    a1.column_absolute = false;
    return range->Address(a1);
}

std::string Describe(const host::Ref<host::Window>& w) {
    std::ostringstream line;
    line << w->Caption() << " " << StateName(w->WindowState()) << " at " << Number(w->Left()) << "," << Number(w->Top())
         << " size " << Number(w->Width()) << "x" << Number(w->Height());
    auto zoom = w->Zoom();
    line << " zoom " << (zoom.IsNumber() ? Number(zoom.Number()) : zoom.ToDisplayText());
    auto sheet = w->ActiveSheet();
    if (sheet) line << " sheet " << sheet->Name();
    if (auto cell = w->ActiveCell()) line << " cell " << Relative(cell);
    if (auto view = w->VisibleRange()) line << " view " << Relative(view);
    if (w->Split())
        line << (w->FreezePanes() ? " frozen " : " split ") << w->SplitRow() << "/" << w->SplitColumn() << " pane "
             << host::reference::ColumnLetters(w->ScrollColumn()) << w->ScrollRow();
    else
        line << " split none";
    if (sheet) {
        auto shapes = sheet->Shapes();
        for (long i = 1; i <= shapes->Count(); ++i) {
            auto shape = shapes->Item(i);
            if (shape->Name() != "quorlex_shape") continue;
            line << " mark " << CellUnder(sheet, shape->Left(), shape->Top());
        }
    }
    return line.str();
}

}  // namespace

std::string CellUnder(const host::Ref<host::Worksheet>& sheet, double left, double top) {
    try {
        auto all = sheet->Cells();
        const long rows = all->RowsCount(), columns = all->ColumnsCount();
        const long row = LastAtOrBefore(rows, top, [&](long r) { return sheet->Cells(r, 1)->Top(); });
        const long column = LastAtOrBefore(columns, left, [&](long c) { return sheet->Cells(1, c)->Left(); });
        return host::reference::ColumnLetters(column) + std::to_string(row);
    } catch (const host::Error&) {
        return {};
    }
}

std::vector<std::string> DescribeWindows(const host::Ref<host::Application>& app) {
    std::vector<std::string> lines;
    auto windows = app->Windows();
    for (long i = 1; i <= windows->Count(); ++i) {
        try {
            lines.push_back(Describe(windows->Item(i)));
        } catch (const host::Error& e) {
            lines.push_back("window " + std::to_string(i) + ": " + e.Description());
        }
    }
    return lines;
}

}  // namespace cli
