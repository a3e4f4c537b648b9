#include "cli/script_runner.h"
#include "cli/window_listing.h"

#include "cli/safe_files.h"

#include <charconv>
#include <map>

#include "host/host.h"
#include "sim/app/app_services.h"
#include "sim/ui/script.h"

namespace cli {

std::filesystem::path NormalPath(const std::string& path) {
    std::error_code ec;
    auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(path), ec);
    return ec ? std::filesystem::absolute(path).lexically_normal() : p;
}

namespace {

// The active book and sheet a step works on; a step before any book is open says so.
host::Ref<host::Workbook> ActiveBook(const host::Ref<host::Application>& app, const ScriptStep& step) {
    auto book = app->ActiveWorkbook();
    if (!book) throw ScriptError(step.line, step.verb + ": no workbook is open; open or add one first");
    return book;
}

host::Ref<host::Worksheet> ActiveSheetOf(const host::Ref<host::Application>& app, const ScriptStep& step) {
    auto sheet = app->ActiveSheet();
    if (!sheet) throw ScriptError(step.line, step.verb + ": no sheet is active; open or add a workbook first");
    return sheet;
}

// The sheet the step names, or an error that says which book lacks it.
host::Ref<host::Worksheet> SheetNamed(const host::Ref<host::Workbook>& book, const ScriptStep& step) {
    try {
        return book->Sheets()->Item(step.args[0]);
    } catch (const host::Error&) {
        throw ScriptError(step.line, step.verb + ": " + book->Name() + " has no sheet named \"" + step.args[0] + "\"");
    }
}

// The range the step names, or an error that says the text is no range of the sheet.
host::Ref<host::Range> RangeOf(const host::Ref<host::Worksheet>& sheet, const ScriptStep& step) {
    try {
        return sheet->Range(step.args[0]);
    } catch (const host::Error&) {
        throw ScriptError(step.line, step.verb + ": \"" + step.args[0] + "\" is not a range of the sheet " +
                                         sheet->Name() + " (A1 to XFD1048576)");
    }
}

void Need(const ScriptStep& step, size_t min, size_t max, const char* usage) {
    if (step.args.size() < min || step.args.size() > max)
        throw ScriptError(step.line, step.verb + ": expected " + usage);
}

long ButtonOf(const ScriptStep& step) {
    static const std::map<std::string, long> kButtons = {
        {"OK", host::vbOK},         {"Cancel", host::vbCancel}, {"Abort", host::vbAbort}, {"Retry", host::vbRetry},
        {"Ignore", host::vbIgnore}, {"Yes", host::vbYes},       {"No", host::vbNo}};
    auto it = kButtons.find(step.args[0]);
    if (it == kButtons.end()) throw ScriptError(step.line, "answer: not a button: " + step.args[0]);
    return it->second;
}

bool IsCancel(const ScriptStep& step) { return step.args.size() == 1 && !step.quoted[0] && step.args[0] == "cancel"; }

// A value as a person types it: a number, TRUE/FALSE, or text ("=..." is a formula).
host::Value TypedValue(const std::string& text, bool quoted) {
    if (!quoted) {
        if (text == "TRUE") return true;
        if (text == "FALSE") return false;
        double n = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (ec == std::errc() && end == text.data() + text.size()) return n;
    }
    return text;
}

}  // namespace

void ScriptRunner::Run(const std::vector<ScriptStep>& steps) {
    for (const auto& step : steps) RunStep(step);
}

void ScriptRunner::RunStep(const ScriptStep& step) {
    auto app = host_.app();
    auto& user = host_.user();
    try {
        const std::string& v = step.verb;
        if (v == "open") {
            Need(step, 1, 1, "open \"PATH\"");
            Open(step.args[0]);
        } else if (v == "new") {
            Need(step, 0, 0, "new");
            app->Workbooks()->Add();
        } else if (v == "activate") {
            Need(step, 1, 2, "activate \"BOOK\" [\"SHEET\"]");
            app->Workbooks()->Item(step.args[0])->Activate();
            if (step.args.size() == 2) ActiveBook(app, step)->Sheets()->Item(step.args[1])->Activate();
        } else if (v == "window") {
            Need(step, 1, 1, "window \"CAPTION\"");
            app->Windows()->Item(step.args[0])->Activate();
        } else if (v == "sheet") {
            Need(step, 1, 1, "sheet \"SHEET\"");
            SheetNamed(ActiveBook(app, step), step)->Activate();
        } else if (v == "select") {
            Need(step, 1, 1, "select \"A1:B3\"");
            RangeOf(ActiveSheetOf(app, step), step)->Select();
        } else if (v == "set") {
            Need(step, 2, 2, "set \"A1\" VALUE");
            Set(step);
        } else if (v == "answer") {
            Need(step, 1, 1, "answer OK|Cancel|Yes|No");
            user.Press(ButtonOf(step));
        } else if (v == "input") {
            Need(step, 1, 1, "input \"TEXT\" | input cancel");
            IsCancel(step) ? user.CancelInput() : user.Type(step.args[0]);
        } else if (v == "file") {
            Need(step, 1, 1, "file \"PATH\" | file cancel");
            if (IsCancel(step)) {
                user.CancelFile();
            } else {
                if (auto refused = RefusedInput(step.args[0]); !refused.empty())
                    throw ScriptError(step.line, "file: " + refused);
                user.ChooseFile(NormalPath(step.args[0]).string());
            }
        } else if (v == "tab") {
            Need(step, 1, 1, "tab \"SHEET\" | tab cancel");
            IsCancel(step) ? user.Dismiss() : user.Pick(step.args[0]);
        } else if (v == "dialog") {
            Need(step, 1, 2, "dialog ok [\"FORMAT\"] | dialog cancel");
            if (step.args[0] == "cancel")
                user.CancelDialog();
            else
                user.ConfirmDialog(step.args.size() == 2 ? step.args[1] : "");
        } else if (v == "form") {
            QueueFormAction(step);
        } else if (v == "click") {
            if (step.args.empty()) throw ScriptError(step.line, "click: expected the caption path");
            host_.host().app().Bars()->ClickPath(step.args);
        } else if (v == "windows") {
            Need(step, 0, 0, "windows");
            for (const auto& line : DescribeWindows(app)) user.Record(sim::Interaction{.kind = "Window", .text = line});
        } else if (v == "save") {
            Need(step, 1, 2, "save [\"BOOK\"] \"PATH\"");
            // Without a book name: the active workbook (a new book the add-in made has no name to know beforehand).
            if (step.args.size() == 1)
                Save(host_.app()->ActiveWorkbook() ? host_.app()->ActiveWorkbook()->Name() : std::string(),
                     step.args[0]);
            else
                Save(step.args[0], step.args[1]);
        } else {
            throw ScriptError(step.line, "unknown step: " + v);
        }
    } catch (const ScriptError&) {
        throw;
    } catch (const sim::ScriptError& e) {
        throw ScriptError(step.line, e.what());
    } catch (const host::Error& e) {
        throw ScriptError(step.line, step.verb + ": the host refused (" + std::to_string(e.Number()) + " " +
                                         e.Description() + ")");
    } catch (const std::exception& e) {
        throw ScriptError(step.line, step.verb + ": " + e.what());
    }
    if (auto& failure = user.Failure()) throw ScriptError(step.line, *failure);
}

void ScriptRunner::Open(const std::string& path) {
    if (auto refused = RefusedInput(path); !refused.empty()) throw std::runtime_error(refused);
    auto normal = NormalPath(path);
    host_.app()->Workbooks()->Open(normal.string());
    inputs_.insert(normal);
}

void ScriptRunner::Save(const std::string& book, const std::string& path) {
    auto normal = NormalPath(path);
    bool is_input = inputs_.count(normal) > 0;
    // A book the add-in opened itself (a partner chosen in the file dialog) came from an input file too.
    auto books = host_.app()->Workbooks();
    for (long i = 1; i <= books->Count() && !is_input; ++i) {
        auto open_book = books->Item(i);
        if (!open_book->Path().empty() && NormalPath(open_book->FullName()) == normal) is_input = true;
    }
    if (is_input) throw std::runtime_error("refusing to write over the input file " + normal.string());
    if (auto refused = RefusedOutput(path, inputs_); !refused.empty()) throw std::runtime_error(refused);
    host_.app()->Workbooks()->Item(book)->SaveCopyAs(normal.string());
}

void ScriptRunner::Set(const ScriptStep& step) {
    auto cell = RangeOf(ActiveSheetOf(host_.app(), step), step);
    host::Value value = TypedValue(step.args[1], step.quoted[1]);
    if (value.IsText() && !value.Text().empty() && value.Text()[0] == '=')
        cell->SetFormula(value.Text());
    else
        cell->SetValue(value);
}

// form [FORM.]CONTROL click | text "TEXT" | value true|false ; form drop "PATH" ... ; form close [FORM]
void ScriptRunner::QueueFormAction(const ScriptStep& step) {
    auto& user = host_.user();
    if (step.args.empty()) throw ScriptError(step.line, "form: expected an action");
    auto split = [](const std::string& target) {
        auto dot = target.find('.');
        if (dot == std::string::npos) return std::pair<std::string, std::string>{"", target};
        return std::pair<std::string, std::string>{target.substr(0, dot), target.substr(dot + 1)};
    };
    if (step.args[0] == "close" && !step.quoted[0]) {
        user.CloseForm(step.args.size() > 1 ? step.args[1] : "");
        return;
    }
    if (step.args[0] == "drop" && !step.quoted[0]) {
        std::vector<std::string> files;
        for (size_t i = 1; i < step.args.size(); ++i) files.push_back(NormalPath(step.args[i]).string());
        user.Drop("", files);
        return;
    }
    if (step.args.size() < 2) throw ScriptError(step.line, "form: expected CONTROL click|text|value");
    auto [form, control] = split(step.args[0]);
    const std::string& action = step.args[1];
    if (action == "click") {
        user.Click(form, control);
    } else if (action == "text" && step.args.size() == 3) {
        user.TypeInto(form, control, step.args[2]);
    } else if (action == "value" && step.args.size() == 3) {
        user.Tick(form, control, step.args[2] == "true");
    } else if (action == "choose") {
        user.Choose(form, control);
    } else {
        throw ScriptError(step.line, "form: unknown action " + action);
    }
}

}  // namespace cli
