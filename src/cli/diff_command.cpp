#include "cli/diff_command.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "cli/book_diff.h"
#include "cli/compare_commands.h"
#include "cli/diff_output.h"
#include "cli/diff_page.h"
#include "cli/safe_files.h"
#include "cli/script_runner.h"

namespace cli {

int RunDiffCommand(const DiffOptions& options, std::ostream& out, std::ostream& err) {
    DiffRequest request;
    const auto first = SplitBookSheet(options.first, false), second = SplitBookSheet(options.second, false);
    request.book1 = first.book;
    request.book2 = second.book;
    request.sheet1 = first.sheet;
    request.sheet2 = second.sheet;
    request.by_name = options.by_name;
    request.aligned = !options.no_align;
    request.keys = options.keys;
    const auto compared = ParseCompared(options.compare);
    if (!compared) {
        err << "quorlex diff: --compare must be values, formulas-and-values or formulas\n";
        return 2;
    }
    request.compared = *compared;
    if (request.sheet1.empty() != request.sheet2.empty()) {
        err << "quorlex diff: give both sides as BOOK, or both as BOOK:SHEET\n";
        return 2;
    }
    if (!request.sheet1.empty() && options.by_name) {
        err << "quorlex diff: --by-name pairs the sheets of two books; it does not apply to BOOK:SHEET\n";
        return 2;
    }
    if (options.no_align && !options.keys.empty()) {
        err << "quorlex diff: --key keys the alignment of rows; it does not apply with --no-align\n";
        return 2;
    }
    for (const auto* book : {&request.book1, &request.book2})
        if (auto refused = RefusedInput(*book); !refused.empty()) {
            err << "quorlex diff: " << refused << "\n";
            return 2;
        }
    if (!options.html.empty()) {
        const std::set<std::filesystem::path> inputs{NormalPath(request.book1), NormalPath(request.book2)};
        if (auto refused = RefusedOutput(options.html, inputs); !refused.empty()) {
            err << "quorlex diff: " << refused << "\n";
            return 2;
        }
    }
    try {
        BookPair books(request.book1, request.book2);
        const BookDiff diff = DiffBooks(books, request);
        if (options.json)
            PrintDiffJson(out, diff);
        else
            PrintDiffText(out, diff, options.colour);
        PrintDiffNotes(options.json ? err : out, diff);
        if (!options.html.empty()) {
            std::ofstream page(options.html, std::ios::binary);
            if (!page) {
                err << "quorlex diff: cannot write " << options.html << "\n";
                return 2;
            }
            WriteDiffPage(page, books, diff,
                          std::filesystem::path(request.book1).filename().string() + " <> " +
                              std::filesystem::path(request.book2).filename().string());
        }
        for (const auto& w : books.FileWarnings()) err << "quorlex: " << w << "\n";
        return diff.Differs() ? 1 : 0;
    } catch (const DiffError& e) {
        err << "quorlex diff: " << e.what() << "\n";
    } catch (const host::Error& e) {
        err << "quorlex diff: " << e.Description() << "\n";
    }
    return 2;
}

}  // namespace cli
