#include "addin/utilities/name_inventory.h"

#include <vector>

#include "addin/live/host_steps.h"
#include "addin/shell/guard.h"
#include "addin/shell/operation_frame.h"
#include "host/application.h"
#include "host/cell_format.h"
#include "host/constants.h"
#include "host/format_conditions.h"
#include "host/range.h"
#include "host/windows.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

constexpr long kYellow = 6;
constexpr long kRed = 3;
constexpr long kSheetRowFill = 35;
constexpr long kHeadingFill = 37;
constexpr long kFirstListRow = 6;

using Sheet = host::Ref<host::Worksheet>;

host::Ref<host::Range> Block(const Sheet& sheet, long top, long left, long bottom, long right) {
    return sheet->Range(sheet->Cells(top, left), sheet->Cells(bottom, right));
}

// Writes a text so that the host keeps it as text (behind an apostrophe).
void PutText(const Sheet& sheet, long row, long column, const std::string& text) {
    Quietly([&] { sheet->Cells(row, column)->SetValue("'" + text); });
}

void Red(const Sheet& sheet, long row, long column) {
    Quietly([&] { sheet->Cells(row, column)->Font()->SetColorIndex(kRed); });
}

void Fill(const host::Ref<host::Range>& range, long color) {
    Quietly([&] {
        auto interior = range->Interior();
        interior->SetColorIndex(color);
        interior->SetPattern(host::xlSolid);
        interior->SetPatternColorIndex(host::xlColorIndexAutomatic);
    });
}

void ThinBorders(const host::Ref<host::Range>& range, std::initializer_list<long> edges) {
    for (long edge : edges)
        Quietly([&] {
            auto border = range->Borders()->Item(edge);
            border->SetLineStyle(host::xlContinuous);
            border->SetWeight(host::xlThin);
            border->SetColorIndex(host::xlColorIndexAutomatic);
        });
}

const std::initializer_list<long> kAllBorders = {host::xlEdgeLeft,  host::xlEdgeTop,        host::xlEdgeBottom,
                                                 host::xlEdgeRight, host::xlInsideVertical, host::xlInsideHorizontal};

void WriteWorksheetRow(Context& ctx, const Sheet& list, long row, long index, const Sheet& sheet,
                       const std::string& active_sheet) {
    Quietly([&] { list->Cells(row, 1)->SetValue(index); });
    std::string name;
    Quietly([&] { name = sheet->Name(); });
    Quietly([&] {
        bool visible = sheet->Visible() == host::xlSheetVisible;
        PutText(list, row, 2, visible ? "○" : "非表示");
        if (!visible) Red(list, row, 2);
    });
    Quietly([&] {
        bool locked = sheet->ProtectContents();
        PutText(list, row, 3, locked ? "保護" : "○");
        if (locked) Red(list, row, 3);
    });
    Quietly([&] { list->Cells(row, 4)->SetValue(ctx.xlApp->WorksheetFunction()->CountA({sheet->UsedRange()})); });
    PutText(list, row, 5, name);
    Quietly([&] {
        long formats = sheet->Cells()->FormatConditions()->Count();
        if (formats > 0) {
            list->Cells(row, 8)->SetValue("有り  " + std::to_string(formats));
            Red(list, row, 8);
        }
    });
    Fill(Block(list, row, 1, row, 8), kSheetRowFill);
    if (name == active_sheet) Fill(list->Cells(row, 5), kYellow);
}

}  // namespace

std::string ReferencedSheetName(const std::string& refers_to) {
    if (refers_to.rfind("='", 0) == 0) {
        // The quoted name ends at the first apostrophe that is not doubled and is followed by "!".
        std::string name;
        for (size_t i = 2; i < refers_to.size(); ++i) {
            if (refers_to[i] != '\'') {
                name += refers_to[i];
                continue;
            }
            if (i + 1 < refers_to.size() && refers_to[i + 1] == '\'') {
                name += '\'';
                ++i;
                continue;
            }
            return i + 1 < refers_to.size() && refers_to[i + 1] == '!' ? name : std::string();
        }
        return "";
    }
    size_t bang = refers_to.find('!');
    if (bang == std::string::npos || refers_to.empty() || refers_to[0] != '=') return "";
    return refers_to.substr(1, bang - 1);
}

void BuildRangeNameInventory(Context& ctx) {
    if (!HostHasWindow(ctx)) return;
    ErrorState err;
    auto book = TryGet(err, [&] { return Obj(ctx.xlApp->ActiveWorkbook()); });
    if (!book) return;
    const long sheet_count = TryGet(err, [&] { return (*book)->Worksheets()->Count(); }).value_or(0);
    if (sheet_count == 0) return;
    OperationFrame frame(ctx);
    std::string caption, path, book_name, active_sheet;
    Quietly([&] { caption = Obj(ctx.xlApp->ActiveWindow())->Caption(); });
    Quietly([&] { path = (*book)->Path(); });
    Quietly([&] { book_name = (*book)->Name(); });
    Quietly([&] { active_sheet = Obj(ctx.xlApp->ActiveSheet())->Name(); });

    auto inventory_book = AddWorkbookWithSheets(ctx, 1);
    if (!inventory_book) return;
    auto list = TryGet(err, [&] { return Obj(inventory_book->Worksheets()->Item(1)); });
    if (!list) return;
    Quietly([&] { (*list)->SetName(kInventorySheetName); });
    Quietly([&] { (*book)->Activate(); });
    Quietly([&] { (*book)->Worksheets()->Item(active_sheet)->Select(); });

    for (long i = 1; i <= sheet_count; ++i) {
        auto sheet = TryGet(err, [&] { return Obj((*book)->Worksheets()->Item(i)); });
        if (!sheet) continue;
        WriteWorksheetRow(ctx, *list, 5 + i, i, *sheet, active_sheet);
    }

    const long name_count = TryGet(err, [&] { return (*book)->Names()->Count(); }).value_or(0);
    for (long k = 1; k <= name_count; ++k) {
        const long row = 5 + sheet_count + 1 + k;
        auto name = TryGet(err, [&] { return Obj((*book)->Names()->Item(k)); });
        if (!name) continue;
        std::string text;
        Quietly([&] { text = (*name)->GetName(); });
        Quietly([&] {
            host::AddressOptions relative;
            relative.row_absolute = relative.column_absolute = false;
            std::string address = Obj(ctx.xlApp->Range(text))->Address(relative);
            PutText(*list, row, 7, address);
        });
        std::string sheet_part;
        Quietly([&] { sheet_part = ReferencedSheetName((*name)->Value()); });
        PutText(*list, row, 5, sheet_part);
        if (!sheet_part.empty())
            Quietly([&] { (*list)->Cells(row, 1)->SetValue((*book)->Worksheets()->Item(sheet_part)->Index()); });
        PutText(*list, row, 6, text);
    }

    Quietly([&] { ctx.xlApp->Windows()->Item(caption)->Activate(); });
    Quietly([&] { (*book)->Worksheets()->Item(active_sheet)->Select(); });
    Quietly([&] { inventory_book->Activate(); });

    const Sheet& out = *list;
    Quietly([&] { out->Range("A1")->SetValue("　パス名　："); });
    Quietly([&] { out->Range("C1")->SetValue(path); });
    Fill(out->Range("C1"), kYellow);
    Quietly([&] { out->Range("A2")->SetValue("　◆ワークブック名　："); });
    Quietly([&] { out->Range("D2")->SetValue(book_name); });
    Fill(out->Range("D2"), kYellow);
    Quietly([&] { out->Range("B3")->SetValue("　◇スタートシート名　："); });
    Quietly([&] { out->Range("E3")->SetValue(active_sheet); });
    Fill(out->Range("E3"), kYellow);
    const char* headings[] = {"Index",           "表示",          "非保護",         "CountA", "シート名",
                              "名前(Name.Name)", "範囲(Address)", "条件付き書式 数"};
    for (long c = 1; c <= 8; ++c) Quietly([&] { out->Cells(5, c)->SetValue(headings[c - 1]); });
    Fill(out->Range("A5:H5"), kHeadingFill);
    ThinBorders(out->Range("A5:H5"), kAllBorders);
    ThinBorders(out->Range("A2:D2"), {host::xlEdgeLeft, host::xlEdgeTop, host::xlEdgeBottom});
    ThinBorders(out->Range("B3:E3"), {host::xlEdgeLeft, host::xlEdgeTop, host::xlEdgeBottom});
    const double widths[] = {5, 6, 6, 7, 15, 15, 15, 15};
    for (long c = 1; c <= 8; ++c) Quietly([&] { out->Columns(c)->SetColumnWidth(widths[c - 1]); });

    // Sorting by the worksheet position puts each sheet's names under its row; rows without one go last.
    long last_row = kFirstListRow, last_column = 8;
    Quietly([&] {
        auto used = out->UsedRange();
        last_row = used->Row() + used->RowsCount() - 1;
        last_column = used->Column() + used->ColumnsCount() - 1;
    });
    host::Ref<host::Range> block;
    Quietly([&] {
        block = Block(out, kFirstListRow, 1, last_row, last_column);
        block->Select();
        host::SortOptions sort;
        sort.key1 = out->Range("A6");
        sort.order1 = host::xlAscending;
        sort.header = host::xlGuess;
        sort.match_case = false;
        sort.orientation = host::xlTopToBottom;
        block->Sort(sort);
    });
    if (block) {
        // An empty last row leaves the frame: the framed block takes the heading row instead.
        Quietly([&] {
            if (ctx.xlApp->WorksheetFunction()->CountA({Block(out, last_row, 1, last_row, last_column)}) == 0)
                block = block->Offset(-1, 0);
        });
        ThinBorders(block,
                    {host::xlEdgeLeft, host::xlEdgeTop, host::xlEdgeBottom, host::xlEdgeRight, host::xlInsideVertical});
        Quietly([&] { block->SetHorizontalAlignment(host::xlGeneral); });
        Quietly([&] { block->SetVerticalAlignment(host::xlTop); });
        Quietly([&] { block->SetOrientation(0); });
        Quietly([&] { block->SetIndentLevel(0); });
        Quietly([&] { block->SetShrinkToFit(false); });
        Quietly([&] { block->SetMergeCells(false); });
        ThinBorders(out->Range("A5:H5"), kAllBorders);
    }
    // One line under each worksheet's group.
    host::Matrix keys(0, 0);
    Quietly([&] { keys = Block(out, kFirstListRow, 1, last_row + 1, 1)->Values(); });
    for (long j = kFirstListRow; j <= last_row && j - kFirstListRow + 2 <= keys.Rows(); ++j) {
        const host::Value& here = keys.At(j - kFirstListRow + 1, 1);
        const host::Value& next = keys.At(j - kFirstListRow + 2, 1);
        if (!(here == next)) ThinBorders(Block(out, j, 1, j, 8), {host::xlEdgeBottom});
    }
    Quietly([&] { out->Range("E:H")->SetWrapText(true); });
    Quietly([&] { out->Range("A1")->Select(); });
    Quietly([&] { out->Range("A3")->Select(); });
}

}  // namespace addin
