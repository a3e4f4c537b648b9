#include "addin/utilities/format_groups.h"

#include <algorithm>

#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "addin/shell/window_helpers.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/format_conditions.h"
#include "host/range.h"
#include "host/windows.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

bool OldHost(Context& ctx) { return HostVersion(ctx) < 12; }

host::Ref<host::Range> Intersection(Context& ctx, const host::Ref<host::Range>& a, const host::Ref<host::Range>& b) {
    if (!a || !b) return nullptr;
    return ctx.xlApp->Intersect({a, b});
}

host::Ref<host::Range> Joined(Context& ctx, const host::Ref<host::Range>& a, const host::Ref<host::Range>& b) {
    if (!a) return b;
    if (!b) return a;
    return ctx.xlApp->Union({a, b});
}

std::string FirstCellAddress(const host::Ref<host::Range>& range) {
    host::AddressOptions relative;
    relative.row_absolute = relative.column_absolute = false;
    return range->Cells(1, 1)->Address(relative);
}

// Old hosts: the host walks the groups itself.
void ListGroupsOnOldHost(Context& ctx, std::vector<std::string>& groups) {
    ErrorState err;
    auto rest = TryGet(err, [&] {
        return Obj(Obj(ctx.xlApp->ActiveSheet())->Cells()->SpecialCells(host::xlCellTypeAllFormatConditions));
    });
    if (!rest) return;
    host::Ref<host::Range> left = *rest;
    while (left) {
        auto group =
            TryGet(err, [&] { return Obj(left->Cells(1, 1)->SpecialCells(host::xlCellTypeSameFormatConditions)); });
        if (!group) break;
        auto address = TryGet(err, [&] { return FirstCellAddress(*group); });
        // A group met twice means the walk no longer moves on.
        if (!address || std::find(groups.begin(), groups.end(), *address) != groups.end()) break;
        groups.push_back(*address);
        auto next = TryGet(err, [&] { return SubtractRange(ctx, left, *group); });
        if (!next) break;
        left = *next;
    }
}

void ListGroupsOnNewHost(Context& ctx, std::vector<std::string>& groups) {
    ErrorState err;
    long n = TryGet(err, [&] { return CountSheetFormatConditions(ctx); }).value_or(0);
    host::Ref<host::Range> all;
    for (long i = 1; i <= n; ++i) {
        auto area = TryGet(err, [&] { return FormatConditionArea(ctx, Obj(ctx.xlApp->ActiveSheet())->Cells(), i); });
        if (!area) continue;
        Quietly([&] { all = Joined(ctx, all, *area); });
    }
    while (all) {
        if (!Quietly([&] {
                auto first = all->Cells(1, 1);
                first->Select();
                first->Activate();
            }))
            break;
        if (SelectSameFormatRange(ctx, 0) < 1) break;
        auto group = TryGet(err, [&] { return Obj(ctx.xlApp->Selection()); });
        if (!group) break;
        auto address = TryGet(err, [&] { return FirstCellAddress(*group); });
        if (!address || std::find(groups.begin(), groups.end(), *address) != groups.end()) break;
        groups.push_back(*address);
        auto next = TryGet(err, [&] {
            (*group)->Select();
            auto rest = SubtractRange(ctx, all, *group);
            if (rest) rest->Select();
            return rest;
        });
        if (!next) break;
        all = *next;
    }
}

}  // namespace

long CountSheetFormatConditions(Context& ctx) {
    return Obj(ctx.xlApp->ActiveSheet())->Cells()->FormatConditions()->Count();
}

host::Ref<host::Range> FormatConditionArea(Context& ctx, const host::Ref<host::Range>& range, long i) {
    range->Select();
    return Obj(ctx.xlApp->Selection())->FormatConditions()->Item(i)->AppliesTo();
}

host::Ref<host::Range> SubtractRange(Context& ctx, const host::Ref<host::Range>& a, const host::Ref<host::Range>& b) {
    if (!a) return nullptr;
    if (!b) return a;
    auto sheet = Obj(a->Worksheet());
    auto other = Obj(b->Worksheet());
    if (sheet->Name() != other->Name() || Obj(sheet->Parent())->Name() != Obj(other->Parent())->Name()) return a;
    auto cells = sheet->Cells();
    const long total_rows = cells->RowsCount(), total_columns = cells->ColumnsCount();
    auto block = [&](long top, long left, long bottom, long right) {
        return sheet->Range(sheet->Cells(top, left), sheet->Cells(bottom, right));
    };
    host::Ref<host::Range> rest;
    bool started = false;
    for (const auto& area : b->Areas()) {
        const long r = area->Row(), c = area->Column(), n = area->RowsCount(), m = area->ColumnsCount();
        std::vector<host::Ref<host::Range>> around;
        if (r > 1) around.push_back(block(1, 1, r - 1, total_columns));
        if (r + n <= total_rows) around.push_back(block(r + n, 1, total_rows, total_columns));
        if (c > 1) around.push_back(block(r, 1, r + n - 1, c - 1));
        if (c + m <= total_columns) around.push_back(block(r, c + m, r + n - 1, total_columns));
        if (around.empty()) return nullptr;  // the area is the whole sheet
        auto complement = around.size() == 1 ? around[0] : ctx.xlApp->Union(around);
        auto piece = Intersection(ctx, complement, a);
        if (!piece) return nullptr;
        rest = started ? Intersection(ctx, rest, piece) : piece;
        started = true;
        if (!rest) return nullptr;
    }
    return rest;
}

long SelectSameFormatRange(Context& ctx, std::int16_t show_message) {
    ErrorState err;
    Quietly([&] { Obj(ctx.xlApp->ActiveSheet())->Select(); });
    auto cell = TryGet(err, [&] { return Obj(ctx.xlApp->ActiveCell()); });
    if (!cell) return 0;
    Quietly([&] {
        (*cell)->Select();
        (*cell)->Activate();
    });
    long n = TryGet(err, [&] { return (*cell)->FormatConditions()->Count(); }).value_or(0);
    if (n == 0) {
        if (show_message == 1)
            ShowMessage(ctx, "アクティブセルに、条件付き書式の設定はありません　", host::vbOKOnly,
                        "[ZVK] 条件付き書式の設定状況");
        return 0;
    }
    // Core: the cells that every one of the cell's conditions covers.
    host::Ref<host::Range> core;
    bool started = false;
    for (long i = 1; i <= n; ++i) {
        Quietly([&] { (*cell)->Activate(); });
        auto area = TryGet(err, [&] {
            auto applies = FormatConditionArea(ctx, *cell, i);
            applies->Select();
            return Obj(ctx.xlApp->Selection());
        });
        if (!area) continue;
        if (!started)
            core = *area;
        else if (auto both = TryGet(err, [&] { return Intersection(ctx, core, *area); }))
            core = *both;
        started = true;
    }
    if (!core) return n;
    // Others: the areas of conditions the cell does not carry.
    host::Ref<host::Range> others;
    long k = TryGet(err, [&] { return core->FormatConditions()->Count(); }).value_or(0);
    for (long j = 1; j <= k; ++j) {
        auto area = TryGet(err, [&] { return FormatConditionArea(ctx, core, j); });
        Quietly([&] { (*cell)->Activate(); });
        if (!area) continue;
        Quietly([&] {
            if (!Intersection(ctx, *area, *cell)) others = Joined(ctx, others, *area);
        });
    }
    host::Ref<host::Range> group = core;
    if (others) {
        Quietly([&] {
            auto overlap = Intersection(ctx, core, others);
            if (!overlap) return;
            overlap->Select();
            auto rest = SubtractRange(ctx, core, Obj(ctx.xlApp->Selection()));
            if (rest) group = rest;
        });
    }
    Quietly([&] { group->Select(); });
    return n;
}

std::vector<std::string> ListFormatConditionGroups(Context& ctx) {
    std::vector<std::string> groups;
    std::string caption, sheet;
    Quietly([&] { caption = Obj(ctx.xlApp->ActiveWindow())->Caption(); });
    Quietly([&] { sheet = Obj(ctx.xlApp->ActiveSheet())->Name(); });
    if (OldHost(ctx))
        ListGroupsOnOldHost(ctx, groups);
    else
        ListGroupsOnNewHost(ctx, groups);
    Quietly([&] { ctx.xlApp->Windows()->Item(caption)->Activate(); });
    Quietly([&] { Obj(ctx.xlApp->ActiveWorkbook())->Worksheets()->Item(sheet)->Select(); });
    return groups;
}

}  // namespace addin
