#include "addin/books/sheet_pairing.h"

#include <unordered_map>

namespace addin {

namespace {

SheetPairRow Book1Only(const ListedSheet& sheet) { return {sheet.name, sheet.visible ? "A" : "B", "", ""}; }

SheetPairRow Book2Only(const ListedSheet& sheet) { return {"", "", sheet.name, sheet.visible ? "C" : "D"}; }

}  // namespace

SheetPairTable PairSheetsByPosition(const std::vector<ListedSheet>& book1, const std::vector<ListedSheet>& book2) {
    SheetPairTable table;
    size_t i = 0, j = 0;
    while (i < book1.size() || j < book2.size()) {
        if (i < book1.size() && j < book2.size()) {
            const ListedSheet& a = book1[i];
            const ListedSheet& b = book2[j];
            if (a.visible == b.visible) {
                // Two visible sheets pair, and so do two hidden ones met at the same step.
                SheetPairRow row = Book1Only(a);
                row.sheet2 = b.name;
                row.mark2 = b.visible ? "C" : "D";
                table.push_back(row);
                ++i;
                ++j;
            } else if (a.visible) {
                table.push_back(Book2Only(b));
                ++j;
            } else {
                table.push_back(Book1Only(a));
                ++i;
            }
        } else if (i < book1.size()) {
            table.push_back(Book1Only(book1[i++]));
        } else {
            table.push_back(Book2Only(book2[j++]));
        }
    }
    return table;
}

SheetPairTable PairSheetsByName(const std::vector<ListedSheet>& book1, const std::vector<ListedSheet>& book2) {
    SheetPairTable table;
    std::unordered_map<std::string, size_t> row_of;
    for (const ListedSheet& sheet : book1) {
        row_of.emplace(sheet.name, table.size());
        table.push_back(Book1Only(sheet));
    }
    for (const ListedSheet& sheet : book2) {
        auto found = row_of.find(sheet.name);
        if (found != row_of.end() && table[found->second].sheet2.empty()) {
            table[found->second].sheet2 = sheet.name;
            table[found->second].mark2 = sheet.visible ? "C" : "D";
        } else {
            table.push_back(Book2Only(sheet));
        }
    }
    return table;
}

}  // namespace addin
