// Brings the three windows of a three-table sheet to the same place in their blocks.
#include <optional>

#include "addin/compareforms/three_table_sheet.h"
#include "addin/shell/guard.h"
#include "addin/shell/window_helpers.h"
#include "addin/shell/window_view.h"
#include "host/application.h"
#include "host/range.h"
#include "host/windows.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

struct BlockRows {
    long first = 0;
    long count = 0;
};

struct Blocks {
    bool resolved = false;
    BlockRows a, b, c;
};

Blocks ReadBlocks(Context& ctx) {
    Blocks blocks;
    blocks.resolved = Quietly([&] {
        auto sheet = Obj(ctx.xlApp->ActiveSheet());
        auto read = [&](const char* name) {
            auto range = Obj(sheet->Range(name));
            return BlockRows{range->Row(), range->RowsCount()};
        };
        blocks.a = read(kBlockA);
        blocks.b = read(kBlockB);
        blocks.c = read(kBlockC);
    });
    return blocks;
}

// The active cell's row inside its block.
long RowInBlock(long row, const Blocks& blocks) {
    if (!blocks.resolved) return row;
    if (row < blocks.b.first) return row;
    if (row >= blocks.c.first) return row - blocks.a.count - blocks.b.count;
    return row - blocks.a.count;
}

// A scroll row made relative to its block, each test on what the tests before it left.
long ScrollRowInBlock(long value, const Blocks& blocks) {
    if (!(blocks.a.first < blocks.b.first && blocks.b.first < blocks.c.first)) return 1;
    auto inside = [](long v, const BlockRows& block) { return v >= block.first && v < block.first + block.count; };
    if (value < blocks.a.first) value = 1;
    if (inside(value, blocks.a)) value = value - blocks.a.first + 1;
    if (inside(value, blocks.b)) value = value - blocks.b.first + 1;
    if (inside(value, blocks.c)) value = value - blocks.c.first + 1;
    if (value >= blocks.c.first + blocks.c.count) value = 1;
    return value;
}

void ActivateWindow(Context& ctx, const std::string& caption) {
    Quietly([&] { Obj(ctx.xlApp->Windows()->Item(caption))->Activate(); });
}

}  // namespace

void AlignThreeTableWindows(Context& ctx, const host::Value& zoom) {
    auto& app = ctx.xlApp;
    Quietly([&] { app->SetScreenUpdating(false); });
    long row = 1, column = 1;
    Quietly([&] {
        auto cell = Obj(app->ActiveCell());
        row = cell->Row();
        column = cell->Column();
    });
    const Blocks blocks = ReadBlocks(ctx);
    const long q = RowInBlock(row, blocks);
    if (HostVersion(ctx) >= 11) Quietly([&] { BreakWindowsSideBySide(ctx); });

    host::Ref<host::Window> active;
    Quietly([&] { active = Obj(app->ActiveWindow()); });
    PaneView view = CapturePanes(active);
    if (view.kind != 0) view.pane_row = ScrollRowInBlock(view.pane_row, blocks);
    view.top_row = ScrollRowInBlock(view.top_row, blocks);

    std::string book;
    Quietly([&] { book = Obj(app->ActiveWorkbook())->Name(); });
    const struct {
        const char* suffix;
        long cell_offset;
        long block_first;
    } windows[] = {
        {":1", 0, blocks.a.first},
        {":2", blocks.a.count, blocks.b.first},
        {":3", blocks.a.count + blocks.b.count, blocks.c.first},
    };
    for (const auto& w : windows) {
        ActivateWindow(ctx, book + w.suffix);
        Quietly([&] { Obj(Obj(app->ActiveSheet())->Cells(w.cell_offset + q, column))->Select(); });
        host::Ref<host::Window> window;
        Quietly([&] { window = Obj(app->ActiveWindow()); });
        ApplyPanes(window, view, w.block_first - 1);
        if (window) Quietly([&] { window->SetZoom(zoom); });
    }
    for (const char* suffix : {":3", ":2", ":1"}) ActivateWindow(ctx, book + suffix);
    Quietly([&] { ArrangeWindows(ctx, 1); });
}

}  // namespace addin
