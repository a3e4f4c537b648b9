// Pairing the worksheets of two books for a book comparison: by position (visible sheets pair in order, a
// hidden sheet facing a visible one is passed over) or by exactly equal name. Only pairs of two visible
// sheets are compared; every other row becomes an unpaired-sheet block of the report.
#pragma once

#include <string>
#include <vector>

namespace addin {

// A worksheet of one book in tab order: its name and whether it is visible.
struct ListedSheet {
    std::string name;
    bool visible = true;
};

// One row of the pairing: book-1 sheet and mark ("A" visible, "B" hidden) and book-2 sheet and mark ("C",
// "D"); either side may be empty.
struct SheetPairRow {
    std::string sheet1;
    std::string mark1;
    std::string sheet2;
    std::string mark2;

    // The two marks joined: "AC", "AD", "BC", "BD", "A", "B", "C" or "D".
    std::string Kind() const { return mark1 + mark2; }
    bool Compared() const { return Kind() == "AC"; }
};

using SheetPairTable = std::vector<SheetPairRow>;

SheetPairTable PairSheetsByPosition(const std::vector<ListedSheet>& book1, const std::vector<ListedSheet>& book2);
// Names are compared exactly: "Data" and "DATA" do not pair.
SheetPairTable PairSheetsByName(const std::vector<ListedSheet>& book1, const std::vector<ListedSheet>& book2);

}  // namespace addin
