// Moving one side of a three-row sheet down by whole triples or right by whole columns. Nothing is deleted:
// the side's cells move on, the places they leave are emptied and coloured light green.
#include <algorithm>

#include "addin/compareforms/alignment.h"
#include "addin/compareforms/three_row_sheet.h"
#include "addin/shell/guard.h"
#include "addin/shell/sheet_helpers.h"
#include "host/application.h"
#include "host/cell_format.h"
#include "host/constants.h"
#include "host/reference_text.h"
#include "host/worksheet.h"

namespace addin {

namespace {

constexpr long kAllValueKinds = host::xlNumbers + host::xlTextValues + host::xlLogical + host::xlErrors;

void EndCutCopy(Context& ctx) {
    Quietly([&] { ctx.xlApp->SetCutCopyMode(0); });
}

// Copies a block and pastes it at a cell with a paste kind; the clipboard is emptied afterwards.
void CopyTo(Context& ctx, const host::Ref<host::Worksheet>& sheet, long top, long left, long bottom, long right,
            long to_row, long to_column, long paste) {
    if (Quietly([&] { Block(sheet, top, left, bottom, right)->Copy(); }))
        Quietly([&] { Obj(sheet->Cells(to_row, to_column))->PasteSpecial(paste); });
    EndCutCopy(ctx);
}

void ClearContents(const host::Ref<host::Worksheet>& sheet, long top, long left, long bottom, long right) {
    Quietly([&] { Block(sheet, top, left, bottom, right)->ClearContents(); });
}

// Clears the constants of a block, leaving its formulas (the difference rows) in place.
void ClearConstants(const host::Ref<host::Worksheet>& sheet, long top, long left, long bottom, long right) {
    Quietly([&] {
        Obj(Block(sheet, top, left, bottom, right)->SpecialCells(host::xlCellTypeConstants, kAllValueKinds))
            ->ClearContents();
    });
}

void RemoveInsideLines(const host::Ref<host::Worksheet>& sheet, long top, long left, long bottom, long right,
                       long which) {
    Quietly([&] {
        Obj(Obj(Block(sheet, top, left, bottom, right)->Borders())->Item(which))->SetLineStyle(host::xlLineStyleNone);
    });
}

void ShowShiftProgress(Context& ctx, long percent) { ShowProgress(ctx, std::clamp(percent, 0L, 100L), 5); }

// Partner rows from the key triple down by S: empty triples are added at the end, then every partner row from
// the last up to the key triple's moves S rows down.
void MovePartnerRowsDown(Context& ctx, AlignedSheet& s, long key_row, long triples) {
    const long n = s.rows, moved = 3 * triples;
    for (long j = 1; j <= triples; ++j)
        CopyTo(ctx, s.sheet, 1, 1, 3, s.columns, n + 3 * j - 2, 1, host::xlPasteAllExceptBorders);
    ClearConstants(s.sheet, n + 1, 1, n + moved, s.columns);
    for (long u = n + moved - 1; u >= key_row + 1; u -= 3) {
        CopyTo(ctx, s.sheet, u, 1, u, s.columns, u + moved, 1, host::xlPasteAllExceptBorders);
        ClearContents(s.sheet, u, 1, u, s.columns);
        ShowShiftProgress(ctx, 30 + (n - u) * 50 / (n - key_row));
    }
}

// Start rows from the key triple down by S: S rows are inserted at the key triple and take its form, then every
// partner row from the key triple down moves back up S rows, so that only the start side has moved.
void MoveStartRowsDown(Context& ctx, AlignedSheet& s, long key_row, long triples) {
    const long n = s.rows, moved = 3 * triples;
    Quietly([&] { WholeRows(s.sheet, key_row, key_row + moved - 1)->Insert(host::xlShiftDown); });
    for (long m = triples; m >= 1; --m)
        CopyTo(ctx, s.sheet, key_row + moved, 1, key_row + moved + 2, s.columns, key_row + 3 * m - 3, 1,
               host::xlPasteAll);
    ClearConstants(s.sheet, key_row, 1, key_row + moved - 1, s.columns);
    RemoveInsideLines(s.sheet, key_row, 1, key_row + moved - 1, s.columns, host::xlInsideHorizontal);
    // Up to the partner row of the last triple (N + S - 1), which must come back to its place as well.
    for (long u = key_row + moved + 1; u <= n + moved - 1; u += 3) {
        CopyTo(ctx, s.sheet, u, 1, u, s.columns, u - moved, 1, host::xlPasteAllExceptBorders);
        ClearContents(s.sheet, u, 1, u, s.columns);
        ShowShiftProgress(ctx, 30 + (n - u) * 50 / (n - key_row));
    }
}

}  // namespace

void ShiftRows(Context& ctx, AlignedSheet& s, const AlignmentShift& shift) {
    const long n = s.rows, triples = shift.triples, moved = 3 * triples;
    if (shift.row_side == 1)
        MovePartnerRowsDown(ctx, s, shift.key_row, triples);
    else
        MoveStartRowsDown(ctx, s, shift.key_row, triples);

    for (long j = 0; j < triples; ++j) {
        const long row = shift.key_row + shift.row_side + 3 * j;
        ClearContents(s.sheet, row, 1, row, s.columns);
        Quietly([&] { MarkVacated(Block(s.sheet, row, 1, row, s.columns)); });
    }

    // Triples added at the end that hold nothing go again; the sheet ends at the last one holding a value.
    long rows = n;
    host::Ref<host::WorksheetFunction> functions;
    Quietly([&] { functions = Obj(ctx.xlApp->WorksheetFunction()); });
    for (long m = triples; m >= 1; --m) {
        double count = 1;  // unreadable: kept, never cleared
        Quietly([&] { count = Obj(functions)->CountA({Block(s.sheet, n + 3 * m - 2, 1, n + 3 * m - 1, s.columns)}); });
        if (count > 0) {
            rows = n + 3 * m;
            break;
        }
        Quietly([&] { Block(s.sheet, n + 3 * m - 2, 1, n + 3 * m, s.columns)->Clear(); });
    }
    // Below the sheet: what the partner rows' move pasted past the added triples.
    Quietly([&] { Block(s.sheet, rows + 1, 1, n + 2 * moved, s.columns)->Clear(); });
    s.rows = rows;
}

void ShiftColumns(Context& ctx, AlignedSheet& s, const AlignmentShift& shift) {
    const long n = s.rows, c = s.columns, c0 = shift.key_column, moved = shift.columns;
    auto progress = [&](long off) { ShowShiftProgress(ctx, 80 + off * 15 / n); };
    if (shift.column_side == 1) {
        // Partner cells right by n: columns of difference formulas are added, then every partner row moves on.
        for (long j = 1; j <= moved; ++j) CopyTo(ctx, s.sheet, 1, 1, n, 1, 1, c + j, host::xlPasteAllExceptBorders);
        ClearConstants(s.sheet, 1, c + 1, n, c + moved);
        for (long off = 1; off <= n; off += 3) {
            CopyTo(ctx, s.sheet, off + 1, c0, off + 1, c, off + 1, c0 + moved, host::xlPasteAllExceptBorders);
            ClearContents(s.sheet, off + 1, c0, off + 1, c0 + moved - 1);
            progress(off);
        }
    } else {
        // Start cells right by n: whole columns are inserted and take the key column's form, then every partner
        // row moves back left.
        const std::string columns =
            host::reference::ColumnLetters(c0) + ":" + host::reference::ColumnLetters(c0 + moved - 1);
        Quietly([&] {
            auto inserted = Obj(Obj(s.sheet)->Range(columns));
            inserted->Select();
            inserted->Insert(host::xlRight);
        });
        for (long m = moved; m >= 1; --m)
            CopyTo(ctx, s.sheet, 1, c0 + moved, n, c0 + moved, 1, c0 + m - 1, host::xlPasteAll);
        ClearConstants(s.sheet, 1, c0, n, c0 + moved - 1);
        RemoveInsideLines(s.sheet, 1, c0, n, c0 + moved - 1, host::xlInsideVertical);
        for (long off = 1; off <= n; off += 3) {
            CopyTo(ctx, s.sheet, off + 1, c0 + moved, off + 1, c + moved, off + 1, c0, host::xlPasteAllExceptBorders);
            ClearContents(s.sheet, off + 1, c + 1, off + 1, c + moved);
            progress(off);
        }
    }

    // The side's cells in the columns it left: above each difference cell by 2 (start) or 1 (partner).
    for (long j = 0; j < moved; ++j)
        Quietly([&] {
            auto formulas = Obj(Block(s.sheet, 1, c0 + j, n, c0 + j)->SpecialCells(host::xlCellTypeFormulas));
            auto vacated = Obj(formulas->Offset(-(2 - shift.column_side), 0));
            vacated->ClearContents();
            MarkVacated(vacated);
        });

    // Columns added at the end that hold no value go again; the sheet ends at the last one holding one.
    long columns = c;
    for (long m = moved; m >= 1; --m) {
        if (Quietly([&] { Block(s.sheet, 1, c + m, n, c + m)->SpecialCells(host::xlCellTypeConstants); })) {
            columns = c + m;
            break;
        }
        Quietly([&] { Block(s.sheet, 1, c + m, n, c + m)->Clear(); });
    }
    s.columns = columns;
}

}  // namespace addin
