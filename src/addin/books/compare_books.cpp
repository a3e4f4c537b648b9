#include "addin/books/compare_books.h"

#include <algorithm>
#include <string>
#include <vector>

#include "addin/books/difference_report.h"
#include "addin/books/select_book_pair.h"
#include "addin/books/sheet_pairing.h"
#include "addin/dialogs/user_form3.h"
#include "addin/live/comparison_windows.h"
#include "addin/live/format_builder.h"
#include "addin/live/host_steps.h"
#include "addin/live/select_sheet_pair.h"
#include "addin/shell/guard.h"
#include "addin/shell/message_box.h"
#include "addin/shell/operation_frame.h"
#include "addin/shell/sheet_helpers.h"
#include "addin/shell/window_helpers.h"
#include "host/application.h"
#include "host/constants.h"
#include "host/text.h"
#include "host/windows.h"
#include "host/workbook.h"
#include "host/worksheet.h"

namespace addin {

namespace {

constexpr const char* kMakingReportTitle = "[ZVK] 差異レポート作成中";

bool IsSheetMode(std::int16_t mode) { return mode == 10 || mode == 20 || mode == 30; }

// Everything one run works with.
struct ComparisonRun {
    SheetPairTable pairs;
    long visible_pairs = 0;
    long max_rows = 0;
    long max_columns = 0;
    int protected_sides = 0;  // 1: a compared book-1 sheet is protected, 2: a book-2 sheet, 3: both
    std::string report_sheet;
    std::string grid_sheet;
    long next_row = kFirstBlockRow;
};

// After any stop: working copies closed, the host unfrozen and its windows restored.
void CleanUp(Context& ctx) {
    CloseBooksIfOpen(ctx, {"tmp1_quorlex.xls", "tmp2_quorlex.xls", "copy1_quorlex.xls", "copy2_quorlex.xls"});
    EndOperation(ctx);
    Quietly([&] { ctx.xlApp->SetWindowState(host::xlMaximized); });
    BeginOperation(ctx);
    RestoreAllWindows(ctx);
    Quietly([&] { ArrangeWindows(ctx, 3); });
    UnloadProgressWindow(ctx);
    EndOperation(ctx);
}

host::Ref<host::Worksheet> SheetOf(Context& ctx, ErrorState& err, const std::string& book, const std::string& sheet) {
    host::Ref<host::Worksheet> found;
    Try(err, [&] { found = Obj(Obj(ctx.xlApp->Workbooks()->Item(book))->Worksheets()->Item(sheet)); });
    return found;
}

// The worksheets of a book in tab order with their visibility; the book is activated first.
std::vector<ListedSheet> ListWorksheets(Context& ctx, ErrorState& err, const std::string& book) {
    std::vector<ListedSheet> sheets;
    Try(err, [&] {
        auto workbook = Obj(ctx.xlApp->Workbooks()->Item(book));
        workbook->Activate();
        auto all = Obj(workbook->Worksheets());
        const long count = all->Count();
        for (long i = 1; i <= count; ++i) {
            auto sheet = Obj(all->Item(i));
            sheets.push_back({sheet->Name(), sheet->Visible() == host::xlSheetVisible});
        }
    });
    return sheets;
}

// Measures the compared pairs: the largest last used row and column, and which sides are protected.
void MeasurePairs(Context& ctx, ErrorState& err, ComparisonRun& run) {
    const auto& slots = ctx.state.slots;
    auto measure = [&](const std::string& book, const std::string& sheet_name, int side) {
        auto sheet = SheetOf(ctx, err, book, sheet_name);
        if (!sheet) return;
        Try(err, [&] {
            auto used = Obj(sheet->UsedRange());
            run.max_rows = std::max(run.max_rows, used->Row() + used->RowsCount() - 1);
            run.max_columns = std::max(run.max_columns, used->Column() + used->ColumnsCount() - 1);
            if (sheet->ProtectContents()) run.protected_sides |= side;
        });
    };
    for (const SheetPairRow& pair : run.pairs) {
        if (!pair.Compared()) continue;
        measure(slots.Get(slot::kOpenedStartName), pair.sheet1, 1);
        measure(slots.Get(slot::kOpenedPartnerName), pair.sheet2, 2);
    }
}

bool AskAboutProtectedSheets(Context& ctx) {
    const std::string text = JoinLines({
        " 比較対象に　＜保護されているシート＞　があります ",
        "",
        " 【続行（Y）】保護状態のまま処理を続行する場合は「はい」を",
        "",
        "　（ 差異マーキングと［ＪＰ］マーキング は制限されます　）",
        "",
        "　（ 差異レポート　は作成されます：保護状態の確認もできます　）",
        "",
        "　（ 但し　「式セル」　は　（値）比較になります ）",
        "",
        " 【中止（N）】中止する場合は　「いいえ」をクリックしてください ",
    });
    return ShowMessage(ctx, text, host::vbYesNo, "[ZVK]　正しく表示するには保護解除が必要です　") == host::vbYes;
}

bool IsProtected(Context& ctx, const std::string& book, const std::string& sheet) {
    ErrorState ignored;
    auto found = SheetOf(ctx, ignored, book, sheet);
    bool result = false;
    if (found) Quietly([&] { result = found->ProtectContents(); });
    return result;
}

// Formula comparisons run on working copies: there, constants are cleared for a formulas-only comparison, and
// every formula is turned into its text, so that the grid compares formula texts.
void PrepareFormulas(Context& ctx, const std::string& book, const std::string& sheet, bool pair_protected) {
    ActivateWorkbook(ctx, book);
    SelectSheet(ctx, sheet);
    if (ctx.state.slots.Get(slot::kCompareKind) == "2" && !pair_protected) {
        Quietly([&] {
            Obj(Obj(Obj(ctx.xlApp->ActiveSheet())->Cells())
                    ->SpecialCells(host::xlCellTypeConstants,
                                   host::xlNumbers + host::xlTextValues + host::xlLogical + host::xlErrors))
                ->ClearContents();
        });
    }
    bool active_protected = true;
    Quietly([&] { active_protected = Obj(ctx.xlApp->ActiveSheet())->ProtectContents(); });
    if (active_protected) return;
    // A sheet without formulas selects nothing and must be left alone.
    if (SelectFormulaAreas(ctx).empty()) return;
    Quietly([&] { FormulasToText(ctx, Obj(ctx.xlApp->Selection())); });
}

void PreparePairFormulas(Context& ctx, const std::string& sheet1, const std::string& sheet2) {
    const auto& slots = ctx.state.slots;
    const std::string& kind = slots.Get(slot::kCompareKind);
    if (kind != "1" && kind != "2") return;
    const std::string& book1 = slots.Get(slot::kOpenedStartName);
    const std::string& book2 = slots.Get(slot::kOpenedPartnerName);
    const bool pair_protected = IsProtected(ctx, book1, sheet1) || IsProtected(ctx, book2, sheet2);
    PrepareFormulas(ctx, book1, sheet1, pair_protected);
    PrepareFormulas(ctx, book2, sheet2, pair_protected);
}

void ShowReportSheet(Context& ctx, const ComparisonRun& run) {
    ActivateWorkbook(ctx, ctx.state.slots.Get(slot::kThirdName));
    SelectSheet(ctx, run.report_sheet);
}

// The report book with its report sheet and header; false when the run must stop.
bool MakeReportBook(Context& ctx, ErrorState& err, ComparisonRun& run) {
    auto& slots = ctx.state.slots;
    long saved = 0;
    const bool have_saved = Try(err, [&] { saved = ctx.xlApp->SheetsInNewWorkbook(); });
    Try(err, [&] { ctx.xlApp->SetSheetsInNewWorkbook(1); });
    host::Ref<host::Workbook> book;
    Try(err, [&] { book = Obj(ctx.xlApp->Workbooks()->Add()); });
    if (have_saved) Try(err, [&] { ctx.xlApp->SetSheetsInNewWorkbook(saved); });
    std::string full_name;
    if (book) Try(err, [&] { full_name = book->FullName(); });
    if (full_name.empty() || err.Pending()) return false;
    Try(err, [&] { run.report_sheet = Obj(ctx.xlApp->ActiveSheet())->Name(); });
    slots.Set(slot::kThirdFullName, full_name);
    Try(err, [&] { slots.Set(slot::kThirdName, book->Name()); });
    slots.Set(slot::kThirdSecondSheet, "");
    slots.Set(slot::kThirdFirstSheet, run.report_sheet);

    ShowProgressWindow(ctx, "[ZVK] 差異レポート準備中", "　■■■□□　しばらくお待ちください　・・・");
    host::Ref<host::Worksheet> report;
    Try(err, [&] { report = Obj(ctx.xlApp->ActiveSheet()); });
    Try(err, [&] { Obj(Obj(report)->Cells())->SetNumberFormatLocal("G/標準"); });
    WriteReportHeader(ctx);
    const std::pair<const char*, int> cells[] = {{"B2", slot::kStartFullName},    {"B3", slot::kOpenedStartName},
                                                 {"C2", slot::kPartnerFullName},  {"C3", slot::kOpenedPartnerName},
                                                 {"H1", slot::kOpenedStartSheet}, {"I1", slot::kOpenedPartnerSheet}};
    for (const auto& cell : cells)
        Try(err, [&] { Obj(Obj(report)->Range(cell.first))->SetValue(slots.Get(cell.second)); });
    return !err.Pending();
}

// The grid sheet: one comparison formula for every cell of the largest used area of the compared sheets. A grid
// that cannot be made or written is recorded in `err`: without it no difference can be found.
void MakeGridSheet(Context& ctx, ErrorState& err, ComparisonRun& run) {
    host::Ref<host::Worksheet> grid;
    if (!Try(err, [&] { grid = Obj(Obj(Obj(ctx.xlApp->ActiveWorkbook())->Worksheets())->Add()); })) return;
    if (!Try(err, [&] { run.grid_sheet = grid->Name(); })) return;
    ctx.state.slots.Set(slot::kThirdSecondSheet, run.grid_sheet);
    Quietly([&] { grid->Select(); });
    // No pair to compare (no visible sheet in common): nothing to write.
    if (run.max_rows == 0 || run.max_columns == 0) return;
    A1ReferenceStyle a1(ctx);
    Try(err, [&] {
        Obj(grid->Range(Obj(grid->Cells(1, 1)), Obj(grid->Cells(run.max_rows, run.max_columns))))
            ->SetFormulaLocal(DifferenceGridFormula(run.report_sheet));
    });
}

// Lists one compared pair into the report; false when its differing cells could not be found.
bool ListPair(Context& ctx, ErrorState& err, std::int16_t mode, ComparisonRun& run, const std::string& sheet1,
              const std::string& sheet2) {
    ShowReportSheet(ctx, run);
    SelectCellOfActiveSheet(ctx, "A1");
    run.next_row = WriteDifferenceList(ctx, mode, run.next_row, run.report_sheet, run.grid_sheet, sheet1, sheet2, &err);
    return !err.Pending();
}

// A run whose grid failed ends with the host's error and without a report: a half report, or one whose pairs
// read as agreeing, would tell the user something the comparison never found.
void AbandonAfterGridFailure(Context& ctx, const ErrorState& err) {
    UnloadProgressWindow(ctx);
    ShowGridFailure(ctx, err);
    const std::string report_book = ctx.state.slots.Get(slot::kThirdName);
    Quietly([&] { Obj(ctx.xlApp->Workbooks()->Item(report_book))->Close(false); });
    CleanUp(ctx);
}

// False when a pair's differing cells could not be found (the error is in `err`).
bool CompareListedPairs(Context& ctx, ErrorState& err, std::int16_t mode, ComparisonRun& run) {
    auto& slots = ctx.state.slots;
    const std::string total = host::text::IntegerText(static_cast<long>(run.pairs.size()));
    long i = 0;
    for (const SheetPairRow& pair : run.pairs) {
        ++i;
        ShowProgressWindow(ctx, kMakingReportTitle,
                           "　■■■■□　比較処理中です （ " + host::text::IntegerText(i) + "/" + total + " ）");
        if (!pair.Compared()) {
            ShowReportSheet(ctx, run);
            WriteUnpairedSheetBlock(ctx, run.next_row, pair);
            run.next_row += 3;
            continue;
        }
        if (mode == 6 || mode == 8) {
            // Marks of an earlier run go before the sheets are compared again.
            ActivateWorkbook(ctx, slots.Get(slot::kOpenedStartName));
            SelectSheet(ctx, pair.sheet1);
            ClearMarkComments(ctx, 0);
            if (slots.Get(slot::kDirection) == "0") {
                ActivateWorkbook(ctx, slots.Get(slot::kOpenedPartnerName));
                SelectSheet(ctx, pair.sheet2);
                ClearMarkComments(ctx, 0);
            }
        }
        PreparePairFormulas(ctx, pair.sheet1, pair.sheet2);
        if (!ListPair(ctx, err, mode, run, pair.sheet1, pair.sheet2)) return false;
        slots.Set(slot::kPairStartSheet, pair.sheet1);
        slots.Set(slot::kPairPartnerSheet, pair.sheet2);
        if (mode == 6) {
            host::Ref<host::Range> start_cells, partner_cells;
            ErrorState ignored;
            if (auto s = SheetOf(ctx, ignored, slots.Get(slot::kOpenedStartName), pair.sheet1))
                Quietly([&] { start_cells = Obj(s->Cells()); });
            if (auto s = SheetOf(ctx, ignored, slots.Get(slot::kOpenedPartnerName), pair.sheet2))
                Quietly([&] { partner_cells = Obj(s->Cells()); });
            BuildCrossBookFormats(ctx, slots.Get(slot::kDirection), slots.Get(slot::kOpenedStartFullName),
                                  slots.Get(slot::kOpenedStartName), pair.sheet1,
                                  slots.Get(slot::kOpenedPartnerFullName), slots.Get(slot::kOpenedPartnerName),
                                  pair.sheet2, start_cells, partner_cells);
        }
    }
    return true;
}

void FinishReport(Context& ctx, std::int16_t mode, ComparisonRun& run) {
    auto& slots = ctx.state.slots;
    ActivateWorkbook(ctx, slots.Get(slot::kThirdName));
    Quietly([&] { Obj(Obj(Obj(ctx.xlApp->ActiveWorkbook())->Worksheets()->Item(run.grid_sheet))->Cells())->Clear(); });
    SelectSheet(ctx, run.report_sheet);
    Quietly([&] { Obj(Obj(ctx.xlApp->ActiveSheet())->Range("F1:I3"))->Clear(); });
    SelectCellOfActiveSheet(ctx, "A1");
    ShowProgressWindow(ctx, kMakingReportTitle, "　■■■■■　<差異レポート> 作成中です ・・・");

    const bool sheet_mode = IsSheetMode(mode);
    ActivateWorkbook(ctx, slots.Get(slot::kOpenedPartnerName));
    SelectSheet(ctx, slots.Get(sheet_mode ? slot::kOpenedPartnerSheet : slot::kPairPartnerSheet));
    ActivateWorkbook(ctx, slots.Get(slot::kOpenedStartName));
    SelectSheet(ctx, slots.Get(sheet_mode ? slot::kOpenedStartSheet : slot::kPairStartSheet));

    ShowReportSheet(ctx, run);
    Quietly([&] { Obj(Obj(ctx.xlApp->ActiveSheet())->Range("B:C"))->SetWrapText(true); });
    if (mode == 7 || mode == 9 || (sheet_mode && slots.Get(slot::kWorkingCopies) == "1")) {
        // The books' own file names replace those of the working copies.
        Quietly([&] { Obj(Obj(ctx.xlApp->ActiveSheet())->Range("B3"))->SetValue(slots.Get(slot::kStartFileName)); });
        Quietly([&] { Obj(Obj(ctx.xlApp->ActiveSheet())->Range("C3"))->SetValue(slots.Get(slot::kPartnerFileName)); });
    }
    const std::string& kind = slots.Get(slot::kCompareKind);
    if (kind == "1" || kind == "2") RemoveWorkingFolderFromReport(ctx, run.next_row);

    UnloadProgressWindow(ctx);
    CloseBooksIfOpen(ctx, {"tmp1_quorlex.xls", "tmp2_quorlex.xls"});
    Quietly([&] {
        Obj(Obj(Obj(ctx.xlApp->Workbooks()->Item(slots.Get(slot::kThirdName)))->Worksheets())->Item(run.grid_sheet))
            ->Delete();
    });
    Quietly([&] { ArrangeWindows(ctx, 3); });
    ArrangeComparisonWindows(ctx, mode);
    ShowReportSheet(ctx, run);
    SelectCellOfActiveSheet(ctx, "A5");
    UnloadProgressWindow(ctx);
    slots.Set(slot::kJumpMarkOn, "0");
    EndOperation(ctx);
    Quietly([&] { ctx.xlApp->SetWindowState(host::xlMaximized); });
}

void ShowClosingMessage(Context& ctx) {
    const std::string text = JoinLines({
        " ◆ <差異レポート> シート上からは、下記の操作が有効です　",
        "",
        "  【 品 】 クリックにて、ウィンドウ表示スタイルの変更ができます　",
        "",
        "  【 JP 】 クリックにて、差異セルに ≪ JPﾏｰｸ ≫ 表示ができます  ",
        "",
        "  【 ↑ 】【 ↓ 】 クリックにて、 ≪ JPﾏｰｸ ≫ 箇所の連続確認ができます  ",
        "",
        "  尚、≪ JPﾏｰｸ ≫ の　表示は <差異レポート> 差異表示行上にてクリック ",
        "",
        "   ≪ JPﾏｰｸ ≫ の　消去は 再度 【JP】をクリックしてください ",
    });
    ShowMessage(ctx, text, host::vbOKOnly, " ■　ＺＶＫ比較 （Excel コルマナ） Ｖer ４．０　差異レポート");
    // The run has ended: the host must not stay frozen behind the message.
    Quietly([&] { ctx.xlApp->SetScreenUpdating(true); });
}

// Steps 1 to 8: choosing, checking, measuring, the report book. False when the run must stop.
bool PrepareRun(Context& ctx, std::int16_t mode, ComparisonRun& run) {
    auto& slots = ctx.state.slots;
    const std::string mode_text = host::text::IntegerText(mode);
    if (IsSheetMode(mode)) {
        if (SelectSheetPair(ctx, mode) == "NG") return false;
        slots.Set(slot::kModeCode, mode_text);
        BeginOperation(ctx);
        if (slots.Get(slot::kPartnerFullName) == slots.Get(slot::kStartFullName) &&
            slots.Get(slot::kPartnerSheet) == slots.Get(slot::kStartSheet)) {
            ShowMessage(ctx, "異なるシートを指定してから、実行してください　", host::vbOKOnly, kChooseBooksTitle);
            return false;
        }
    } else {
        if (SelectBookPair(ctx, mode) == "NG") return false;
        slots.Set(slot::kModeCode, mode_text);
        BeginOperation(ctx);
    }

    long windows = 0;
    Quietly([&] { windows = ctx.xlApp->Windows()->Count(); });
    if (slots.Get(slot::kPartnerFullName) != slots.Get(slot::kStartFullName) && windows < 2) {
        ShowMessage(ctx, "第１ブックを保持できません。ブック指定を変更してください　", host::vbOKOnly,
                    kChooseBooksTitle);
        return false;
    }

    ShowProgressWindow(ctx, "[ZVK] Book間 比較開始", "　比較対象ブックシート確認中　　");
    ErrorState err;
    if (IsSheetMode(mode)) {
        run.pairs = {{slots.Get(slot::kOpenedStartSheet), "A", slots.Get(slot::kOpenedPartnerSheet), "C"}};
    } else {
        auto book1 = ListWorksheets(ctx, err, slots.Get(slot::kOpenedStartName));
        auto book2 = ListWorksheets(ctx, err, slots.Get(slot::kOpenedPartnerName));
        run.pairs =
            slots.Get(slot::kPairByName) == "1" ? PairSheetsByName(book1, book2) : PairSheetsByPosition(book1, book2);
        run.visible_pairs =
            std::count_if(run.pairs.begin(), run.pairs.end(), [](const SheetPairRow& pair) { return pair.Compared(); });
    }
    MeasurePairs(ctx, err, run);
    if (err.Pending()) return false;

    // A one-way run marks only book 1, so protection of book 2 alone does not matter.
    if ((mode == 6 || mode == 7) && run.protected_sides >= 1 &&
        !(slots.Get(slot::kDirection) == "1" && run.protected_sides == 2)) {
        if (!AskAboutProtectedSheets(ctx)) return false;
    }
    return MakeReportBook(ctx, err, run);
}

}  // namespace

void CompareBooks(Context& ctx, std::int16_t mode) {
    if (IsSheetMode(mode) && !HostHasWindow(ctx)) return;
    ComparisonRun run;
    if (!PrepareRun(ctx, mode, run)) {
        CleanUp(ctx);
        return;
    }

    // From the grid sheet on, failing steps are skipped one at a time, except those of the grid itself.
    ErrorState grid_err;
    MakeGridSheet(ctx, grid_err, run);
    run.next_row = kFirstBlockRow;
    bool listed = !grid_err.Pending();
    if (listed && IsSheetMode(mode)) {
        ShowProgressWindow(ctx, kMakingReportTitle, "　■■■■□　比較処理中です （  1 / 1  ）");
        const auto& slots = ctx.state.slots;
        PreparePairFormulas(ctx, slots.Get(slot::kOpenedStartSheet), slots.Get(slot::kOpenedPartnerSheet));
        listed = ListPair(ctx, grid_err, mode, run, slots.Get(slot::kOpenedStartSheet),
                          slots.Get(slot::kOpenedPartnerSheet));
    } else if (listed) {
        listed = CompareListedPairs(ctx, grid_err, mode, run);
    }
    if (!listed) {
        AbandonAfterGridFailure(ctx, grid_err);
        return;
    }
    FinishReport(ctx, mode, run);

    if (IsSheetMode(mode) || run.visible_pairs >= 1) {
        ShowClosingMessage(ctx);
        return;
    }
    ShowMessage(ctx, "比較できるVisibleシートがありません ", host::vbOKOnly, "[ZVK] ブック間比較 ");
    CleanUp(ctx);
}

void BindBookCommands(CommandTable& table) {
    auto mode = [](std::int16_t code) { return [code](Context& ctx) { CompareBooks(ctx, code); }; };
    table.Bind("[3] [ ﾘｱﾙﾀｲﾑ ] Book間 ﾏｰｷﾝｸﾞ", mode(6));
    table.Bind("[7] [確定] Book間 ﾏｰｷﾝｸﾞ", mode(7));
    table.Bind("[+] テストマーキング (Book間)", mode(8));
    table.Bind("Book間 差異レポート", mode(9));
    table.Bind("シート間 差異レポート", mode(10));
    table.Bind("[確定ﾏｰｷﾝｸﾞ] ｼｰﾄ間 一方向", mode(20));
    table.Bind("[確定ﾏｰｷﾝｸﾞ] ｼｰﾄ間 双方向", mode(30));
}

}  // namespace addin
