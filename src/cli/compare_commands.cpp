#include "cli/compare_commands.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "addin/compareforms/aligned_rows.h"
#include "addin/compareforms/three_row_builder.h"
#include "addin/live/sheet_pair_mode.h"
#include "addin/shell/compare_state.h"
#include "addin/shell/sheet_helpers.h"
#include "align/alignment.h"
#include "cli/compared_cells.h"
#include "cli/connected_host.h"
#include "cli/difference_count.h"
#include "cli/safe_files.h"
#include "cli/script_runner.h"
#include "cli/sheet_view.h"
#include "cli/transcript_output.h"
#include "host/host.h"
#include "host/reference_text.h"
#include "sim/services.h"
#include "sim/ui/user.h"

namespace cli {

namespace fs = std::filesystem;

BookAndSheet SplitBookSheet(const std::string& text, bool with_range) {
    BookAndSheet out;
    std::string rest = text;
    if (with_range) {
        auto bang = rest.rfind('!');
        if (bang != std::string::npos) {
            out.range = rest.substr(bang + 1);
            rest = rest.substr(0, bang);
        }
    }
    std::error_code ec;
    auto colon = rest.rfind(':');
    if (fs::exists(rest, ec) || colon == std::string::npos || rest.find('/', colon) != std::string::npos) {
        out.book = rest;
    } else {
        out.book = rest.substr(0, colon);
        out.sheet = rest.substr(colon + 1);
    }
    return out;
}

namespace {

const std::map<std::string, std::vector<std::string>> kSheetModes = {
    {"one-way", {"比較", "[1] [ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 ﾏｰｷﾝｸﾞ", "[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 一方向"}},
    {"two-way", {"比較", "[1] [ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 ﾏｰｷﾝｸﾞ", "[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 双方向"}},
    {"copy-sheet", {"比較", "[1] [ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 ﾏｰｷﾝｸﾞ", "[ copyｼｰﾄｲﾝｻｰﾄ ] 双方向"}},
    {"three-row", {"比較", "[8] ★ ３行編集フォーム (ｼｰﾄ間)", "★ ３行編集フォーム"}},
    {"three-table", {"比較", "[9] ３表作成フォーム (ｼｰﾄ間)"}},
};

// The message of the fixed range modes when the ranges agree.
constexpr const char* kNoDifferenceTitle = "[ZVK] 確定マーキング ";

const std::map<std::string, std::vector<std::string>> kRangeModes = {
    {"live-one-way", {"比較", "[2] [ ﾘｱﾙﾀｲﾑ ] 範囲間 ﾏｰｷﾝｸﾞ", "[ ﾘｱﾙﾀｲﾑ ] 範囲間 一方向"}},
    {"live-two-way", {"比較", "[2] [ ﾘｱﾙﾀｲﾑ ] 範囲間 ﾏｰｷﾝｸﾞ", "[ ﾘｱﾙﾀｲﾑ ] 範囲間 双方向"}},
    {"fixed-one-way", {"比較", "[6] [確定] 範囲間 ﾏｰｷﾝｸﾞ", "[確定ﾏｰｷﾝｸﾞ] 範囲間 一方向"}},
    {"fixed-two-way", {"比較", "[6] [確定] 範囲間 ﾏｰｷﾝｸﾞ", "[確定ﾏｰｷﾝｸﾞ] 範囲間 双方向"}},
    {"select", {"比較", "[6] [確定] 範囲間 ﾏｰｷﾝｸﾞ", "☆ 範囲間 差異セル反転 only"}},
};

ScriptStep Step(std::string verb, std::vector<std::string> args, std::vector<bool> quoted = {}) {
    ScriptStep s;
    s.verb = std::move(verb);
    s.args = std::move(args);
    s.quoted = quoted.empty() ? std::vector<bool>(s.args.size(), true) : std::move(quoted);
    return s;
}

// The range as the user types it into the range prompt: "='[Book1.xlsx]Sheet1'!B2:C9", quoted as the host
// quotes sheet and book names.
std::string ExternalReference(const std::string& book, const std::string& sheet, const std::string& range) {
    return "=" + host::reference::SheetPrefix(sheet, book) + range;
}

// Why a side of the ranges command names no range of an open book; empty when it does.
std::string RangeProblem(ConnectedHost& host, const std::string& book, const std::string& sheet,
                         const std::string& range) {
    host::Ref<host::Worksheet> found;
    try {
        found = host.app()->Workbooks()->Item(book)->Sheets()->Item(sheet);
    } catch (const host::Error&) {
        return book + " has no sheet named \"" + sheet + "\"";
    }
    try {
        found->Range(range);
    } catch (const host::Error&) {
        return "\"" + range + "\" is not a range of the sheet " + sheet + " (A1 to XFD1048576)";
    }
    return {};
}

// Counts the start cells of a three-row sheet that are marked as differing from the partner cell below them.
long CountMarkedTriples(const host::Ref<host::Worksheet>& sheet) {
    long count = 0;
    for (const auto& cell : ReadSheetView(sheet, "", 1048576, 16384).cells)
        if (cell.conditional && cell.row % 3 == 1) ++count;
    return count;
}

// The input files of a run: those the script opened and those any open book was read from (the add-in opens
// the partner book itself).
std::set<fs::path> InputFiles(ConnectedHost& host, ScriptRunner& runner) {
    std::set<fs::path> inputs = runner.Inputs();
    auto books = host.app()->Workbooks();
    for (long i = 1; i <= books->Count(); ++i) {
        auto path = books->Item(i)->Path();
        if (!path.empty()) inputs.insert(NormalPath(books->Item(i)->FullName()));
    }
    return inputs;
}

bool SaveBookAs(const host::Ref<host::Workbook>& book, const fs::path& target, const std::set<fs::path>& inputs,
                std::ostream& out, std::ostream& err) {
    std::string name = book->Name();
    if (auto refused = RefusedOutput(target.string(), inputs); !refused.empty()) {
        err << "quorlex: " << refused << "\n";
        return false;
    }
    try {
        book->SaveCopyAs(NormalPath(target.string()).string());
        out << "saved " << name << " -> " << NormalPath(target.string()).string() << "\n";
        return true;
    } catch (const host::Error& e) {
        err << "quorlex: could not save " << name << ": " << e.Description() << "\n";
        return false;
    }
}

// Saves every book the run opened or made into the output folder under its own name.
bool SaveResults(ConnectedHost& host, ScriptRunner& runner, const std::string& dir, std::ostream& out,
                 std::ostream& err) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    auto books = host.app()->Workbooks();
    bool ok = true;
    const std::set<fs::path> inputs = InputFiles(host, runner);
    for (long i = 1; i <= books->Count(); ++i) {
        auto book = books->Item(i);
        std::string name = book->Name();
        if (name.find("quorlex") != std::string::npos) continue;  // working copies stay where the add-in put them
        std::string file = name.find('.') == std::string::npos ? name + ".xlsx" : name;
        ok = SaveBookAs(book, fs::path(dir) / file, inputs, out, err) && ok;
    }
    return ok;
}

void PrintTranscript(ConnectedHost& host, bool json, std::ostream& out) {
    for (const auto& i : host.user().GetTranscript()) {
        if (i.kind != "MsgBox" && i.kind != "InputBox" && i.kind != "GetOpenFilename" && i.kind != "Popup" &&
            i.kind != "Form")
            continue;
        json ? PrintInteractionJson(out, i) : PrintInteraction(out, i);
    }
}

void UseDocumentsFolder(ConnectedHost& host, const std::string& dir) {
    if (dir.empty()) return;
    host.host().app().Platform()->SetDocumentsFolder(NormalPath(dir).string());
}

// An output folder must be a folder: a file of that name is refused before any work is done.
bool OutputFolderUsable(const std::string& dir, const std::string& command, std::ostream& err) {
    std::error_code ec;
    auto status = fs::symlink_status(dir, ec);
    if (ec || status.type() == fs::file_type::not_found || status.type() == fs::file_type::directory) return true;
    err << "quorlex " << command << ": -o must name a folder, but " << dir << " is not one\n";
    return false;
}

// The command line answers what the add-in asks after the scripted steps, each question by its title, so that an
// answer meant for one question is never taken by another: the unprotect question as --unprotect says, the
// questions the command names with their answers, and boxes that only inform (one OK button) with OK. Anything
// else stays a script error.
void AnswerPrompts(ConnectedHost& host, bool unprotect, std::map<std::string, long> answers = {}) {
    answers[addin::kUnprotectTitle] = unprotect ? host::vbOK : host::vbCancel;
    host.user().SetResponder(
        [answers = std::move(answers)](const sim::Interaction& prompt,
                                       const std::vector<sim::StepKind>&) -> std::optional<sim::Step> {
            if (prompt.kind != "MsgBox") return std::nullopt;
            if (auto it = answers.find(prompt.title); it != answers.end())
                return sim::Step{.kind = sim::StepKind::Press, .button = it->second};
            if (prompt.buttons == host::vbOKOnly) return sim::Step{.kind = sim::StepKind::Press, .button = host::vbOK};
            return std::nullopt;
        });
}

std::string OneLine(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') continue;
        out += text[i] == '\n' ? ' ' : text[i];
    }
    return out;
}

// Why the add-in stopped, when it did: the unprotect question declined, or a message other than the ones a
// finished command shows. Empty when the command ran to its end.
std::string Refusal(ConnectedHost& host, const std::string& command, const std::set<std::string>& finished_titles) {
    std::vector<sim::Interaction> boxes;
    for (const auto& i : host.user().GetTranscript())
        if (i.kind == "MsgBox") boxes.push_back(i);
    for (const auto& box : boxes)
        if (box.title == addin::kUnprotectTitle && box.answer != "OK")
            return "a compared sheet is protected (" + OneLine(box.text) + "); run again with --unprotect to let " +
                   "quorlex unprotect it (a sheet protected with a password stays protected)";
    if (boxes.empty()) return command == "ranges" ? "" : "the comparison did not run";
    const auto& last = boxes.back();
    if (finished_titles.count(last.title)) return "";
    return "the add-in stopped: " + OneLine(last.title) + ": " + OneLine(last.text);
}

// Counts the cells of the three-table sheet's difference table that are marked as differing.
long CountMarkedDifferences(const host::Ref<host::Worksheet>& sheet) {
    long count = 0;
    auto table = sheet->Range("zvk_C");
    for (const auto& cell : ReadSheetView(sheet, table->Address()).cells)
        if (cell.conditional) ++count;
    return count;
}

// The comparison forms leave their new workbook active: only that book is saved, the compared books are left
// as they were.
int SaveComparisonForm(ConnectedHost& host, ScriptRunner& runner, const CompareOptions& options,
                       const std::string& start_path, std::ostream& out, std::ostream& err) {
    const bool three_table = options.mode == "three-table";
    const std::string form = three_table ? "three-table" : "three-row";
    long marked = 0;
    host::Ref<host::Workbook> result_book;
    try {
        result_book = host.app()->ActiveWorkbook();
        if (!result_book || !result_book->Path().empty()) {
            err << "quorlex sheets: the " << form << " sheet was not built (see the messages above)\n";
            return 2;
        }
        marked = three_table ? CountMarkedDifferences(host.app()->ActiveSheet())
                             : CountMarkedTriples(host.app()->ActiveSheet());
    } catch (const host::Error& e) {
        err << "quorlex sheets: " << e.Description() << "\n";
        return 2;
    }
    std::error_code ec;
    fs::create_directories(options.output_dir, ec);
    const std::string file =
        fs::path(start_path).stem().string() + (three_table ? "_three_table.xlsx" : "_three_row.xlsx");
    bool saved = SaveBookAs(result_book, fs::path(options.output_dir) / file, InputFiles(host, runner), out, err);
    if (three_table)
        out << marked << " cell(s) of the difference table marked as differing\n";
    else
        out << marked << " start cell(s) marked as differing from the partner row below\n";
    for (const auto& w : host.FileWarnings()) err << "quorlex: " << w << "\n";
    if (!saved) return 2;
    return marked > 0 ? 1 : 0;
}

addin::LinePairing Lines(const std::vector<align::Pair>& steps) {
    addin::LinePairing lines;
    for (const auto& p : steps)
        lines.push_back({p.a == align::kNone ? 0 : static_cast<long>(p.a + 1),
                         p.b == align::kNone ? 0 : static_cast<long>(p.b + 1)});
    return lines;
}

// Both books opened, the two sheets aligned and spread so that paired rows and columns stand on one line: the
// three-row build then lays each pair into one triple. Returns the pairing, for marking the vacated rows.
std::pair<addin::LinePairing, addin::LinePairing> SpreadAligned(ConnectedHost& host, ScriptRunner& runner,
                                                                const BookAndSheet& start, const BookAndSheet& partner,
                                                                bool same_book) {
    if (!same_book) runner.RunStep(Step("open", {partner.book}));
    auto partner_book = host.app()->ActiveWorkbook();
    runner.RunStep(Step("open", {start.book}));
    if (!start.sheet.empty()) runner.RunStep(Step("sheet", {start.sheet}));
    auto start_sheet = host.app()->ActiveSheet();
    host::Ref<host::Worksheet> partner_sheet;
    try {
        partner_sheet =
            partner.sheet.empty() ? partner_book->ActiveSheet() : partner_book->Sheets()->Item(partner.sheet);
    } catch (const host::Error&) {
        throw std::runtime_error(partner.book + " has no sheet named \"" + partner.sheet + "\"");
    }
    const auto alignment = align::Align(ReadComparedGrid(start_sheet, Compared::kValues),
                                        ReadComparedGrid(partner_sheet, Compared::kValues));
    auto rows = Lines(alignment.rows), columns = Lines(alignment.columns);
    addin::SpreadToPairing(host.addin().context(), start_sheet, partner_sheet, rows, columns);
    return {rows, columns};
}

}  // namespace

int RunSheetsCommand(const CompareOptions& options, std::ostream& out, std::ostream& err) {
    auto mode = kSheetModes.find(options.mode);
    if (mode == kSheetModes.end()) {
        err << "quorlex sheets: --mode must be one-way, two-way, copy-sheet, three-row or three-table\n";
        return 2;
    }
    const bool three_row = options.mode == "three-row";
    if (options.align && !three_row) {
        err << "quorlex sheets: --align builds the three-row form on aligned rows; use it with --mode three-row\n";
        return 2;
    }
    if (!OutputFolderUsable(options.output_dir, "sheets", err)) return 2;
    auto start = SplitBookSheet(options.first, false);
    auto partner = SplitBookSheet(options.second, false);
    bool same_book = NormalPath(start.book) == NormalPath(partner.book);
    if (same_book && partner.sheet.empty()) {
        err << "quorlex sheets: name the partner sheet (BOOK:SHEET) when both sheets are in one book\n";
        return 2;
    }
    ConnectedHost host;
    UseDocumentsFolder(host, options.documents_dir);
    ShowProgressOnTerminal(host);
    // A three-row sheet of more than 12,500 rows asks first whether to go on: the command line goes on.
    AnswerPrompts(host, options.unprotect,
                  three_row ? std::map<std::string, long>{{addin::kThreeRowSizeWarningTitle, host::vbOK}}
                            : std::map<std::string, long>{});
    ScriptRunner runner(host);
    std::string start_book, start_sheet;
    std::pair<addin::LinePairing, addin::LinePairing> aligned;
    // The partner book is opened after the start book; it is read meanwhile.
    if (!same_book && !options.align) host.ReadAhead(NormalPath(partner.book).string());
    try {
        if (options.align) {
            aligned = SpreadAligned(host, runner, start, partner, same_book);
        } else {
            runner.RunStep(Step("open", {start.book}));
            if (!start.sheet.empty()) runner.RunStep(Step("sheet", {start.sheet}));
        }
        start_book = host.app()->ActiveWorkbook()->Name();
        start_sheet = host.app()->ActiveSheet()->Name();
        if (same_book) {
            runner.RunStep(Step("form", {"Label1", "click"}, {false, false}));
        } else {
            runner.RunStep(Step("form", {"Label2", "click"}, {false, false}));
            runner.RunStep(Step("file", {partner.book}));
        }
        if (partner.sheet.empty())
            runner.RunStep(Step("tab", {"cancel"}, {false}));
        else
            runner.RunStep(Step("tab", {partner.sheet}));
        runner.RunStep(Step("click", mode->second));
    } catch (const std::exception& e) {
        PrintTranscript(host, options.json, out);
        const std::string what = e.what();
        if (!partner.sheet.empty() && what.find("offers no entry") != std::string::npos)
            err << "quorlex sheets: " << partner.book << " has no sheet named \"" << partner.sheet << "\"\n";
        else
            err << "quorlex sheets: " << what << "\n";
        return 2;
    }
    PrintTranscript(host, options.json, out);
    if (auto refusal = Refusal(host, "sheets", {addin::kSummaryTitle}); !refusal.empty()) {
        err << "quorlex sheets: " << refusal << "\n";
        return 2;
    }
    if (options.align) {
        try {
            addin::MarkVacatedLines(host.addin().context(), host.app()->ActiveSheet(), aligned.first, aligned.second);
        } catch (const host::Error&) {
        }
    }
    if (three_row || options.mode == "three-table")
        return SaveComparisonForm(host, runner, options, start.book, out, err);

    // The partner as the add-in marked it: the partner sheet, or the copy sheet it inserted.
    const auto& slots = host.addin().context().state.slots;
    const bool copy_sheet = options.mode == "copy-sheet";
    const std::string other_book = copy_sheet ? start_book : slots.Get(addin::slot::kOpenedPartnerName);
    const std::string other_sheet =
        copy_sheet ? slots.Get(addin::slot::kCopySheet) : slots.Get(addin::slot::kOpenedPartnerSheet);
    long start_count = 0, partner_count = 0;
    try {
        auto start_cells = host.app()->Workbooks()->Item(start_book)->Sheets()->Item(start_sheet)->Cells();
        auto other_cells = host.app()->Workbooks()->Item(other_book)->Sheets()->Item(other_sheet)->Cells();
        if (options.mode == "one-way") {
            start_count = CountDifferingCells(start_cells, other_cells);
        } else {
            const DifferingCells counts = CountDifferingCellsBothWays(start_cells, other_cells);
            start_count = counts.a;
            partner_count = counts.b;
        }
    } catch (const host::Error& e) {
        err << "quorlex sheets: could not read the marks: " << e.Description() << "\n";
        return 2;
    }
    bool saved = SaveResults(host, runner, options.output_dir, out, err);
    out << start_count << " differing cell(s) on the start sheet";
    if (options.mode != "one-way")
        out << ", " << partner_count << " on the " << (copy_sheet ? "copy sheet " : "partner sheet ") << other_sheet;
    out << "\n";
    if (!same_book && !copy_sheet)
        out << "note: the marks of two books look each other up by book name and only work while both books are "
               "open together; --mode copy-sheet keeps the partner's values inside the start book.\n";
    for (const auto& w : host.FileWarnings()) err << "quorlex: " << w << "\n";
    if (!saved) return 2;
    return start_count + partner_count > 0 ? 1 : 0;
}

int RunRangesCommand(const CompareOptions& options, std::ostream& out, std::ostream& err) {
    auto mode = kRangeModes.find(options.mode);
    if (mode == kRangeModes.end()) {
        err << "quorlex ranges: --mode must be live-one-way, live-two-way, fixed-one-way, fixed-two-way or select\n";
        return 2;
    }
    if (!OutputFolderUsable(options.output_dir, "ranges", err)) return 2;
    auto start = SplitBookSheet(options.first, true);
    auto partner = SplitBookSheet(options.second, true);
    if (start.sheet.empty() || start.range.empty() || partner.sheet.empty() || partner.range.empty()) {
        err << "quorlex ranges: give each side as BOOK:SHEET!RANGE\n";
        return 2;
    }
    bool same_book = NormalPath(start.book) == NormalPath(partner.book);
    ConnectedHost host;
    UseDocumentsFolder(host, options.documents_dir);
    ShowProgressOnTerminal(host);
    AnswerPrompts(host, options.unprotect);
    ScriptRunner runner(host);
    std::string start_book, partner_book;
    // The start book is opened after the partner book; it is read meanwhile.
    if (!same_book) host.ReadAhead(NormalPath(start.book).string());
    try {
        if (!same_book) runner.RunStep(Step("open", {partner.book}));
        if (!same_book) partner_book = host.app()->ActiveWorkbook()->Name();
        runner.RunStep(Step("open", {start.book}));
        runner.RunStep(Step("sheet", {start.sheet}));
        runner.RunStep(Step("select", {start.range}));
        start_book = host.app()->ActiveWorkbook()->Name();
        if (same_book) partner_book = start_book;
        if (auto problem = RangeProblem(host, partner_book, partner.sheet, partner.range); !problem.empty())
            throw std::runtime_error(problem);
        runner.RunStep(Step("input", {ExternalReference(start_book, start.sheet, start.range)}));
        runner.RunStep(Step("input", {ExternalReference(partner_book, partner.sheet, partner.range)}));
        runner.RunStep(Step("click", mode->second));
    } catch (const std::exception& e) {
        PrintTranscript(host, options.json, out);
        err << "quorlex ranges: " << e.what() << "\n";
        return 2;
    }
    PrintTranscript(host, options.json, out);
    if (auto refusal = Refusal(host, "ranges", {kNoDifferenceTitle}); !refusal.empty()) {
        err << "quorlex ranges: " << refusal << "\n";
        return 2;
    }
    const bool live = options.mode.rfind("live-", 0) == 0;
    long differing = 0;
    try {
        auto start_range = host.app()->Workbooks()->Item(start_book)->Sheets()->Item(start.sheet)->Range(start.range);
        auto partner_range =
            host.app()->Workbooks()->Item(partner_book)->Sheets()->Item(partner.sheet)->Range(partner.range);
        if (live) {
            if (options.mode == "live-two-way") {
                const DifferingCells counts = CountDifferingCellsBothWays(start_range, partner_range);
                differing = counts.a + counts.b;
            } else {
                differing = CountDifferingCells(start_range, partner_range);
            }
            out << differing << " differing cell(s) marked\n";
        } else {
            bool no_difference = false;
            for (const auto& i : host.user().GetTranscript())
                if (i.kind == "MsgBox" && i.title == kNoDifferenceTitle) no_difference = true;
            differing = no_difference ? 0 : 1;
        }
    } catch (const host::Error& e) {
        err << "quorlex ranges: could not read the marks: " << e.Description() << "\n";
        return 2;
    }
    bool saved = options.mode == "select" ? true : SaveResults(host, runner, options.output_dir, out, err);
    if (options.mode == "select") {
        try {
            out << "selected: " << host.app()->Selection()->Address() << "\n";
        } catch (const host::Error&) {
        }
    }
    for (const auto& w : host.FileWarnings()) err << "quorlex: " << w << "\n";
    if (!saved) return 2;
    return differing > 0 ? 1 : 0;
}

}  // namespace cli
