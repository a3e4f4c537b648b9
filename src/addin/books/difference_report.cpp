#include "addin/books/difference_report.h"

#include <vector>

#include "addin/books/fixed_marking.h"
#include "addin/books/working_copies.h"
#include "addin/dialogs/user_form3.h"
#include "addin/live/host_steps.h"
#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "addin/shell/sheet_helpers.h"
#include "host/application.h"
#include "host/cell_format.h"
#include "host/constants.h"
#include "host/platform.h"
#include "host/reference_text.h"
#include "host/text.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

constexpr const char* kReportFont = "ＭＳ Ｐゴシック";
constexpr const char* kBold = "太字";
constexpr const char* kTitle = "■Excel コルマナ V4.0 差異レポート";
constexpr long kCompareKindLabelLength = 7;

// Palette indexes of the report's colours.
constexpr long kWhite = 2;
constexpr long kRed = 3;
constexpr long kBlue = 5;
constexpr long kYellow = 6;
constexpr long kLightYellow = 19;
constexpr long kLavender = 24;
constexpr long kSkyBlue = 34;
constexpr long kLightTurquoise = 35;
constexpr long kPaleBlue = 37;
constexpr long kGrayBlue = 48;

std::string At(const char* column, long row) { return std::string(column) + host::text::IntegerText(row); }

std::string Span(const char* first_column, long first_row, const char* last_column, long last_row) {
    return At(first_column, first_row) + ":" + At(last_column, last_row);
}

host::Ref<host::Worksheet> ActiveSheetOf(Context& ctx) {
    host::Ref<host::Worksheet> sheet;
    Quietly([&] { sheet = Obj(ctx.xlApp->ActiveSheet()); });
    return sheet;
}

// Each step on a cell range of the sheet is skipped on its own when it fails.
template <class F> void OnRange(const host::Ref<host::Worksheet>& sheet, const std::string& address, F&& step) {
    if (!sheet) return;
    Quietly([&] { step(Obj(sheet->Range(address))); });
}

void SetBorders(const host::Ref<host::Range>& range, long weight) {
    auto borders = Obj(range->Borders());
    Quietly([&] { borders->SetLineStyle(host::xlContinuous); });
    Quietly([&] { borders->SetWeight(weight); });
    Quietly([&] { borders->SetColorIndex(host::xlAutomatic); });
}

void SetInsideVertical(const host::Ref<host::Range>& range) {
    auto line = Obj(Obj(range->Borders())->Item(host::xlInsideVertical));
    Quietly([&] { line->SetLineStyle(host::xlContinuous); });
    Quietly([&] { line->SetWeight(host::xlThin); });
    Quietly([&] { line->SetColorIndex(host::xlAutomatic); });
}

void Fill(const host::Ref<host::Worksheet>& sheet, const std::string& address, long color) {
    OnRange(sheet, address, [&](const host::Ref<host::Range>& r) { Obj(r->Interior())->SetColorIndex(color); });
}

void FontColor(const host::Ref<host::Worksheet>& sheet, const std::string& address, long color) {
    OnRange(sheet, address, [&](const host::Ref<host::Range>& r) { Obj(r->Font())->SetColorIndex(color); });
}

void Write(const host::Ref<host::Worksheet>& sheet, const std::string& address, const host::Value& value) {
    OnRange(sheet, address, [&](const host::Ref<host::Range>& r) { r->SetValue(value); });
}

// The compare-kind label of A1, picked by slot 23 ("0" values, "1" formulas and values, "2" formulas).
std::string CompareKindLabel(const std::string& kind) {
    if (kind == "1") return "  ≪式 ＆ 値≫";
    if (kind == "2") return "  ≪式≫only";
    return "  ≪値≫only";
}

bool SheetProtected(Context& ctx, const std::string& book, const std::string& sheet) {
    bool protected_contents = false;
    Quietly([&] {
        protected_contents = Obj(Obj(ctx.xlApp->Workbooks()->Item(book))->Sheets()->Item(sheet))->ProtectContents();
    });
    return protected_contents;
}

host::Ref<host::Worksheet> SheetOfBook(Context& ctx, const std::string& book, const std::string& sheet) {
    host::Ref<host::Worksheet> found;
    Quietly([&] { found = Obj(Obj(ctx.xlApp->Workbooks()->Item(book))->Sheets()->Item(sheet)); });
    return found;
}

std::string CellText(const host::Ref<host::Worksheet>& sheet, const std::string& address) {
    std::string text;
    OnRange(sheet, address, [&](const host::Ref<host::Range>& r) {
        auto value = r->Value();
        if (value.IsText()) text = value.Text();
    });
    return text;
}

}  // namespace

std::string ReportPrefixFormulaR1C1() {
    return R"(="'["&SUBSTITUTE(RC[-6],"'","''")&"]"&IF(INDIRECT(R[-1]C)=0,"",SUBSTITUTE(INDIRECT(R[-1]C),"'","''")&"'!"))";
}

std::string DifferenceGridFormula(const std::string& report_sheet) {
    const std::string n = host::reference::QuotedSheet(report_sheet);
    const std::string h = "INDIRECT(" + n + "!$H$3& CELL(\"ADDRESS\",A1))";
    const std::string i = "INDIRECT(" + n + "!$I$3& CELL(\"ADDRESS\",A1))";
    return "=IF(OR(ISERROR(" + h + ")=TRUE,ISERROR(" + i + ")=TRUE),1,IF(OR(" + h + "<>" + i + ",COUNTA(" + h +
           ")<>COUNTA(" + i + ")),1,\"\"))";
}

std::string SkipNotice(long count) {
    return "[差異セル数が " + host::text::IntegerText(count) + "個でトータル最大行を越える為スキップします]";
}

void WriteReportHeader(Context& ctx) {
    const auto& slots = ctx.state.slots;
    auto sheet = ActiveSheetOf(ctx);
    if (!sheet) return;
    Quietly([&] { sheet->Select(); });
    OnRange(sheet, "A:A", [](const host::Ref<host::Range>& r) { r->SetColumnWidth(8.38); });
    OnRange(sheet, "B:C", [](const host::Ref<host::Range>& r) { r->SetColumnWidth(26.88); });

    const std::string label = CompareKindLabel(slots.Get(slot::kCompareKind));
    OnRange(sheet, "A1", [&](const host::Ref<host::Range>& r) { r->SetFormula("'" + std::string(kTitle) + label); });
    OnRange(sheet, "A1:C1", [](const host::Ref<host::Range>& r) {
        auto font = Obj(r->Font());
        Quietly([&] { font->SetName(kReportFont); });
        Quietly([&] { font->SetFontStyle(kBold); });
        Quietly([&] { font->SetSize(12); });
        Quietly([&] { font->SetColorIndex(kWhite); });
        auto interior = Obj(r->Interior());
        Quietly([&] { interior->SetColorIndex(kGrayBlue); });
        Quietly([&] { interior->SetPattern(host::xlSolid); });
        Quietly([&] { interior->SetPatternColorIndex(host::xlAutomatic); });
    });
    // The seven characters of the label after its two blanks.
    const long label_start = host::text::Length(kTitle) + 3;
    OnRange(sheet, "A1", [&](const host::Ref<host::Range>& r) {
        Obj(Obj(r->Characters(label_start, kCompareKindLabelLength))->Font())->SetColorIndex(kLightTurquoise);
    });

    Write(sheet, "A2", "比較対象");
    const bool copies = slots.Get(slot::kMarkTarget) == "1";
    Write(sheet, "A3", copies ? "Copy比較" : "ブック名");
    if (copies) Fill(sheet, "A3:C3", kYellow);
    Write(sheet, "D1", kReportMarker);
    Write(sheet, "E1", static_cast<double>(kReportVersion));
    Write(sheet, "D2", "識別コード");
    Write(sheet, "E2", "バージョン");
    Write(sheet, "D3", "第１ブック");
    Write(sheet, "E3", "第２ブック");
    Write(sheet, "H2", "H1");
    Write(sheet, "I2", "I1");
    OnRange(sheet, "H1:I1", [](const host::Ref<host::Range>& r) { r->SetNumberFormat("@"); });

    OnRange(sheet, "B2:C3", [](const host::Ref<host::Range>& r) {
        SetBorders(r, host::xlThin);
        Quietly([&] { r->SetHorizontalAlignment(host::xlGeneral); });
        Quietly([&] { r->SetVerticalAlignment(host::xlCenter); });
        Quietly([&] { r->SetWrapText(true); });
    });
    OnRange(sheet, "3:3", [](const host::Ref<host::Range>& r) { r->SetRowHeight(42); });
    OnRange(sheet, "B3:C3", [](const host::Ref<host::Range>& r) {
        auto font = Obj(r->Font());
        Quietly([&] { font->SetName(kReportFont); });
        Quietly([&] { font->SetFontStyle(kBold); });
        Quietly([&] { font->SetSize(12); });
        Quietly([&] { font->SetColorIndex(kRed); });
    });
    OnRange(sheet, "H3:I3", [](const host::Ref<host::Range>& r) { r->SetFormulaR1C1(ReportPrefixFormulaR1C1()); });
    OnRange(sheet, "A1", [](const host::Ref<host::Range>& r) { r->Select(); });
}

void FormatReportHeadRow(Context& ctx, long row) {
    Quietly([&] { SetBorders(Obj(ctx.xlApp->Selection()), host::xlThin); });
    auto sheet = ActiveSheetOf(ctx);
    OnRange(sheet, Span("A", row, "C", row), [](const host::Ref<host::Range>& r) {
        r->Select();
        SetBorders(r, host::xlMedium);
        SetInsideVertical(r);
    });
    OnRange(sheet, Span("B", row, "C", row), [](const host::Ref<host::Range>& r) {
        r->Select();
        r->SetNumberFormat("@");
    });
}

namespace {

// The differing cells of the pair as the grid sheet shows them: the areas of the formulas whose result is a
// number. Nothing when there are none; any other failure of the grid is recorded in `err`.
host::Ref<host::Range> FindDifferingCells(Context& ctx, ErrorState& err, const std::string& grid_sheet) {
    host::Ref<host::Worksheet> grid;
    if (!Try(err, [&] { grid = Obj(Obj(Obj(ctx.xlApp->ActiveWorkbook())->Sheets())->Item(grid_sheet)); }))
        return nullptr;
    Quietly([&] { grid->Select(); });
    host::Ref<host::Range> used;
    if (!Try(err, [&] { used = Obj(grid->UsedRange()); })) return nullptr;
    Quietly([&] { used->Select(); });
    host::Ref<host::Range> differing;
    ErrorState found;
    if (Try(found, [&] { differing = Obj(used->SpecialCells(host::xlCellTypeFormulas, host::xlNumbers)); }))
        return differing;
    if (!host::IsNoCellsFound(found.number, found.description)) err = found;
    return nullptr;
}

struct ListedArea {
    long row = 0, column = 0, rows = 0, columns = 0;
    std::string address;
};

// Reads one area of a compared sheet in one call; an unreadable sheet leaves its values empty.
host::Matrix AreaValues(const host::Ref<host::Worksheet>& sheet, const ListedArea& area) {
    host::Matrix values(area.rows, area.columns);
    if (!sheet) return values;
    Quietly([&] {
        host::Matrix read = Obj(sheet->Range(area.address))->Values();
        if (read.Rows() == area.rows && read.Columns() == area.columns) values = std::move(read);
    });
    return values;
}

// Writes the list rows of the pair: address, value in book 1, value in book 2, the two sheet names. A list that
// cannot be written is recorded in `err`.
void WriteList(ErrorState& err, Context& ctx, const host::Ref<host::Worksheet>& report, long first_row, long count,
               const std::vector<ListedArea>& areas, const std::string& sheet1, const std::string& sheet2) {
    auto book1_sheet = SheetOfBook(ctx, CellText(report, "B3"), sheet1);
    auto book2_sheet = SheetOfBook(ctx, CellText(report, "C3"), sheet2);
    host::Matrix records(count, 5);
    long k = 1;
    for (const ListedArea& area : areas) {
        host::Matrix values1 = AreaValues(book1_sheet, area);
        host::Matrix values2 = AreaValues(book2_sheet, area);
        for (long r = 1; r <= area.rows && k <= count; ++r)
            for (long c = 1; c <= area.columns && k <= count; ++c, ++k) {
                records.At(k, 1) =
                    host::reference::ColumnLetters(area.column + c - 1) + host::text::IntegerText(area.row + r - 1);
                records.At(k, 2) = values1.At(r, c);
                records.At(k, 3) = values2.At(r, c);
                records.At(k, 4) = sheet1;
                records.At(k, 5) = sheet2;
            }
    }
    const long last_row = first_row + count - 1;
    OnRange(report, Span("B", first_row, "E", last_row),
            [](const host::Ref<host::Range>& r) { r->SetNumberFormat("@"); });
    Try(err, [&] { Obj(Obj(report)->Range(Span("A", first_row, "E", last_row)))->SetValues(records); });
}

}  // namespace

long WriteDifferenceList(Context& ctx, std::int16_t mode, long row, const std::string& report_sheet,
                         const std::string& grid_sheet, const std::string& sheet1, const std::string& sheet2,
                         ErrorState* failure) {
    if (mode == 40) {
        ctx.DiffAreaList.clear();
        return 0;
    }
    if (mode == 41) {
        SelectDifferenceAreas(ctx);
        return 0;
    }
    const auto& slots = ctx.state.slots;
    ctx.DiffAreaList.clear();
    const long q = row;
    host::Ref<host::Worksheet> report;
    Quietly([&] { report = Obj(Obj(ctx.xlApp->ActiveWorkbook())->Sheets()->Item(report_sheet)); });

    // The names in H1 and I1 redirect H3 and I3, and with them every formula of the grid, to this pair.
    OnRange(report, Span("B", q, "C", q), [](const host::Ref<host::Range>& r) { r->SetNumberFormat("@"); });
    host::Matrix head(1, 3);
    head.At(1, 1) = kAddressHeading;
    head.At(1, 2) = sheet1;
    head.At(1, 3) = sheet2;
    OnRange(report, Span("A", q, "C", q), [&](const host::Ref<host::Range>& r) { r->SetValues(head); });
    OnRange(report, "G1:I1", [&](const host::Ref<host::Range>& r) { r->SetValues(head); });

    ErrorState err;
    host::Ref<host::Range> differing = FindDifferingCells(ctx, err, grid_sheet);
    std::vector<ListedArea> areas;
    long count = 0;
    if (differing) {
        Try(err, [&] {
            for (auto& area : differing->Areas()) {
                ListedArea listed{area->Row(), area->Column(), area->RowsCount(), area->ColumnsCount(),
                                  RelativeAddress(area)};
                count += listed.rows * listed.columns;
                areas.push_back(std::move(listed));
            }
        });
    }
    if (report) Quietly([&] { report->Select(); });
    auto fail = [&] {
        if (failure) *failure = err;
        ctx.DiffAreaList.clear();
        return q;
    };
    if (err.Pending()) return fail();

    long last_row = q + 1;
    bool skipped = false;
    if (count == 0) {
        MarkPairWithoutDifferences(ctx, mode, sheet1, sheet2);
    } else {
        ShowProgressWindow(ctx, "[ZVK] 差異リスト作成中",
                           "　差異セル数 ： " + host::text::IntegerText(count) + " 個処理中です ");
        long sheet_rows = 0;
        Quietly([&] { sheet_rows = Obj(report)->Cells()->RowsCount(); });
        if (q + count > sheet_rows) {
            skipped = true;
        } else {
            last_row = q + count;
            WriteList(err, ctx, report, q + 1, count, areas, sheet1, sheet2);
            if (err.Pending()) return fail();
            std::vector<std::string> addresses;
            addresses.reserve(areas.size());
            for (const ListedArea& area : areas) addresses.push_back(area.address);
            MarkPairDifferences(ctx, mode, sheet1, sheet2, addresses);
        }
    }

    ActivateWorkbook(ctx, slots.Get(slot::kThirdName));
    SelectSheet(ctx, report_sheet);
    OnRange(report, Span("A", q, "C", last_row), [](const host::Ref<host::Range>& r) { SetBorders(r, host::xlThin); });
    OnRange(report, Span("A", q, "C", q), [](const host::Ref<host::Range>& r) {
        SetBorders(r, host::xlMedium);
        SetInsideVertical(r);
    });
    Fill(report, At("A", q), kLavender);
    Fill(report, At("B", q), kYellow);
    Fill(report, At("C", q), kPaleBlue);
    // An unfilled value column shows that its sheet is protected.
    if (!SheetProtected(ctx, slots.Get(slot::kStartFileName), sheet1))
        Fill(report, Span("B", q + 1, "B", last_row), kLightYellow);
    if (!SheetProtected(ctx, slots.Get(slot::kPartnerFileName), sheet2))
        Fill(report, Span("C", q + 1, "C", last_row), kSkyBlue);

    if (count == 0 || skipped) {
        Write(report, At("A", last_row), count == 0 ? std::string(kNoDifference) : SkipNotice(count));
        FontColor(report, At("A", last_row), kBlue);
    }
    return last_row + 2;
}

void ShowGridFailure(Context& ctx, const ErrorState& failure) {
    ShowMessage(ctx,
                JoinLines({"【 中止 】 差異セルを求められないため、比較を中止しました　", "",
                           host::text::IntegerText(failure.number) + " : " + failure.description}),
                host::vbOKOnly, "[ZVK] エラー発生 ");
}

void WriteUnpairedSheetBlock(Context& ctx, long row, const SheetPairRow& pair) {
    auto sheet = ActiveSheetOf(ctx);
    OnRange(sheet, Span("A", row, "C", row + 1), [](const host::Ref<host::Range>& r) { r->Select(); });
    FormatReportHeadRow(ctx, row);
    Write(sheet, At("A", row), kAddressHeading);
    FontColor(sheet, At("A", row), kWhite);
    Fill(sheet, At("A", row), kGrayBlue);
    auto visibility = [](const std::string& mark) {
        return std::string(mark == "A" || mark == "C" ? kVisibleSheet : kHiddenSheet);
    };
    if (!pair.sheet1.empty()) {
        Write(sheet, At("B", row), pair.sheet1);
        Fill(sheet, At("B", row), kYellow);
        Write(sheet, At("B", row + 1), visibility(pair.mark1));
    }
    if (!pair.sheet2.empty()) {
        Write(sheet, At("C", row), pair.sheet2);
        Fill(sheet, At("C", row), kPaleBlue);
        Write(sheet, At("C", row + 1), visibility(pair.mark2));
    }
}

void RemoveWorkingFolderFromReport(Context& ctx, long next_row) {
    const std::string folder = WorkingFolder(ctx);
    bool exists = false;
    Quietly([&] { exists = ctx.platform->FolderExists(folder); });
    if (!exists) Quietly([&] { ctx.platform->CreateFolder(folder); });
    std::string separator = "\\";
    Quietly([&] { separator = ctx.xlApp->PathSeparator(); });
    auto sheet = ActiveSheetOf(ctx);
    host::ReplaceOptions options;
    options.look_at = host::xlPart;
    options.search_order = host::xlByRows;
    options.match_case = false;
    OnRange(sheet, Span("B", 5, "C", next_row), [&](const host::Ref<host::Range>& r) {
        Quietly([&] { r->Replace(folder + separator, "", options); });
        Quietly([&] { r->Replace("=", "'=", options); });
        Quietly([&] { r->Replace("'=", "=", options); });
    });
}

}  // namespace addin
