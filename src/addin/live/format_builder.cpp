#include "addin/live/format_builder.h"

#include "addin/live/host_steps.h"
#include "addin/live/marker_cell.h"
#include "addin/live/sheet_range_name.h"
#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "addin/shell/sheet_helpers.h"
#include "host/application.h"
#include "host/cell_format.h"
#include "host/constants.h"
#include "host/drawing.h"
#include "host/format_conditions.h"
#include "host/reference_text.h"
#include "host/worksheet.h"

namespace addin {

namespace {

bool IsSheetPairMode(const std::string& code) { return code == "1" || code == "2" || code == "3"; }

// Inside one workbook no marker cell is needed: the sheet modes remove those of earlier cross-book runs.
void RemoveMarkersForSheetModes(Context& ctx) {
    if (IsSheetPairMode(ctx.state.slots.Get(slot::kModeCode))) ClearMarkComments(ctx, 0);
}

}  // namespace

void AddComparisonConditions(Context& ctx, host::Ref<host::Range> range, const ComparisonFormulas& formulas,
                             long color_index) {
    SelectRange(range);
    host::Ref<host::FormatConditions> conditions;
    if (!Quietly([&] { conditions = Obj(Obj(range)->FormatConditions()); })) return;
    Quietly([&] { conditions->Delete(); });
    Quietly([&] {
        auto c = Obj(conditions->Add(host::xlCellValue, host::xlNotEqual, formulas.not_equal));
        Obj(c->Interior())->SetColorIndex(color_index);
    });
    Quietly([&] {
        auto c = Obj(conditions->Add(host::xlExpression, std::nullopt, formulas.differs));
        Obj(c->Interior())->SetColorIndex(color_index);
    });
    Quietly([&] {
        auto c = Obj(conditions->Add(host::xlCellValue, host::xlEqual, formulas.equal));
        Obj(c->Interior())->SetPattern(host::xlNone);
    });
}

void BuildSameBookFormats(Context& ctx, const std::string& direction, const std::string& book_name,
                          const std::string& start_sheet, const std::string& partner_sheet,
                          host::Ref<host::Range> start_range, host::Ref<host::Range> partner_range) {
    const std::string self_start = FirstCellAddress(start_range);
    const std::string self_partner = FirstCellAddress(partner_range);
    const std::string cells_start = CellPositionPart(self_partner, false);
    const std::string cells_partner = CellPositionPart(self_start, true);

    A1ReferenceStyle a1(ctx);
    ActivateWorkbook(ctx, book_name);
    SelectSheet(ctx, start_sheet);
    const std::string name_start = EnsureSheetRangeName(ctx, book_name, start_sheet);
    SelectSheet(ctx, partner_sheet);
    const std::string name_partner = EnsureSheetRangeName(ctx, book_name, partner_sheet);

    const bool both_sides = direction == kTwoWay || direction == kCopySheetInsert;
    auto mark_start = [&] {
        SelectSheet(ctx, start_sheet);
        RemoveMarkersForSheetModes(ctx);
        AddComparisonConditions(ctx, start_range, MakeComparisonFormulas(self_start, name_partner, cells_start),
                                kSameBookStartColor);
    };
    auto mark_partner = [&] {
        SelectSheet(ctx, partner_sheet);
        RemoveMarkersForSheetModes(ctx);
        AddComparisonConditions(ctx, partner_range, MakeComparisonFormulas(self_partner, name_start, cells_partner),
                                direction == kTwoWay ? kSameBookPartnerColor : kCopySheetColor);
    };
    ActivateWorkbook(ctx, book_name);
    // Marking a range deletes the conditions already on its cells. Two ranges of one sheet may overlap, and the
    // range prompt promises that the start range's conditions hold there: it is marked last.
    if (both_sides && start_sheet == partner_sheet) {
        mark_partner();
        mark_start();
    } else {
        mark_start();
        if (both_sides) mark_partner();
    }
    ActivateWorkbook(ctx, book_name);
    a1.Restore();
}

namespace {

struct CrossSide {
    std::string book;
    std::string sheet;
    host::Ref<host::Range> range;
    std::string self_first_cell;
};

// The marker of the other side: its expected comment and the two reference texts accepted as its value.
struct MarkerTarget {
    std::string comment;
    std::string quoted_reference;  // '[Book2.xlsx]Sheet1'!zvk⇔, '[Book2.xlsx]O''Brien'!zvk⇔
    std::string plain_reference;   // [Book2.xlsx]Sheet1!zvk⇔ (the host's own form: quotes only where needed)
};

MarkerTarget TargetFor(const std::string& other_folder, const std::string& other_book, const std::string& other_sheet,
                       const std::string& other_name) {
    MarkerTarget t;
    t.comment = kMarkCommentPrefix + other_folder;
    t.quoted_reference = ExternalPrefix(other_book, other_sheet) + other_name;
    t.plain_reference = host::reference::SheetPrefix(other_sheet, other_book) + other_name;
    return t;
}

std::string FindExistingMarker(Context& ctx, const MarkerTarget& target) {
    for (auto& cell : CommentedCells(ctx)) {
        if (CommentText(cell) != target.comment) continue;
        host::Value value;
        Quietly([&] { value = cell->Value(); });
        if (value.IsText() && (value.Text() == target.quoted_reference || value.Text() == target.plain_reference))
            return AbsoluteAddress(cell);
    }
    return {};
}

// Where a new marker goes: right of the used range, one column apart from the data.
std::string PlaceNewMarker(Context& ctx) {
    host::Ref<host::Worksheet> sheet;
    host::Ref<host::Range> used;
    host::Ref<host::WorksheetFunction> fn;
    if (!Quietly([&] {
            sheet = Obj(ctx.xlApp->ActiveSheet());
            used = Obj(sheet->UsedRange());
            fn = Obj(ctx.xlApp->WorksheetFunction());
        }))
        return FindMarkerCell(ctx, 1);
    double filled = 0;
    Quietly([&] { filled = fn->CountA({used}); });
    if (filled == 0) return FindMarkerCell(ctx, 1);
    long last_column = 1;
    Quietly([&] { last_column = used->Column() + used->ColumnsCount() - 1; });
    double in_last_column = 0;
    Quietly([&] { in_last_column = fn->CountA({Obj(sheet->Columns(last_column))}); });
    if (in_last_column > 0) last_column += 2;
    return FindMarkerCell(ctx, last_column);
}

void WriteMarker(Context& ctx, const std::string& address, const MarkerTarget& target) {
    host::Ref<host::Range> cell;
    if (!Quietly([&] { cell = Obj(Obj(ctx.xlApp->ActiveSheet())->Range(address)); })) return;
    Quietly([&] {
        auto comment = cell->Comment();
        if (comment)
            comment->SetText(target.comment);
        else
            cell->AddComment(target.comment);
    });
    // The leading apostrophe is the host's text prefix: the stored value is the reference text itself.
    Quietly([&] { cell->SetValue("'" + target.quoted_reference); });
}

// Where one side's marker is: an existing marker of the same pair, or a free cell that now carries the marker
// comment. Empty when the sheet has no free cell.
struct PlannedMarker {
    std::string address;
    bool placed_new = false;
};

PlannedMarker PlanMarker(Context& ctx, const CrossSide& side, const MarkerTarget& target) {
    ActivateWorkbook(ctx, side.book);
    SelectSheet(ctx, side.sheet);
    PlannedMarker plan{FindExistingMarker(ctx, target), false};
    if (plan.address.empty()) {
        plan.address = PlaceNewMarker(ctx);
        plan.placed_new = !plan.address.empty();
    }
    return plan;
}

// Takes back the comment of a marker cell placed for a marking that does not go ahead.
void WithdrawMarker(Context& ctx, const CrossSide& side, const PlannedMarker& plan) {
    if (!plan.placed_new) return;
    ActivateWorkbook(ctx, side.book);
    SelectSheet(ctx, side.sheet);
    Quietly([&] { Obj(Obj(ctx.xlApp->ActiveSheet())->Range(plan.address))->ClearComments(); });
}

void MarkCrossBookSide(Context& ctx, const CrossSide& side, const CrossSide& other, const MarkerTarget& target,
                       const PlannedMarker& plan, long color_index) {
    ActivateWorkbook(ctx, side.book);
    SelectSheet(ctx, side.sheet);
    WriteMarker(ctx, plan.address, target);
    AddComparisonConditions(ctx, side.range,
                            MakeComparisonFormulas(side.self_first_cell, IndirectLookup(plan.address),
                                                   CellPositionPart(other.self_first_cell, false)),
                            color_index);
}

void ReportNoMarkerCell(Context& ctx, const std::string& sheet) {
    ShowMessage(ctx,
                JoinLines({"【 中止 】 比較用のマーカーセルを置けません　", "",
                           "　シート ＜ " + sheet + " ＞ の 1～1000 行目に空いたセルがありません　"}),
                host::vbOKOnly, kNoMarkerCellTitle);
}

}  // namespace

bool BuildCrossBookFormats(Context& ctx, const std::string& direction, const std::string& start_full_name,
                           const std::string& start_book, const std::string& start_sheet,
                           const std::string& partner_full_name, const std::string& partner_book,
                           const std::string& partner_sheet, host::Ref<host::Range> start_range,
                           host::Ref<host::Range> partner_range) {
    CrossSide start{start_book, start_sheet, start_range, FirstCellAddress(start_range)};
    CrossSide partner{partner_book, partner_sheet, partner_range, FirstCellAddress(partner_range)};
    A1ReferenceStyle a1(ctx);

    const std::string start_folder = FolderPart(start_full_name, start_book);
    const std::string partner_folder = FolderPart(partner_full_name, partner_book);
    const std::string name_start = EnsureSheetRangeName(ctx, start_book, start_sheet);
    const std::string name_partner = EnsureSheetRangeName(ctx, partner_book, partner_sheet);
    const MarkerTarget to_partner = TargetFor(partner_folder, partner_book, partner_sheet, name_partner);
    const MarkerTarget to_start = TargetFor(start_folder, start_book, start_sheet, name_start);
    const bool two_way = direction == kTwoWay;

    // Both markers are found before anything is marked: a sheet without one would show every cell as differing.
    const PlannedMarker start_marker = PlanMarker(ctx, start, to_partner);
    PlannedMarker partner_marker;
    if (two_way && !start_marker.address.empty()) partner_marker = PlanMarker(ctx, partner, to_start);
    if (start_marker.address.empty() || (two_way && partner_marker.address.empty())) {
        WithdrawMarker(ctx, start, start_marker);
        ActivateWorkbook(ctx, start_book);
        ReportNoMarkerCell(ctx, start_marker.address.empty() ? start_sheet : partner_sheet);
        a1.Restore();
        return false;
    }

    MarkCrossBookSide(ctx, start, partner, to_partner, start_marker, kCrossBookStartColor);
    ActivateWorkbook(ctx, partner_book);
    SelectSheet(ctx, partner_sheet);
    if (two_way) MarkCrossBookSide(ctx, partner, start, to_start, partner_marker, kCrossBookPartnerColor);

    ActivateWorkbook(ctx, start_book);
    a1.Restore();
    return true;
}

}  // namespace addin
