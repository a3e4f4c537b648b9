#include "addin/books/fixed_marking.h"

#include "addin/live/host_steps.h"
#include "addin/shell/guard.h"
#include "addin/shell/sheet_helpers.h"
#include "host/application.h"
#include "host/cell_format.h"
#include "host/constants.h"
#include "host/format_conditions.h"
#include "host/worksheet.h"

namespace addin {

namespace {

bool IsOneOf(std::int16_t value, std::initializer_list<std::int16_t> set) {
    for (auto v : set)
        if (v == value) return true;
    return false;
}

// The books that carry the two sides: the user's books, except the test copies of mode 8 (and the opened
// partner of the one-way sheet marking).
std::string Book1Side(const Context& ctx, std::int16_t mode) {
    return ctx.state.slots.Get(mode == 8 ? slot::kOpenedStartName : slot::kStartFileName);
}

std::string Book2Side(const Context& ctx, std::int16_t mode) {
    return ctx.state.slots.Get(mode == 8 || mode == 20 ? slot::kOpenedPartnerName : slot::kPartnerFileName);
}

// Removes earlier marks from the active sheet: the add-in's comment marks, every conditional format and, for
// the test copies, every fill.
void Wipe(Context& ctx, std::int16_t mode) {
    ClearMarkComments(ctx, 0);
    host::Ref<host::Range> all;
    Quietly([&] {
        all = Obj(Obj(ctx.xlApp->ActiveSheet())->Cells());
        all->Select();
    });
    if (!all) return;
    Quietly([&] { Obj(all->FormatConditions())->Delete(); });
    if (mode == 8) Quietly([&] { Obj(all->Interior())->SetColorIndex(host::xlNone); });
}

void ShowSide(Context& ctx, const std::string& book, const std::string& sheet) {
    ActivateWorkbook(ctx, book);
    SelectSheet(ctx, sheet);
}

// Selects the listed areas on the active sheet, and fills them with the mark when asked.
void SelectAreas(Context& ctx, const std::vector<std::string>& areas, bool fill) {
    if (areas.empty()) return;
    Quietly([&] {
        auto sheet = Obj(ctx.xlApp->ActiveSheet());
        std::vector<host::Ref<host::Range>> parts;
        parts.reserve(areas.size());
        for (const auto& address : areas) parts.push_back(Obj(sheet->Range(address)));
        Obj(UnionOf(ctx, parts))->Select();
    });
    if (fill) Quietly([&] { Obj(Obj(ctx.xlApp->Selection())->Interior())->SetColorIndex(kFixedSheetMarkColor); });
}

}  // namespace

void MarkPairDifferences(Context& ctx, std::int16_t mode, const std::string& sheet1, const std::string& sheet2,
                         const std::vector<std::string>& areas) {
    const bool two_way = ctx.state.slots.Get(slot::kDirection) == "0";
    if (mode == 6) {
        ShowSide(ctx, Book1Side(ctx, mode), sheet1);
        Wipe(ctx, mode);
        if (two_way) {
            ShowSide(ctx, Book2Side(ctx, mode), sheet2);
            Wipe(ctx, mode);
        }
        return;
    }
    if (!IsOneOf(mode, {7, 8, 9, 10, 20, 30})) return;
    ctx.DiffAreaList = areas;
    ShowSide(ctx, Book1Side(ctx, mode), sheet1);
    if (mode == 8) Wipe(ctx, mode);
    SelectAreas(ctx, areas, IsOneOf(mode, {7, 8, 20, 30}));
    if (!two_way) return;
    ShowSide(ctx, Book2Side(ctx, mode), sheet2);
    if (mode == 8) Wipe(ctx, mode);
    SelectAreas(ctx, areas, IsOneOf(mode, {7, 8, 30}));
}

void MarkPairWithoutDifferences(Context& ctx, std::int16_t mode, const std::string& sheet1, const std::string& sheet2) {
    auto show = [&](const std::string& book, const std::string& sheet) {
        ShowSide(ctx, book, sheet);
        Quietly([&] { Obj(ctx.xlApp->ActiveCell())->Select(); });
        if (mode == 6 || mode == 8) Wipe(ctx, mode);
    };
    show(Book1Side(ctx, mode), sheet1);
    if (ctx.state.slots.Get(slot::kDirection) == "0") show(Book2Side(ctx, mode), sheet2);
}

void SelectDifferenceAreas(Context& ctx) { SelectAreas(ctx, ctx.DiffAreaList, false); }

}  // namespace addin
