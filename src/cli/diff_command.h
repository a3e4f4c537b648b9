// `quorlex diff`: the aligned comparison of two books (or one sheet of each) on what their cells show.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cli {

struct DiffOptions {
    std::string first, second;  // BOOK or BOOK:SHEET
    std::string compare = "values";
    bool by_name = false;
    bool no_align = false;
    bool json = false;
    std::string html;               // a page to write, or empty
    std::vector<std::string> keys;  // header texts or column letters of sheet 1
    bool colour = false;            // colours in the text output (stdout is a terminal)
};

// Exit status: 0 the books are identical, 1 they differ, 2 a usage or input error.
int RunDiffCommand(const DiffOptions& options, std::ostream& out, std::ostream& err);

}  // namespace cli
