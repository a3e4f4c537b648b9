// The comparison subcommands: they open the files, drive the add-in's own commands as a user would, and save
// the marked books into an output folder, never over the inputs.
#pragma once

#include <ostream>
#include <string>

namespace cli {

struct CompareOptions {
    std::string first;  // BOOK[:SHEET] or BOOK:SHEET!RANGE
    std::string second;
    std::string mode;
    std::string output_dir;
    std::string documents_dir;  // the documents folder for working copies; empty: the host's default
    bool json = false;
    bool unprotect = false;  // answer the add-in's unprotect question with OK (else the command stops)
    bool align = false;      // three-row: rows (and columns) paired by the alignment before the form is built
};

// Returns the exit status: 0 no differing cell, 1 differing cells marked, 2 an input or run error or a refusal
// of the add-in (its message goes to err).
int RunSheetsCommand(const CompareOptions& options, std::ostream& out, std::ostream& err);
int RunRangesCommand(const CompareOptions& options, std::ostream& out, std::ostream& err);

// "book.xlsx:Sheet 1" -> {"book.xlsx", "Sheet 1"}; a text naming an existing file is a book alone.
struct BookAndSheet {
    std::string book;
    std::string sheet;
    std::string range;
};
BookAndSheet SplitBookSheet(const std::string& text, bool with_range);

}  // namespace cli
