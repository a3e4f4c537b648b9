// quorlex: runs the comparison add-in inside the embedded host on workbook files.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "cli/compare_commands.h"
#include "cli/connected_host.h"
#include "cli/diff_command.h"
#include "cli/report_commands.h"
#include "cli/safe_files.h"
#include "cli/script_runner.h"
#include "cli/sheet_view.h"
#include "cli/transcript_output.h"
#include "host/host.h"
#include "host/reference_text.h"
#include "sim/services.h"

namespace {

// A session script is a few lines a person wrote; a file far larger than that is not one.
constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;

int RunScript(const std::string& path, bool json, const std::string& documents) {
    if (auto refused = cli::RefusedInput(path); !refused.empty()) {
        std::cerr << "quorlex run: " << refused << "\n";
        return 2;
    }
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) > kMaxScriptBytes) {
        std::cerr << "quorlex run: " << path << " is larger than 16 MB: not a session script\n";
        return 2;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "quorlex run: cannot read " << path << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    cli::ConnectedHost host;
    if (!documents.empty()) host.host().app().Platform()->SetDocumentsFolder(cli::NormalPath(documents).string());
    cli::ShowProgressOnTerminal(host);
    int status = 0;
    try {
        auto steps = cli::ParseSessionScript(text.str());
        cli::ScriptRunner runner(host);
        runner.Run(steps);
    } catch (const cli::ScriptError& e) {
        std::cerr << "quorlex run: " << path << ": " << e.what() << "\n";
        status = 2;
    }
    for (const auto& i : host.user().GetTranscript())
        json ? cli::PrintInteractionJson(std::cout, i) : cli::PrintInteraction(std::cout, i);
    for (const auto& w : host.FileWarnings()) std::cerr << "quorlex: " << w << "\n";
    return status;
}

// The terminal grid without --range shows at most this much; everything else shows exactly what was asked.
constexpr long kGridRows = 200;
constexpr long kGridColumns = 40;

std::string Thousands(long n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

int Show(const std::vector<std::string>& books, const std::string& sheet_name, const std::string& range,
         const std::string& html, bool json) {
    std::set<std::filesystem::path> inputs;
    for (const auto& book : books) {
        if (auto refused = cli::RefusedInput(book); !refused.empty()) {
            std::cerr << "quorlex show: " << refused << "\n";
            return 2;
        }
        inputs.insert(cli::NormalPath(book));
    }
    if (!html.empty()) {
        if (auto refused = cli::RefusedOutput(html, inputs); !refused.empty()) {
            std::cerr << "quorlex show: " << refused << "\n";
            return 2;
        }
    }
    cli::ConnectedHost host;
    host::Ref<host::Workbook> shown;
    try {
        // Later books are opened first, so that the shown book's references into them resolve.
        for (size_t i = books.size(); i-- > 0;)
            shown = host.app()->Workbooks()->Open(cli::NormalPath(books[i]).string());
        host::Ref<host::Worksheet> sheet;
        try {
            sheet = sheet_name.empty() ? shown->ActiveSheet() : shown->Sheets()->Item(sheet_name);
        } catch (const host::Error&) {
            std::cerr << "quorlex show: " << shown->Name() << " has no sheet named \"" << sheet_name << "\"\n";
            return 2;
        }
        if (!range.empty()) {
            try {
                sheet->Range(range);
            } catch (const host::Error&) {
                std::cerr << "quorlex show: \"" << range << "\" is not a range of the sheet " << sheet->Name()
                          << " (A1 to XFD1048576)\n";
                return 2;
            }
        }
        const bool grid_only = html.empty() && !json;
        const bool cut = grid_only && range.empty();
        auto view = cli::ReadSheetView(sheet, range, cut ? kGridRows : 0, cut ? kGridColumns : 0);
        std::string title = shown->Name() + " - " + sheet->Name();
        if (!html.empty()) {
            if (view.contents_only) {
                std::cerr << "quorlex show: the block has " << Thousands(view.rows) << " rows and "
                          << Thousands(view.columns) << " columns, too many for a page; use --range\n";
                return 2;
            }
            std::ofstream out(html);
            if (!out) {
                std::cerr << "quorlex show: cannot write " << html << "\n";
                return 2;
            }
            cli::PrintSheetHtml(out, view, title);
        }
        if (json)
            cli::PrintSheetJson(std::cout, view);
        else if (html.empty()) {
            std::cout << title << "\n";
            cli::PrintSheetTerminal(std::cout, view, isatty(STDOUT_FILENO));
        }
        if (view.asked_rows > view.rows)
            std::cout << "note: rows " << Thousands(view.first_row + view.rows) << " to "
                      << Thousands(view.first_row + view.asked_rows - 1) << " not shown; use --range\n";
        if (view.asked_columns > view.columns)
            std::cout << "note: columns " << host::reference::ColumnLetters(view.first_column + view.columns) << " to "
                      << host::reference::ColumnLetters(view.first_column + view.asked_columns - 1)
                      << " not shown; use --range\n";
        if (view.contents_only)
            (json ? std::cerr : std::cout)
                << "note: the block is too large to look at every cell; only cells with contents are listed\n";
    } catch (const host::Error& e) {
        std::cerr << "quorlex show: " << e.Description() << "\n";
        return 2;
    }
    for (const auto& w : host.FileWarnings()) std::cerr << "quorlex: " << w << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (auto refused = cli::RefusedArgument(argv[i]); !refused.empty()) {
            std::cerr << "quorlex: " << refused << "\n";
            return 2;
        }
    }
    CLI::App app{"quorlex: compare worksheets, ranges and workbooks with the comparison add-in"};
    app.require_subcommand(1);
    int status = 0;

    std::string script, documents;
    bool json = false;
    auto* run = app.add_subcommand("run", "Run a session script: open books, click commands, answer dialogs, save");
    run->add_option("SCRIPT", script, "the session script")->required();
    run->add_flag("--json", json, "print the transcript as JSON Lines");
    run->add_option("--documents", documents, "documents folder for working copies (default: ~/Documents)");
    run->callback([&] { status = RunScript(script, json, documents); });

    std::vector<std::string> books;
    std::string sheet, range, html;
    auto* show = app.add_subcommand("show", "Show a sheet as the host displays it, conditional fills included");
    show->add_option("BOOK", books, "the workbook to show, then books its formulas refer to")->required();
    show->add_option("--sheet", sheet, "sheet name (default: the active sheet)");
    show->add_option("--range", range, "cells to show (default: A1 to the end of the used range)");
    show->add_option("--html", html, "write an HTML page to this file");
    show->add_flag("--json", json, "print one JSON object per shown cell");
    show->callback([&] { status = Show(books, sheet, range, html, json); });

    cli::CompareOptions compare;
    auto add_compare = [&](CLI::App* sub, const std::string& modes, const std::string& side) {
        sub->add_option("FIRST", compare.first, "start side: " + side)->required();
        sub->add_option("SECOND", compare.second, "partner side: " + side)->required();
        sub->add_option("--mode", compare.mode, modes)->required();
        sub->add_option("-o,--output", compare.output_dir, "folder for the marked books (never the inputs)")
            ->required();
        sub->add_option("--documents", compare.documents_dir, "documents folder for working copies");
        sub->add_flag("--json", compare.json, "print the transcript as JSON Lines");
        sub->add_flag("--unprotect", compare.unprotect,
                      "let the add-in unprotect a protected sheet it marks (without it such a run stops)");
    };
    auto* sheets = app.add_subcommand("sheets", "Mark the differences between two sheets (live conditional formats), "
                                                "or lay them out as a three-row or three-table sheet");
    add_compare(sheets, "one-way | two-way | copy-sheet | three-row | three-table", "BOOK[:SHEET]");
    sheets->add_flag("--align", compare.align,
                     "three-row: pair the rows (and columns) by the alignment of quorlex diff first, with an empty "
                     "start or partner row where a row was inserted or deleted");
    sheets->callback([&] { status = cli::RunSheetsCommand(compare, std::cout, std::cerr); });
    auto* ranges = app.add_subcommand("ranges", "Mark or select the differences between two ranges");
    add_compare(ranges, "live-one-way | live-two-way | fixed-one-way | fixed-two-way | select", "BOOK:SHEET!RANGE");
    ranges->callback([&] { status = cli::RunRangesCommand(compare, std::cout, std::cerr); });

    cli::ReportOptions report_options;
    auto add_book_options = [](CLI::App* sub, cli::BookCompareOptions& o) {
        sub->add_option("FIRST", o.first, "book 1: BOOK, or BOOK:SHEET for one sheet of each book")->required();
        sub->add_option("SECOND", o.second, "book 2: BOOK, or BOOK:SHEET")->required();
        sub->add_option("--compare", o.compare, "values | formulas-and-values | formulas (default: values)");
        sub->add_flag("--by-name", o.by_name, "pair the sheets of the two books by name (default: by position)");
        sub->add_option("--documents", o.documents_dir, "documents folder for working copies (default: ~/Documents)");
        sub->add_flag("--json", o.json,
                      "print JSON Lines: one object per differing cell, per list too long for the sheet and per "
                      "sheet without partner");
    };
    auto* report = app.add_subcommand(
        "report", "Make the difference report of two books (or of one sheet of each) and save it as a workbook");
    add_book_options(report, report_options);
    report->add_flag("--one-way", report_options.one_way,
                     "accepted for symmetry with mark; a report always lists both sides");
    report->add_option("-o,--output", report_options.output,
                       "the report workbook to write (default: quorlex-report.xlsx; never an input)");
    report->callback([&] { status = cli::RunReportCommand(report_options, std::cout, std::cerr); });

    cli::MarkOptions mark_options;
    bool live = false, fixed = false, test = false;
    auto* mark = app.add_subcommand(
        "mark", "Mark the differences of two books (or two sheets) and save the report and the marked books");
    add_book_options(mark, mark_options);
    auto* live_flag = mark->add_flag("--live", live, "live conditional formats on both books");
    auto* fixed_flag = mark->add_flag("--fixed", fixed, "a fixed fill on the differing cells (books or sheets)");
    auto* test_flag = mark->add_flag("--test", test, "a fixed fill on test copies of both books");
    live_flag->excludes(fixed_flag)->excludes(test_flag);
    fixed_flag->excludes(test_flag);
    mark->add_flag("--one-way", mark_options.one_way, "mark book 1 (or the first sheet) only");
    mark->add_option("-o,--output", mark_options.output_dir, "folder for the report and the marked books")->required();
    mark->callback([&] {
        mark_options.how = live ? "live" : fixed ? "fixed" : test ? "test" : "";
        status = cli::RunMarkCommand(mark_options, std::cout, std::cerr);
    });

    cli::DiffOptions diff_options;
    auto* diff = app.add_subcommand(
        "diff", "Compare two books (or one sheet of each) with their rows and columns aligned: inserted and deleted "
                "rows and columns are found, not reported as changed cells");
    diff->add_option("FIRST", diff_options.first, "book 1: BOOK, or BOOK:SHEET for one sheet of each book")->required();
    diff->add_option("SECOND", diff_options.second, "book 2: BOOK, or BOOK:SHEET")->required();
    diff->add_option("--compare", diff_options.compare,
                     "values | formulas-and-values | formulas (default: values, what the cells show)");
    diff->add_flag("--by-name", diff_options.by_name,
                   "pair the sheets of the two books by name (default: by position)");
    diff->add_flag("--no-align", diff_options.no_align, "compare rows and columns by position, as the report does");
    diff->add_option("--key", diff_options.keys,
                     "a key column of book 1's sheet (header text or column letters): rows pair only where their "
                     "keys agree; may be given more than once")
        ->delimiter(',');
    diff->add_flag("--json", diff_options.json, "print JSON Lines: one object per row, column, cell and sheet");
    diff->add_option("--html", diff_options.html,
                     "also write a page with the two sheets side by side, aligned and marked (one tab per sheet pair)");
    diff->callback([&] {
        diff_options.colour = isatty(STDOUT_FILENO);
        status = cli::RunDiffCommand(diff_options, std::cout, std::cerr);
    });

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    return status;
}
