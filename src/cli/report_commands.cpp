#include "cli/report_commands.h"

#include <filesystem>
#include <set>

#include "cli/compare_commands.h"
#include "cli/connected_host.h"
#include "cli/report_reader.h"
#include "cli/safe_files.h"
#include "cli/script_runner.h"
#include "host/host.h"
#include "sim/app/app_services.h"
#include "sim/services.h"
#include "sim/ui/script.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNothingToCompare = "比較できるVisibleシートがありません ";

std::vector<std::string> CaptionPath(std::int16_t mode) {
    switch (mode) {
    case 6:
        return {"比較", "[3] [ ﾘｱﾙﾀｲﾑ ] Book間 ﾏｰｷﾝｸﾞ"};
    case 7:
        return {"比較", "[7] [確定] Book間 ﾏｰｷﾝｸﾞ"};
    case 8:
        return {"比較", "[+] テストマーキング (Book間)"};
    case 9:
        return {"比較", "[4] ★ 差異レポート作成 only", "Book間 差異レポート"};
    case 10:
        return {"比較", "[4] ★ 差異レポート作成 only", "シート間 差異レポート"};
    case 20:
        return {"比較", "[5] [確定] ｼｰﾄ間 ﾏｰｷﾝｸﾞ", "[確定ﾏｰｷﾝｸﾞ] ｼｰﾄ間 一方向"};
    default:
        return {"比較", "[5] [確定] ｼｰﾄ間 ﾏｰｷﾝｸﾞ", "[確定ﾏｰｷﾝｸﾞ] ｼｰﾄ間 双方向"};
    }
}

bool IsSheetMode(std::int16_t mode) { return mode == 10 || mode == 20 || mode == 30; }

ScriptStep Step(std::string verb, std::vector<std::string> args) {
    ScriptStep s;
    s.verb = std::move(verb);
    s.args = std::move(args);
    s.quoted = std::vector<bool>(s.args.size(), true);
    return s;
}

// The two sides as given: both BOOK (a book mode) or both BOOK:SHEET (a sheet mode).
struct Sides {
    BookAndSheet first, second;
    bool sheets = false;
};

std::optional<std::string> ReadSides(const BookCompareOptions& options, Sides& sides) {
    sides.first = SplitBookSheet(options.first, false);
    sides.second = SplitBookSheet(options.second, false);
    const bool first_sheet = !sides.first.sheet.empty(), second_sheet = !sides.second.sheet.empty();
    if (first_sheet != second_sheet) return "give both sides as BOOK, or both as BOOK:SHEET";
    sides.sheets = first_sheet;
    for (const auto* side : {&sides.first, &sides.second}) {
        std::error_code ec;
        if (!fs::is_regular_file(side->book, ec)) return "no such workbook file: " + side->book;
    }
    if (options.compare != "values" && options.compare != "formulas-and-values" && options.compare != "formulas")
        return "--compare must be values, formulas-and-values or formulas";
    if (sides.sheets && options.by_name)
        return "--by-name pairs the sheets of two books; it does not apply to BOOK:SHEET";
    return std::nullopt;
}

// Answers the add-in's dialogs for the mode as a user would, then clicks the command.
void Drive(ConnectedHost& host, ScriptRunner& runner, const BookCompareOptions& options, std::int16_t mode,
           const Sides& sides) {
    auto& user = host.user();
    // The add-in's question about protected sheets is answered "go on"; every notice is acknowledged.
    user.AnswerUnscriptedBoxes({host::vbYes, host::vbOK});
    // The add-in opens the second book after its work on the first has begun; it is read meanwhile.
    if (NormalPath(sides.first.book) != NormalPath(sides.second.book))
        host.ReadAhead(NormalPath(sides.second.book).string());
    runner.RunStep(Step("open", {sides.first.book}));
    if (IsSheetMode(mode)) {
        runner.RunStep(Step("sheet", {sides.first.sheet}));
        if (options.compare == "formulas-and-values") user.Choose("UserForm1", "OptionButton2");
        if (options.compare == "formulas") user.Choose("UserForm1", "OptionButton3");
        if (NormalPath(sides.first.book) == NormalPath(sides.second.book)) {
            user.Click("UserForm1", "Label1");
        } else {
            user.Click("UserForm1", "Label2");
            user.ChooseFile(NormalPath(sides.second.book).string());
        }
        user.Pick(sides.second.sheet);
    } else {
        user.TypeInto("UserForm2", "TextBox1", host.app()->ActiveWorkbook()->FullName());
        user.TypeInto("UserForm2", "TextBox2", NormalPath(sides.second.book).string());
        if (options.compare == "formulas-and-values") user.Choose("UserForm2", "OptionButton6");
        if (options.compare == "formulas") user.Choose("UserForm2", "OptionButton7");
        if (options.one_way && (mode == 6 || mode == 7)) user.Choose("UserForm2", "OptionButton4");
        if (options.by_name) user.Tick("UserForm2", "CheckBox1");
        user.Click("UserForm2", "Label8");
    }
    host.host().app().Bars()->ClickPath(CaptionPath(mode));
}

host::Ref<host::Workbook> FindReportBook(ConnectedHost& host) {
    auto books = host.app()->Workbooks();
    for (long i = books->Count(); i >= 1; --i) {
        auto book = books->Item(i);
        try {
            auto marker = book->Sheets()->Item(1)->Range("D1")->Value();
            if (marker.IsText() && marker.Text() == "quorlex_SR") return book;
        } catch (const host::Error&) {
        }
    }
    return nullptr;
}

// Files no output may replace: those the run opened and those any open book was read from.
std::set<fs::path> InputFiles(ConnectedHost& host, const ScriptRunner& runner) {
    std::set<fs::path> inputs = runner.Inputs();
    auto books = host.app()->Workbooks();
    for (long i = 1; i <= books->Count(); ++i) {
        auto book = books->Item(i);
        if (!book->Path().empty()) inputs.insert(NormalPath(book->FullName()));
    }
    return inputs;
}

bool SaveCopy(const host::Ref<host::Workbook>& book, const fs::path& target, const std::set<fs::path>& inputs,
              std::ostream& err, const std::string& command) {
    auto normal = NormalPath(target.string());
    // Only regular files: never through a link, into a device or a pipe, or over an input.
    if (auto refused = RefusedOutput(target.string(), inputs); !refused.empty()) {
        err << "quorlex " << command << ": " << refused << "\n";
        return false;
    }
    std::error_code ec;
    if (normal.has_parent_path()) fs::create_directories(normal.parent_path(), ec);
    try {
        book->SaveCopyAs(normal.string());
        return true;
    } catch (const host::Error& e) {
        err << "quorlex " << command << ": could not save " << book->Name() << ": " << e.Description() << "\n";
        return false;
    }
}

void PrintMessages(ConnectedHost& host, std::ostream& err, const std::string& command) {
    for (const auto& i : host.user().GetTranscript()) {
        if (i.kind != "MsgBox") continue;
        std::string text = i.text;
        for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 1))
            text.replace(at, 2, "\n");
        err << "quorlex " << command << ": " << i.title << "\n" << text << "\n";
    }
}

bool Said(ConnectedHost& host, const std::string& text) {
    for (const auto& i : host.user().GetTranscript())
        if (i.kind == "MsgBox" && i.text == text) return true;
    return false;
}

struct Outcome {
    int status = 2;
    ReportBlocks blocks;
};

// Runs the mode, saves the report to report_path and reads it back; status 2 on any error or refusal.
Outcome RunAndSaveReport(ConnectedHost& host, ScriptRunner& runner, const BookCompareOptions& options,
                         std::int16_t mode, const Sides& sides, const fs::path& report_path, std::ostream& out,
                         std::ostream& err, const std::string& command) {
    Outcome outcome;
    try {
        Drive(host, runner, options, mode, sides);
    } catch (const sim::ScriptError& e) {
        PrintMessages(host, err, command);
        err << "quorlex " << command << ": " << e.what() << "\n";
        return outcome;
    } catch (const host::Error& e) {
        err << "quorlex " << command << ": " << e.Description() << "\n";
        return outcome;
    } catch (const std::exception& e) {
        err << "quorlex " << command << ": " << e.what() << "\n";
        return outcome;
    }
    auto report = FindReportBook(host);
    if (!report || !host.user().Pending().empty()) {
        PrintMessages(host, err, command);
        if (!report) err << "quorlex " << command << ": the add-in made no report\n";
        return outcome;
    }
    if (!SaveCopy(report, report_path, InputFiles(host, runner), err, command)) return outcome;
    (options.json ? err : out) << "saved the report -> " << NormalPath(report_path.string()).string() << "\n";
    try {
        // What the command says is read from the saved file.
        auto saved = host.app()->Workbooks()->Open(NormalPath(report_path.string()).string());
        outcome.blocks = ReadReportBlocks(saved->Sheets()->Item(1));
        saved->Close(false);
    } catch (const host::Error& e) {
        err << "quorlex " << command << ": cannot read the saved report: " << e.Description() << "\n";
        return outcome;
    }
    if (options.json)
        PrintReportJson(out, outcome.blocks);
    else
        PrintReportSummary(out, outcome.blocks);
    if (Said(host, kNothingToCompare)) {
        err << "quorlex " << command << ": there is no visible sheet to compare\n";
        return outcome;
    }
    outcome.status = outcome.blocks.Differs() ? 1 : 0;
    return outcome;
}

void Prepare(ConnectedHost& host, const BookCompareOptions& options) {
    auto platform = host.host().app().Platform();
    if (!options.documents_dir.empty()) platform->SetDocumentsFolder(NormalPath(options.documents_dir).string());
    // Working copies go to a folder in the documents folder, which a fresh account may not have yet.
    std::error_code ec;
    fs::create_directories(platform->DocumentsFolder(), ec);
    ShowProgressOnTerminal(host);
}

}  // namespace

int RunReportCommand(const ReportOptions& options, std::ostream& out, std::ostream& err) {
    Sides sides;
    if (auto problem = ReadSides(options, sides)) {
        err << "quorlex report: " << *problem << "\n";
        return 2;
    }
    ConnectedHost host;
    Prepare(host, options);
    ScriptRunner runner(host);
    const std::int16_t mode = sides.sheets ? 10 : 9;
    auto outcome = RunAndSaveReport(host, runner, options, mode, sides, options.output, out, err, "report");
    for (const auto& w : host.FileWarnings()) err << "quorlex: " << w << "\n";
    return outcome.status;
}

int RunMarkCommand(const MarkOptions& options, std::ostream& out, std::ostream& err) {
    Sides sides;
    if (auto problem = ReadSides(options, sides)) {
        err << "quorlex mark: " << *problem << "\n";
        return 2;
    }
    std::int16_t mode = 0;
    if (options.how == "live") mode = 6;
    if (options.how == "fixed") mode = sides.sheets ? (options.one_way ? 20 : 30) : 7;
    if (options.how == "test") mode = 8;
    if (mode == 0) {
        err << "quorlex mark: choose one of --live, --fixed or --test\n";
        return 2;
    }
    if (sides.sheets && mode != 20 && mode != 30) {
        err << "quorlex mark: --" << options.how << " marks whole books; give BOOK BOOK, or use --fixed with sheets\n";
        return 2;
    }
    if (mode == 6 && options.compare != "values") {
        err << "quorlex mark: live marks compare values only\n";
        return 2;
    }
    if (mode == 8 && options.one_way) {
        err << "quorlex mark: test marking always marks both copies; --one-way does not apply\n";
        return 2;
    }
    if (options.output_dir.empty()) {
        err << "quorlex mark: name the output folder with -o DIR\n";
        return 2;
    }
    ConnectedHost host;
    Prepare(host, options);
    ScriptRunner runner(host);
    const fs::path dir(options.output_dir);
    auto outcome = RunAndSaveReport(host, runner, options, mode, sides, dir / "quorlex-report.xlsx", out, err, "mark");
    if (outcome.status == 2 && !FindReportBook(host)) return 2;

    // The marked books: the user's books, or the test copies of mode 8, under their names in the folder.
    const auto& slots = host.addin().context().state.slots;
    std::vector<std::string> marked;
    if (mode == 8) {
        marked = {slots.Get(5), slots.Get(15)};
    } else {
        marked = {slots.Get(2)};
        if (mode != 20 && slots.Get(22) == "0" && slots.Get(12) != slots.Get(2)) marked.push_back(slots.Get(12));
    }
    const auto inputs = InputFiles(host, runner);
    bool saved = true;
    for (const auto& name : marked) {
        host::Ref<host::Workbook> book;
        try {
            book = host.app()->Workbooks()->Item(name);
        } catch (const host::Error&) {
            continue;
        }
        std::string file = fs::path(name).stem().string() + ".xlsx";
        if (SaveCopy(book, dir / file, inputs, err, "mark"))
            (options.json ? err : out) << "saved " << name << " -> " << NormalPath((dir / file).string()).string()
                                       << "\n";
        else
            saved = false;
    }
    if (mode == 6 && !options.json)
        out << "note: live marks between two books look each other up by book name; open both saved books together "
               "(quorlex show BOOK1 BOOK2) to see them.\n";
    for (const auto& w : host.FileWarnings()) err << "quorlex: " << w << "\n";
    return saved ? outcome.status : 2;
}

}  // namespace cli
