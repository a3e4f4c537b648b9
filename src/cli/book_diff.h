// The aligned comparison of two books, or of one sheet of each: sheets paired as the difference report pairs
// them, each pair's rows and columns aligned (src/align/), and what differs listed with the sheets' own
// addresses and values. This is the entry point for comparing one pair of books: open them with BookPair,
// compare with DiffBooks, print with PrintDiffText or PrintDiffJson (diff_output.h), or draw a page
// (diff_page.h) while the BookPair is still open.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "align/alignment.h"
#include "cli/compared_cells.h"
#include "cli/connected_host.h"

namespace cli {

// An input problem (no such file, no such sheet or key column): the message says which.
struct DiffError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct DiffRequest {
    std::string book1, book2;    // paths
    std::string sheet1, sheet2;  // both empty (every sheet, paired) or both given
    Compared compared = Compared::kValues;
    bool by_name = false;           // pair the sheets by name (default: by position, as the report)
    bool aligned = true;            // false: rows and columns by position
    std::vector<std::string> keys;  // key columns of sheet 1: header texts or column letters
};

// The two books open, each in a host of its own, so that two books of one name (the same file in two
// folders) can be compared; one book when both sides are the same file. Throws DiffError when a book cannot
// be opened.
class BookPair {
public:
    BookPair(const std::string& path1, const std::string& path2);
    host::Ref<host::Workbook> Book(int side) const { return side == 1 ? book1_ : book2_; }
    // What the files could not keep, for the warnings of the command.
    std::vector<std::string> FileWarnings();

private:
    std::unique_ptr<ConnectedHost> host1_, host2_;
    host::Ref<host::Workbook> book1_, book2_;
};

struct ChangedCell {
    long row1 = 0, column1 = 0, row2 = 0, column2 = 0;  // 1-based
    std::string address1, address2;
    host::Value value1, value2;
};

struct SheetPairDiff {
    std::string sheet1, sheet2;
    std::vector<long> deleted_rows, inserted_rows;        // 1-based rows of sheet 1, of sheet 2
    std::vector<long> deleted_columns, inserted_columns;  // 1-based columns
    std::vector<ChangedCell> cells;
    align::Alignment alignment;  // 0-based, as the page lays the sheets side by side
    bool Differs() const {
        return !deleted_rows.empty() || !inserted_rows.empty() || !deleted_columns.empty() ||
               !inserted_columns.empty() || !cells.empty();
    }
};

// A sheet that was not compared: alone in its book (a difference), or hidden and facing a sheet it was not
// compared with (not one), as the report tells them.
struct LoneSheet {
    int book = 1;
    std::string sheet;
    bool visible = true;
    std::string facing;
};

struct BookDiff {
    std::vector<SheetPairDiff> pairs;
    std::vector<LoneSheet> lone;
    bool Differs() const;
};

BookDiff DiffBooks(BookPair& books, const DiffRequest& request);

}  // namespace cli
