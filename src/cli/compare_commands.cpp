#include "cli/compare_commands.h"

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

#include "cli/connected_host.h"
#include "cli/script_runner.h"
#include "cli/sheet_view.h"
#include "cli/transcript_output.h"
#include "host/host.h"
#include "host/reference_text.h"
#include "sim/services.h"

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
};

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

// A reference to a range of another book, quoted the way the host writes external references.
std::string ExternalReference(const std::string& book, const std::string& sheet, const std::string& range) {
    return "=" + host::reference::SheetPrefix(sheet, book) + range;
}

// Counts the cells of a sheet whose fill comes from a conditional format.
long CountMarked(const host::Ref<host::Worksheet>& sheet) {
    long count = 0;
    for (const auto& cell : ReadSheetView(sheet, "", 1048576, 16384).cells)
        if (cell.conditional) ++count;
    return count;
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
    if (inputs.count(target)) {
        err << "quorlex: not writing over the input file " << target.string() << "\n";
        return false;
    }
    try {
        book->SaveCopyAs(target.string());
        out << "saved " << name << " -> " << target.string() << "\n";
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
        ok = SaveBookAs(book, NormalPath((fs::path(dir) / file).string()), inputs, out, err) && ok;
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

}  // namespace

int RunSheetsCommand(const CompareOptions& options, std::ostream& out, std::ostream& err) {
    auto mode = kSheetModes.find(options.mode);
    if (mode == kSheetModes.end()) {
        err << "quorlex sheets: --mode must be one-way, two-way, copy-sheet or three-row\n";
        return 2;
    }
    const bool three_row = options.mode == "three-row";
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
    ScriptRunner runner(host);
    long marked = 0;
    host::Ref<host::Workbook> result_book;
    try {
        runner.RunStep(Step("open", {start.book}));
        if (!start.sheet.empty()) runner.RunStep(Step("sheet", {start.sheet}));
        auto start_book = host.app()->ActiveWorkbook()->Name();
        auto start_sheet = host.app()->ActiveSheet()->Name();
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
        runner.RunStep(Step("answer", {"OK"}, {false}));
        // A three-row sheet of more than 12,500 rows asks first whether to go on: the command line goes on.
        if (three_row) runner.RunStep(Step("answer", {"OK"}, {false}));
        std::vector<std::string> click = mode->second;
        runner.RunStep(Step("click", click));
        if (three_row) {
            // The add-in leaves the new three-row workbook active; on a refusal the start book is active again.
            result_book = host.app()->ActiveWorkbook();
            if (!result_book || !result_book->Path().empty())
                throw std::runtime_error("the three-row sheet was not built (see the messages above)");
            marked = CountMarkedTriples(host.app()->ActiveSheet());
        } else {
            marked = CountMarked(host.app()->Workbooks()->Item(start_book)->Sheets()->Item(start_sheet));
        }
    } catch (const std::exception& e) {
        PrintTranscript(host, options.json, out);
        err << "quorlex sheets: " << e.what() << "\n";
        return 2;
    }
    PrintTranscript(host, options.json, out);
    bool saved = false;
    if (three_row) {
        // Only the new workbook: the compared books are left as they were.
        std::error_code ec;
        fs::create_directories(options.output_dir, ec);
        const std::string file = fs::path(start.book).stem().string() + "_three_row.xlsx";
        saved = SaveBookAs(result_book, NormalPath((fs::path(options.output_dir) / file).string()),
                           InputFiles(host, runner), out, err);
        out << marked << " start cell(s) marked as differing from the partner row below\n";
    } else {
        saved = SaveResults(host, runner, options.output_dir, out, err);
        out << marked << " differing cell(s) marked on the start sheet\n";
    }
    if (!same_book && options.mode != "copy-sheet" && !three_row)
        out << "note: the marks of two books look each other up by book name and only work while both books are "
               "open together; --mode copy-sheet keeps the partner's values inside the start book.\n";
    for (const auto& w : host.FileWarnings()) err << "quorlex: " << w << "\n";
    if (!saved) return 2;
    return marked > 0 ? 1 : 0;
}

int RunRangesCommand(const CompareOptions& options, std::ostream& out, std::ostream& err) {
    auto mode = kRangeModes.find(options.mode);
    if (mode == kRangeModes.end()) {
        err << "quorlex ranges: --mode must be live-one-way, live-two-way, fixed-one-way, fixed-two-way or select\n";
        return 2;
    }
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
    ScriptRunner runner(host);
    try {
        if (!same_book) runner.RunStep(Step("open", {partner.book}));
        runner.RunStep(Step("open", {start.book}));
        runner.RunStep(Step("sheet", {start.sheet}));
        runner.RunStep(Step("select", {start.range}));
        auto start_book = host.app()->ActiveWorkbook()->Name();
        auto partner_book = same_book ? start_book : fs::path(partner.book).filename().string();
        runner.RunStep(Step("input", {ExternalReference(start_book, start.sheet, start.range)}));
        runner.RunStep(Step("input", {ExternalReference(partner_book, partner.sheet, partner.range)}));
        runner.RunStep(Step("answer", {"OK"}, {false}));  // "no differing cells", when it comes
        runner.RunStep(Step("click", mode->second));
    } catch (const std::exception& e) {
        PrintTranscript(host, options.json, out);
        err << "quorlex ranges: " << e.what() << "\n";
        return 2;
    }
    PrintTranscript(host, options.json, out);
    bool no_difference = false;
    for (const auto& i : host.user().GetTranscript())
        if (i.kind == "MsgBox" && i.text == "差異セルはありません　") no_difference = true;
    bool saved = options.mode == "select" ? true : SaveResults(host, runner, options.output_dir, out, err);
    if (options.mode == "select") {
        try {
            out << "selected: " << host.app()->Selection()->Address() << "\n";
        } catch (const host::Error&) {
        }
    }
    for (const auto& w : host.FileWarnings()) err << "quorlex: " << w << "\n";
    if (!saved) return 2;
    return no_difference ? 0 : 1;
}

}  // namespace cli
