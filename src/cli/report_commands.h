// The book comparison subcommands: `report` makes the difference report of two books (or of one sheet of
// each) and `mark` marks the differences live, fixed or on test copies. Both drive the add-in's own commands
// through its dialogs as a user would, save the results (never over an input) and answer from the saved report.
#pragma once

#include <ostream>
#include <string>

namespace cli {

struct BookCompareOptions {
    std::string first;  // BOOK or BOOK:SHEET
    std::string second;
    std::string compare = "values";  // values | formulas-and-values | formulas
    bool by_name = false;
    bool one_way = false;
    bool json = false;
    std::string documents_dir;  // the documents folder for working copies; empty: the host's default
};

struct ReportOptions : BookCompareOptions {
    std::string output = "quorlex-report.xlsx";  // the report file
};

struct MarkOptions : BookCompareOptions {
    std::string how;  // live | fixed | test
    std::string output_dir;
};

// Exit status: 0 nothing differs, 1 something differs, 2 a usage or input error or a refusal of the add-in.
int RunReportCommand(const ReportOptions& options, std::ostream& out, std::ostream& err);
int RunMarkCommand(const MarkOptions& options, std::ostream& out, std::ostream& err);

}  // namespace cli
