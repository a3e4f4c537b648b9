#include "addin/compareforms/aligned_rows.h"

#include <algorithm>

#include "addin/compareforms/three_row_sheet.h"
#include "addin/live/host_steps.h"
#include "addin/shell/guard.h"
#include "host/constants.h"
#include "host/reference_text.h"
#include "host/text.h"
#include "host/worksheet.h"

namespace addin {

namespace {

// The runs of pairs (first position, count) where one side has no line, top down.
std::vector<std::pair<long, long>> Gaps(const LinePairing& pairing, bool start_side) {
    std::vector<std::pair<long, long>> gaps;
    for (long k = 0; k < static_cast<long>(pairing.size()); ++k) {
        const long line = start_side ? pairing[k].start : pairing[k].partner;
        if (line != 0) continue;
        if (!gaps.empty() && gaps.back().first + gaps.back().second == k + 1)
            ++gaps.back().second;
        else
            gaps.push_back({k + 1, 1});
    }
    return gaps;
}

std::string Rows(long first, long count) {
    return host::text::IntegerText(first) + ":" + host::text::IntegerText(first + count - 1);
}

std::string Columns(long first, long count) {
    return host::reference::ColumnLetters(first) + ":" + host::reference::ColumnLetters(first + count - 1);
}

// Top down: rows above a gap already stand where they belong, so each gap is inserted where it is to stand.
void Spread(const host::Ref<host::Worksheet>& sheet, const LinePairing& rows, const LinePairing& columns,
            bool start_side) {
    if (!sheet) return;
    // Named copies: a lambda may not capture a structured binding with every compiler the project builds with.
    for (const auto& gap : Gaps(rows, start_side)) {
        const std::string lines = Rows(gap.first, gap.second);
        Quietly([&] { Obj(sheet->Range(lines))->Insert(host::xlShiftDown); });
    }
    for (const auto& gap : Gaps(columns, start_side)) {
        const std::string lines = Columns(gap.first, gap.second);
        Quietly([&] { Obj(sheet->Range(lines))->Insert(host::xlShiftToRight); });
    }
}

}  // namespace

void SpreadToPairing(Context& ctx, const host::Ref<host::Worksheet>& start, const host::Ref<host::Worksheet>& partner,
                     const LinePairing& rows, const LinePairing& columns) {
    Spread(start, rows, columns, true);
    Spread(partner, rows, columns, false);
}

void MarkVacatedLines(Context& ctx, const host::Ref<host::Worksheet>& form, const LinePairing& rows,
                      const LinePairing& columns) {
    if (!form) return;
    const long width = std::max(1L, static_cast<long>(columns.size()));
    for (int side = 0; side < 2; ++side) {
        const bool start_side = side == 0;
        for (const auto& gap : Gaps(rows, start_side))
            for (long k = gap.first; k < gap.first + gap.second; ++k) {
                const long row = 3 * k - 2 + side;
                Quietly([&] { MarkVacated(Block(form, row, 1, row, width)); });
            }
        const auto column_gaps = Gaps(columns, start_side);
        if (column_gaps.empty()) continue;
        for (long k = 1; k <= static_cast<long>(rows.size()); ++k) {
            const long row = 3 * k - 2 + side;
            for (const auto& gap : column_gaps) {
                const long first = gap.first, last = gap.first + gap.second - 1;
                Quietly([&] { MarkVacated(Block(form, row, first, row, last)); });
            }
        }
    }
}

}  // namespace addin
